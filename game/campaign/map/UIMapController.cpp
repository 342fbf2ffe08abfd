/*
 * Drives the campaign map's screen: the coin, gem and empire displays, the switch between
 * attacking and defending, and the way from a tapped city to the right window. Awake gathers the
 * services and paints the first state, and Start adds what depends on other windows and on the
 * mercenaries' progress. The mode itself lives in MapController; SetMapMode only shows it, so it
 * has to run again after each change. Windows are either instantiated from a path or found in
 * ZandoltInjector, and a missing one is tolerated. Most buttons do nothing while the victories
 * strip demands an idle screen, and some also refuse while a window is open.
 */
#include "game/campaign/map/UIMapController.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/ArmyType.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {
using Config = ConfigPrefsController;
using Player = PlayerPrefsController;
constexpr const char* kNumberFormat = "###,###,##0";

// The registry has priority, and the engine object's own member is the fallback. The result is
// null when neither has the service, so callers must test it.
template <class T>
engine::Ref<T> OnEngine(const engine::Ref<ZandoltEngine>& host, engine::Ref<T> ZandoltEngine::*member) {
    engine::Ref<T> found = ZandoltInjector::the().InjectInstance<T>();
    if (!found && host) found = (*host).*member;
    return found;
}

bool MercenaryReachable(std::size_t j, float empire) {
    // The bound is inclusive: a requirement of 20 is met at exactly 20 percent.
    return empire >= Config::storeRequirementMercenary[j];
}
}  // namespace

// ---- Life cycle ----

void UIMapController::Awake() {
    ZandoltInjector& injector = ZandoltInjector::the();
    tutorialController = engine::Ref<TutorialController>(GetComponent<TutorialController>());
    mapController = engine::Ref<MapController>(GetComponent<MapController>());
    sfxUIController = injector.InjectInstance<SfxUIController>();
    achievementsController = injector.InjectInstance<AchievementsController>();
    if (!achievementsController)
        achievementsController = engine::Ref<AchievementsController>(GetComponent<AchievementsController>());
    cardsController = injector.InjectInstance<CardsController>();
    musicController = injector.InjectInstance<MusicController>();
    if (!uiLayersController) uiLayersController = injector.InjectInstance<UILayersController>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    // zandoltEngine has to be looked up before these two calls, since it is their fallback source.
    zandoltEngineAds = OnEngine(zandoltEngine, &ZandoltEngine::zandoltEngineAds);
    zandoltEngineFirebase = OnEngine(zandoltEngine, &ZandoltEngine::zandoltEngineFirebase);
    // The image must be found before SetMapMode runs below, or the first banner would keep its old
    // sprite.
    if (transformBannerMode)
        imageBannerMode =
            engine::Ref<engine::Image>(transformBannerMode->gameObject().GetComponent<engine::Image>());
    UpdateTopStats();
    SetEmpireCompleted();
    SetMapMode();
    UpdateUIGems(false);
    if (uiLayersController) uiLayersController->SetBaseLayer(&gameObject());
    injector.SetObject<UIMapController>(engine::Ref<UIMapController>(this));
}

void UIMapController::OnEnable() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) return;
    // The count is tested before it is raised, so the id is added on counts 0, 3, 6 and so on, one
    // visit in three.
    if (sdk->enterMapCount % 3 == 0) CallAdsMgr::AddId(MAP_INTERSTITIAL_ID);
    ++sdk->enterMapCount;
}

void UIMapController::Start() {
    uiWindowAttack = ZandoltInjector::the().InjectInstance<UIWindowAttack>();
    uiWindowUpgradeColony = ZandoltInjector::the().InjectInstance<UIWindowUpgradeColony>();
    // This call resets mercenaryNotificationCount without counting anything, so
    // UpdateNotifications has to follow it to produce the real number.
    CheckUnlockedCharacter();
    UpdateNotifications();
}

void UIMapController::OnDestroy() {
    // The entry is removed only if it is still this object's, so a map that registered later keeps
    // its own.
    if (ZandoltInjector::the().InjectInstance<UIMapController>().get() == this)
        ZandoltInjector::the().RemoveObject<UIMapController>(false);
}

void UIMapController::OnApplicationPause(bool paused) {
    // The bank lives in the camp: it computes the time away when the camp is next shown.
    if (!paused) BankController::rewardCalculated = false;
}

void UIMapController::OnBackKey() {
    // The stack hands the key to the base layer only while no window is open.
    if (!Player::tutorialSteps[27]) return;
    if (uiLayersController && uiLayersController->currentLayerIndex() != 0) return;
    ButtonMainMenu();
}

// ---- Helpers ----

bool UIMapController::WindowOpenOrIdle() const {
    // Index 0 is the base layer, the map itself; any other index means that a window stands over
    // it.
    return VictoriesUI::IsRequiredIdleScreen ||
           (uiLayersController && uiLayersController->currentLayerIndex() != 0);
}

void UIMapController::PlayClick(int sound) const {
    if (sfxUIController) sfxUIController->PlaySound(static_cast<SfxUI>(sound));
}

void UIMapController::SendTutorialEvent(const char* event) const {
    if (zandoltEngineFirebase) zandoltEngineFirebase->SendUniqueAnalitic(event, 1.0f);
}

int UIMapController::TutorialStep() const {
    // -1 equals none of the step numbers the buttons compare with, so without a tutorial their
    // special cases are skipped.
    return tutorialController ? tutorialController->GetActualIndex() : -1;
}

// ---- Top stats ----

void UIMapController::UpdateTopStats() {
    // Coins are a float. Rounding down keeps the display from promising more than the player has:
    // 1999.9 counts as 1999.
    if (textMoney) textMoney->SetText(engine::FormatNumber(std::floor(Player::playerMoney()), kNumberFormat));
}

void UIMapController::UpdateUIGems(bool isAddingNew) {
    // The button is only ever hidden here. Finishing the tutorial step does not bring it back
    // through this method.
    if (buttonMoreGems && engine::PlayerPrefs::GetInt("tutorialStep_27", 0) != 1)
        buttonMoreGems->SetActive(false);
    if (isAddingNew) {
        PlayClick(static_cast<int>(SfxUI::CrystalsWon));
        if (transformGems) {
            engine::Transform& gems = transformGems->transform();
            // Gems can arrive while an earlier pulse still runs. Stopping it and restoring scale 1
            // gives the new pulse a clean start; otherwise it would return to a half-grown size.
            // The two loops go from 1 to 1.5 and back in 0.8 s.
            engine::Tweens::Kill(engine::Ref<engine::Object>(&gems));
            gems.SetLocalScale({1, 1, 1});
            engine::Tweens::Scale(gems, 1.5f, 0.4f)->SetLoops(2, engine::LoopType::Yoyo);
        }
    }
    if (textGems) textGems->SetText(engine::FormatNumber(Player::playerGems(), kNumberFormat));
}

void UIMapController::SetEmpireCompleted() {
    const float e = Player::GetEmpireCompleted();
    // The value is a percentage while the bar takes a share, so 37.5 fills it to 0.375.
    if (imageBarEmpire) imageBarEmpire->SetFillAmount(e / 100.0f);
    if (textBarEmpire)
        textBarEmpire->SetText(engine::FormatNumber(e, "##0.##") + "% " +
                               engine::Translations::Get("MAP/empire_complete"));
}

void UIMapController::SetMapMode() {
    int colonies = 0;
    // Counting starts at index 1, so entry 0 never helps to unlock the mode. The loop stops as
    // soon as the required number is reached, since only the comparison matters.
    for (std::size_t i = 1;
         i < Player::CitiesConquered.size() && colonies < Config::colonyColoniesRequiredToUnlock; ++i)
        if (Player::CitiesConquered[i]) ++colonies;
    const bool unlocked = colonies >= Config::colonyColoniesRequiredToUnlock;
    const bool invasion = MapController::mapMode == MapMode::Invasion;
    // Sprite 0 is the attack banner and sprite 1 the defence banner, in step with the two texts
    // below.
    if (imageBannerMode) imageBannerMode->SetSprite(spriteBannerMode[invasion ? 0 : 1]);
    if (textBannerMode)
        textBannerMode->SetText(
            engine::Translations::Get(invasion ? "MAP/banner_attack" : "MAP/banner_defend"));
    if (invasion) {
        if (buttonDefendColony) buttonDefendColony->SetActive(unlocked);
        if (unlocked && imageGlowDefendColony) {
            engine::Image* glow = imageGlowDefendColony.get();
            // The glow loops without end and this method runs at every mode change, so the running
            // tween is stopped first or they would pile up on one image.
            engine::Tweens::Kill(engine::Ref<engine::Object>(glow));
            if (engine::PlayerPrefs::GetInt(tutorialDefendModeKey, 0) != 1) {
                glow->SetEnabled(true);
                // The tween's functions hold a checked reference instead of the raw pointer,
                // because the image may be destroyed while the loop is still going.
                engine::Ref<engine::Image> g(glow);
                engine::Tweens::ColorTo([g] { return g ? g->color() : engine::Color::white(); },
                                        [g](engine::Color c) {
                                            if (g) g->SetColor(c);
                                        },
                                        engine::Color{1, 1, 1, 0.25f}, 0.4f,
                                        engine::Ref<engine::Object>(glow))
                    ->SetEase(engine::Ease::InOutSine)
                    ->SetLoops(-1, engine::LoopType::Yoyo)
                    ->SetUpdate(true);
            } else {
                glow->SetEnabled(false);
            }
        }
        if (buttonAttackColony) buttonAttackColony->SetActive(false);
        ShowVictories(MapController::ComingFromInvasionVictory);
        // The flag is used up by one showing. Left set, it would announce the same victory again
        // whenever the player switched back to the attack mode.
        MapController::ComingFromInvasionVictory = false;
    } else {
        if (buttonAttackColony) buttonAttackColony->SetActive(unlocked);
        if (buttonDefendColony) buttonDefendColony->SetActive(false);
    }
    if (transformBannerMode) {
        engine::RectTransform* banner = transformBannerMode.get();
        // The banner is put back to its starting place every time, so it slides from x = 280 to -4
        // in 0.75 s after each change of mode.
        banner->SetAnchoredPosition({280, 0});
        engine::Ref<engine::RectTransform> b(banner);
        engine::Tweens::AnchorPos([b] { return b ? b->anchoredPosition() : engine::Vector2{}; },
                                  [b](engine::Vector2 v) {
                                      if (b) b->SetAnchoredPosition(v);
                                  },
                                  engine::Ref<engine::Object>(banner), {-4, 0}, 0.75f)
            ->SetEase(engine::Ease::OutSine);
    }
}

void UIMapController::ShowVictories(bool isAddingVictory) {
    // Instantiating can fail or give an object without the component. Both cases end in the same
    // null test, and the map goes on without the strip.
    engine::GameObject* strip = engine::InstantiatePath(VICTORIES_PATH);
    VictoriesUI* victories = strip ? strip->GetComponent<VictoriesUI>() : nullptr;
    if (!victories) {
        engine::Log::Info("UIMapController: no victories strip to show");
        return;
    }
    victories->Initialize(isAddingVictory);
    victories->Show();
}

void UIMapController::GiveCrystals(int amountCrystals) {
    // One object is created per crystal; zero or a negative amount creates none.
    for (int i = 0; i < amountCrystals; ++i) engine::InstantiatePath(VICTORY_CRYSTALS_PATH);
}

void UIMapController::CheckAchievements() {
    if (achievementsController) achievementsController->CheckAchievementsMap();
}

// ---- Characters ----

void UIMapController::CheckUnlockedCharacter() {
    mercenaryNotificationCount = 0;
    const float empire = Player::GetEmpireCompleted();
    for (std::size_t j = 0; j < Config::storeRequirementMercenary.size(); ++j) {
        // Three things must hold for an introduction: the mercenary is not owned yet, its key is
        // still 0, and the empire is large enough. Being owned is tested first, which saves the
        // lookup of the key.
        if (Player::UnitsTechMercenary[j]) continue;
        const std::string key = UIUnlockCharacter::tutorialMercenaryKeyPrefix + std::to_string(j);
        if (engine::PlayerPrefs::GetInt(key, 0) != 0 || !MercenaryReachable(j, empire)) continue;
        // One introduction per visit, the lowest mercenary first; the window marks its key.
        engine::GameObject* popup = engine::InstantiatePath(NEW_CHARACTER_PATH);
        if (UIUnlockCharacter* unlock = popup ? popup->GetComponent<UIUnlockCharacter>() : nullptr)
            unlock->Initialize(ArmyType::Mercenary, static_cast<int>(j));
        else
            engine::Log::Info("UIMapController: no window to introduce mercenary " + std::to_string(j));
        break;
    }
}

void UIMapController::UpdateNotifications() {
    heroNotificationCount = 0;
    // A hero counts while its level is 0 and the wave is past the unlock wave. At exactly the
    // unlock wave the number is still zero.
    for (std::size_t i = 0; i < Config::storePriceHero.size(); ++i)
        if (Player::playerWave() > Config::heroTutorialWaveUnlock && Player::heroeLvl[i] == 0)
            ++heroNotificationCount;
    mercenaryNotificationCount = 0;
    const float empire = Player::GetEmpireCompleted();
    for (std::size_t j = 0; j < Config::storeRequirementMercenary.size(); ++j) {
        const std::string key = UIUnlockCharacter::tutorialMercenaryKeyPrefix + std::to_string(j);
        // This is the counterpart of the test in CheckUnlockedCharacter: there the key must be 0,
        // here it must be 1. A mercenary is therefore counted only after its introduction, and no
        // longer once it is owned.
        if (!Player::UnitsTechMercenary[j] && engine::PlayerPrefs::GetInt(key, 0) == 1 &&
            MercenaryReachable(j, empire))
            ++mercenaryNotificationCount;
    }
    if (heroNotificationText) heroNotificationText->SetText(std::to_string(heroNotificationCount));
    if (mercenaryNotificationText)
        mercenaryNotificationText->SetText(std::to_string(mercenaryNotificationCount));
    // At zero the whole button disappears, so the text 0 written above is not left on show.
    if (heroNotificationButton) heroNotificationButton->SetActive(heroNotificationCount > 0);
    if (mercenaryNotificationButton) mercenaryNotificationButton->SetActive(mercenaryNotificationCount > 0);
}

// ---- Buttons ----

void UIMapController::ButtonMainMenu() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    PlayClick(static_cast<int>(SfxUI::ClickClose));
    // Both the screen and the save must be settled before LoadScene. The main scene's income
    // tickers read worldScreen as they wake, and with Upgrade the home one stays.
    MainController::worldScreen = WorldScreen::Upgrade;
    if (musicController) musicController->ChangeTrack(0, -1.0f);
    if (zandoltEngine) zandoltEngine->AutoSave();
    engine::SceneManager::LoadScene(MAIN_SCENE);
}

void UIMapController::ButtonPressStore(int menuIndexOpen) {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    OpenStore(menuIndexOpen);
}

void UIMapController::OpenStore(int panel) {
    engine::GameObject* window = engine::InstantiatePath(STORE_PATH);
    // The null test covers a window that could not be created as well as one without the store
    // component.
    if (UIStoreMenu* store = window ? window->GetComponent<UIStoreMenu>() : nullptr)
        store->Initialize(panel, sfxUIController, cardsController);
    else
        engine::Log::Info("UIMapController: no store window for panel " + std::to_string(panel));
}

void UIMapController::ButtonHeroNotification() {
    // Unlike ButtonPressStore, this also refuses while a window is open, so the store cannot come
    // up on top of another one.
    if (WindowOpenOrIdle()) return;
    ZandoltEngineFirebase::cartType = ZandoltEngineFirebase::AnalyticCartType::SHOP_MAP;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    // Before the unlock wave the player is sent to the crystals panel; from that wave on, itself
    // included, to the heroes.
    OpenStore(Player::playerWave() < Config::heroTutorialWaveUnlock ? STORE_CRYSTALS : STORE_HEROES);
}

void UIMapController::ButtonMercenaryNotification() {
    ZandoltEngineFirebase::cartType = ZandoltEngineFirebase::AnalyticCartType::SHOP_MAP;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    ButtonPressStore(STORE_MERCENARIES);
}

void UIMapController::ButtonDefendColonyMode() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    // The first press records that the player knows the mode, and SetMapMode then stops the glow
    // the next time it shows the attack mode. The save is needed only when the key really changes.
    if (engine::PlayerPrefs::GetInt(tutorialDefendModeKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(tutorialDefendModeKey, 1);
        Player::CheckpointSave();
    }
    AnimationTransitionStart();
}

void UIMapController::AnimationTransitionStart() {
    // A second tap during the fade to black would flip the mode twice and leave the player where
    // they began.
    if (makingTransition) return;
    makingTransition = true;
    // Without a curtain image the mode still changes, at once and with no fade.
    if (!imageTransition) {
        AnimationTransitionFinish();
        return;
    }
    engine::Image* fade = imageTransition.get();
    // makingTransition is already false while the previous curtain fades out, so that tween may
    // still be running here. It has to stop, or two tweens would write the same colour in opposite
    // directions.
    engine::Tweens::Kill(engine::Ref<engine::Object>(fade));
    fade->SetColor({0, 0, 0, 0});
    engine::Ref<engine::Image> f(fade);
    // The fade takes 0.35 s, in which the scene may be left, so the completion checks that this
    // controller still exists.
    engine::Ref<UIMapController> self(this);
    engine::Tweens::ColorTo([f] { return f ? f->color() : engine::Color{}; },
                            [f](engine::Color c) {
                                if (f) f->SetColor(c);
                            },
                            {0, 0, 0, 1}, 0.35f, engine::Ref<engine::Object>(fade))
        ->OnComplete([self] {
            if (self) self->AnimationTransitionFinish();
        });
}

void UIMapController::AnimationTransitionFinish() {
    // Cleared when the screen is black, not when the curtain has gone, so a new switch may begin
    // during the fade-out.
    makingTransition = false;
    if (engine::Image* fade = imageTransition.get()) {
        engine::Ref<engine::Image> f(fade);
        engine::Tweens::ColorTo([f] { return f ? f->color() : engine::Color{}; },
                                [f](engine::Color c) {
                                    if (f) f->SetColor(c);
                                },
                                {0, 0, 0, 0}, 0.35f, engine::Ref<engine::Object>(fade));
    }
    // The order matters: SetMapMode reads the mode from MapController and would paint the old one
    // if it ran first. Both happen behind the curtain, at the moment it starts to clear.
    if (mapController) mapController->ChangeMapMode();
    SetMapMode();
}

// ---- City hand-over ----

void UIMapController::ButtonCityUpgrade(CityIcon& cityIcon) {
    if (WindowOpenOrIdle()) return;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    if (TutorialStep() == 25) SendTutorialEvent("TutorialStep_30");
    // The window may have registered after this controller's Start, so an empty reference is
    // looked up once more.
    if (!uiWindowUpgradeColony)
        uiWindowUpgradeColony = ZandoltInjector::the().InjectInstance<UIWindowUpgradeColony>();
    engine::Log::Info("UIMapController: colony " + std::to_string(cityIcon.CityIndex()) +
                      " to its upgrade window");
    if (!uiWindowUpgradeColony) return;
    // The city is handed over first because UpdateWindow fills the window from it, and the window
    // opens only once its contents are right.
    uiWindowUpgradeColony->cityIcon = engine::Ref<CityIcon>(&cityIcon);
    uiWindowUpgradeColony->UpdateWindow(false);
    uiWindowUpgradeColony->OpenWindow();
}

// No icon is passed, unlike in the upgrade and defence buttons: the city is known through
// EnemyPrefsController::LevelIndex, which has to be set before this call.
void UIMapController::ButtonCityAttack() {
    if (WindowOpenOrIdle()) return;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    if (!uiWindowAttack) uiWindowAttack = ZandoltInjector::the().InjectInstance<UIWindowAttack>();
    engine::Log::Info("UIMapController: city " + std::to_string(EnemyPrefsController::LevelIndex) +
                      " to the army window");
    if (uiWindowAttack) uiWindowAttack->OpenWindow();
    // The event's number runs five ahead of the step's: step 20 reports 25, as step 25 reports 30
    // and step 26 reports 31 elsewhere here. Keep that offset when adding one.
    if (TutorialStep() == 20) {
        SendTutorialEvent("TutorialStep_25");
        if (tutorialController) tutorialController->ActivateStep(21);
    }
}

void UIMapController::ButtonCityDefend(CityIcon& cityIcon) {
    if (WindowOpenOrIdle()) return;
    PlayClick(static_cast<int>(SfxUI::ClickDefault));
    const int city = cityIcon.CityIndex();
    // An index outside the array counts as zero stars, so an unknown city gets the window with the
    // offer and not the finished one.
    const int stars = city >= 0 && city < static_cast<int>(Player::CitiesStars.size())
                          ? Player::CitiesStars[static_cast<std::size_t>(city)]
                          : 0;
    // Two stars still open the normal window; from three on, the suffix selects the variant
    // without an offer. UIDefendColonyMenu relies on this split when it limits the stars to 2.
    const std::string path = stars < 3 ? std::string(DEFEND_COLONY_PATH)
                                       : std::string(DEFEND_COLONY_PATH) + DEFEND_COLONY_DONE_SUFFIX;
    engine::Log::Info("UIMapController: colony " + std::to_string(city) + " to " + path);
    engine::GameObject* window = engine::InstantiatePath(path);
    if (UIDefendColonyMenu* menu = window ? window->GetComponent<UIDefendColonyMenu>() : nullptr)
        menu->Initialize(engine::Ref<CityIcon>(&cityIcon), engine::Ref<UIMapController>(this),
                         sfxUIController);
    if (zandoltEngineAds) zandoltEngineAds->HideBanner();
}

void UIMapController::ButtonCloseMenu() {
    // Closing a menu matters to the tutorial at this one step only; at any other time the call
    // does nothing.
    if (TutorialStep() != 26) return;
    SendTutorialEvent("TutorialStep_31");
    if (citiesArray.size() > 1 && citiesArray[1]) {
        engine::Transform& city = citiesArray[1]->transform();
        // Any tween on the city's transform is stopped before the scale is set, as it would
        // overwrite the 0.5 on its next frame.
        engine::Tweens::Kill(engine::Ref<engine::Object>(&city));
        city.SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    if (tutorialController) tutorialController->ActivateStep(27);
}

}  // namespace game
