/*
 * Runs the battle scene's interface: it shows the canvas that fits the current WorldScreen,
 * redraws gauges and buttons from the other controllers' counters, and turns button presses into
 * orders for them. Awake collects collaborators, places the movable panels and registers the
 * object with the injector; Start repeats the lookups that came back empty. Update only reads
 * state and refreshes what is drawn, so the press handlers test the live counters again before
 * acting. Catapults and two of the powers are aimed: the press sets a static flag and index and
 * swaps the battle canvas for warfareObject, and the matching Finished method fires or cancels and
 * swaps back.
 */
#include "game/battle/UIController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/CatapultController.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TowerController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WarfareZone.h"
#include "game/battle/WaveController.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/TweenUITransforms.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {
// The reload's tint behind a power's picture: pale when it can be used, red while it reloads.
const engine::Color kReady = engine::Color::FromBytes(255, 240, 200, 110);
const engine::Color kNotReady = engine::Color::FromBytes(220, 70, 60, 170);

// Covers both the preparation and the fight, for the home camp and for a colony. Attack and
// AttackStarted give false, which is how BattleCanvas and the power buttons choose between the two
// sets of widgets.
bool IsOwnDefence(WorldScreen s) {
    return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted || s == WorldScreen::Defend ||
           s == WorldScreen::DefendStarted;
}
// Narrower than IsOwnDefence: it holds only while the fight is on, so soldiers, towers and
// catapults cannot be ordered during preparation.
bool IsOwnDefenceBattle(WorldScreen s) {
    return s == WorldScreen::UpgradeStarted || s == WorldScreen::DefendStarted;
}
// An unassigned reference is skipped, so callers can pass any scene field without testing it
// first.
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// Takes a reference to a component but switches its whole game object, children included.
template <class T>
void ShowRect(const engine::Ref<T>& r, bool on) {
    if (r) r->gameObject().SetActive(on);
}
// A button follows readiness: white and pressable when ready, red and refused when not.
void FollowReadiness(engine::Button* button, engine::Image* image, bool ready) {
    if (!button) return;
    // Acts only when the button's state differs from the wanted one, so the tint is written once
    // per change and not at each refresh. A tint set elsewhere therefore stays until readiness
    // next flips.
    if (ready && !button->interactable()) {
        button->SetInteractable(true);
        if (image) image->SetColor(kReady);
    } else if (!ready && button->interactable()) {
        button->SetInteractable(false);
        if (image) image->SetColor(kNotReady);
    }
}
// Anchors and pivot share one corner, so the position is the gap between the rectangle's own
// corner and the same corner of its parent. For example, corner {1, 1} with {-35, -120} sits 35
// left of and 120 below the parent's top right.
void PlaceInCorner(engine::RectTransform& rect, engine::Vector2 corner, engine::Vector2 position) {
    rect.SetAnchors(corner, corner);
    rect.SetPivot(corner);
    rect.SetAnchoredPosition(position);
}
// A step outside the saved list counts as not done, so a negative or too large number never reads
// past the end.
bool TutorialStepDone(int step) {
    return step >= 0 && step < static_cast<int>(PlayerPrefsController::tutorialSteps.size()) &&
           PlayerPrefsController::tutorialSteps[step];
}
std::string Formatted(float value) {
    return ZandoltFormatter::FormatNumber(value, UIController::NUMBER_FORMAT);
}
}  // namespace

// These are static and so outlive the controller object. An aim left open at the end of one battle
// would make ButtonPressPower and ButtonPressShootCatapult refuse every press in the next, unless
// it is cleared here.
void UIController::ResetStatics() {
    IsShootingCatapult = false;
    CatapultIndex = 0;
    IsShootingPower = false;
    PowerIndex = 0;
}

void UIController::Awake() {
    // These two sit on the same game object; the collaborators below come from the injector and
    // may still be empty at this point, which Start makes up for.
    touchBattle = engine::Ref<Touch_Battle>(GetComponent<Touch_Battle>());
    tutorialController = engine::Ref<TutorialController>(GetComponent<TutorialController>());
    ZandoltInjector& injector = ZandoltInjector::the();
    sfxUIController = injector.InjectInstance<SfxUIController>();
    timeController = injector.InjectInstance<TimeController>();
    uiLayersController = injector.InjectInstance<UILayersController>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    Show(warfareObject, false);
    Show(playerWarcryBar, false);
    // A map battle puts the gate's life at the top right, under the battle's options button.
    WorldScreen screen = MainController::worldScreen;
    // The two upgrade screens keep the layout made in the scene; only the others move the life,
    // money and gem rows.
    if (screen != WorldScreen::Upgrade && screen != WorldScreen::UpgradeStarted) {
        if (transformLife) {
            transformLife->SetAnchors({1, 1}, {1, 1});
            transformLife->SetPivot({1, 1});
            transformLife->SetAnchoredPosition({-10, -70});
        }
        ShowRect(transformExp, false);
        if (transformMoney_Attack) {
            transformMoney_Attack->SetAnchors({0, 1}, {0, 1});
            transformMoney_Attack->SetPivot({0, 1});
            transformMoney_Attack->SetAnchoredPosition({10, 0});
        }
        // The level's row is hidden: the gems close up under the coins.
        if (transformGemDefence) transformGemDefence->SetAnchoredPosition({10, -50});
    }
    // The war cry's bar: under the gate's life in a colony's defence, under the coins and gems in an
    // invasion.
    if (engine::RectTransform* warcry = transformWarcry.get()) {
        if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted)
            PlaceInCorner(*warcry, {1, 1}, {-35, -120});
        else if (Touch_Battle::IsMapScreen(screen))
            PlaceInCorner(*warcry, {0, 1}, {35, -125});
    }
    LayOutOptionsUpgrade(screen);
    // The adapter is handed the options rectangle after LayOutOptionsUpgrade has placed it, so
    // AdaptMain runs on the final layout and is not overwritten by it.
    if (UIAdapter* adapter = uiAdapter.get()) {
        adapter->gameOptions = transformOptionsUpgrade;
        if (UIAdapter::IsIPhoneX()) adapter->AdaptMain();
    }
    // Registered last, so that whoever finds this object through the injector finds it with its
    // panels already placed.
    ZandoltInjector::the().SetObject<UIController>(engine::Ref<UIController>(this));
}

// Decides the starting state of the options button. Off the map it keeps its place and is only
// hidden until tutorial step 27 is done. On the map an invasion has the same condition, while a
// colony's defence gets the button regardless. ChangeScreen sets its visibility again at each
// change of screen.
void UIController::LayOutOptionsUpgrade(WorldScreen screen) {
    engine::RectTransform* options = transformOptionsUpgrade.get();
    if (!options) return;
    const bool step27 = TutorialStepDone(27);
    const bool colony = screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted;
    if (!Touch_Battle::IsMapScreen(screen)) {
        if (!step27) options->gameObject().SetActive(false);
        return;
    }
    if (!colony && !step27) {
        options->gameObject().SetActive(false);
        return;
    }
    // Turned about the vertical axis at the top right corner: the rectangle reaches right of its pivot.
    PlaceInCorner(*options, {1, 1}, {-115, 20});
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 180, 0);
    options->transform().SetLocalRotation(turned);
    // A graphic turned away from the viewer lets the pointer through, and a picture on it reads mirrored:
    // the holder's button turns back about its own pivot, to face the player and take the taps.
    for (engine::Transform* child : options->transform().children()) child->SetLocalRotation(turned);
}

// Second try for the lookups that found nothing in Awake, because another object may have
// registered itself in the meantime. References already found are kept.
void UIController::Start() {
    if (!timeController) timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    if (!uiLayersController) uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
    if (!sfxUIController) sfxUIController = ZandoltInjector::the().InjectInstance<SfxUIController>();
    if (!zandoltEngineAds) zandoltEngineAds = ZandoltInjector::the().InjectInstance<ZandoltEngineAds>();
    if (!zandoltEngineFirebase) zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    // Besides filling the labels, this sets lastPlayerGems, the value UpdateMainUI compares
    // against.
    UpdateUIGems();
    UpdateSpeedButton();
}

void UIController::OnDestroy() {
    // Removes the registration only if it still points to this object. If a newer controller has
    // registered before this one is destroyed, its entry must stay.
    if (ZandoltInjector::the().InjectInstance<UIController>().get() == this)
        ZandoltInjector::the().RemoveObject<UIController>(false);
}

// Fetches the controllers that share this game object. Code that uses mainController or
// waveController tests them for null, so refreshes that run before this call simply leave those
// parts out.
void UIController::SetInitialStructure() {
    mainController = engine::Ref<MainController>(GetComponent<MainController>());
    upgradesController = engine::Ref<UpgradesController>(GetComponent<UpgradesController>());
    waveController = engine::Ref<WaveController>(GetComponent<WaveController>());
}

// Pausing is possible while either options button is switched on. It reads activeSelf, the
// button's own switch, so a hidden parent canvas does not count.
bool UIController::pauseEnabled() const {
    auto shown = [](const engine::Ref<engine::RectTransform>& r) { return r && r->gameObject().activeSelf(); };
    return shown(transformOptionsBattle) || shown(transformOptionsUpgrade);
}

// Switches the battle's button alone. As the getter counts both buttons, it can still answer true
// after a call with false if the upgrade one is showing.
void UIController::pauseEnabled(bool enabled) {
    ShowRect(transformOptionsBattle, enabled);
}

// Used to hide the buttons while a power is aimed and to bring them back afterwards. The result
// may be null if the canvas is unassigned, so callers test it.
engine::GameObject* UIController::BattleCanvas() const {
    return (IsOwnDefence(MainController::worldScreen) ? canvasDefence : canvasAttack).get();
}

// Works from the screen passed in: all canvases go off, the switch picks one as base and sets the
// crystal and options buttons, and the rest refreshes what that canvas shows. In the switch, a
// preparation screen gets the crystal button, a started one gets the battle's options button.
void UIController::ChangeScreen(WorldScreen screen, bool isComingFromVictory) {
    pauseEnabled(true);
    if (warfareZone) warfareZone->TryDispatchTarget(true, {});
    // Everything is switched off first so that the canvas of the previous screen cannot stay up
    // beside the new base.
    for (const auto* c : {&canvasDefence, &canvasUpgrade, &canvasUpgradeTower, &canvasUpgradeCatapult,
                          &canvasUpgradeHeroes, &canvasInvasion, &canvasDefendColony, &canvasAttack})
        Show(*c, false);

    const bool step27 = TutorialStepDone(27);
    engine::Ref<engine::GameObject> base;
    switch (screen) {
        case WorldScreen::Upgrade:
            base = canvasUpgrade;
            ShowRect(transformMoreCrystalsDefence, true);
            ShowRect(transformOptionsBattle, false);
            // The pause button of the camp is held back until tutorial step 27 is done, the same
            // condition LayOutOptionsUpgrade applies.
            ShowRect(transformOptionsUpgrade, step27);
            UpdateUIUpgrade();
            ShowVictories(isComingFromVictory);
            break;
        case WorldScreen::UpgradeStarted:
            HideVictories();
            base = canvasDefence;
            ShowRect(transformMoreCrystalsDefence, false);
            ShowRect(transformOptionsBattle, true);
            ShowRect(transformOptionsUpgrade, false);
            break;
        case WorldScreen::Attack:
            base = canvasInvasion;
            ShowRect(transformMoreCrystalsAttack, true);
            ShowRect(transformOptionsBattle, false);
            // An invasion relies on this saved flag instead of step 27. The key must match the
            // stored one letter for letter: an unknown key reads as the default 0 and keeps the
            // button hidden.
            ShowRect(transformOptionsUpgrade, engine::PlayerPrefs::GetInt("FinishTutoria", 0) == 1);
            break;
        case WorldScreen::AttackStarted:
            base = canvasAttack;
            ShowRect(transformMoreCrystalsAttack, false);
            ShowRect(transformOptionsBattle, true);
            ShowRect(transformOptionsUpgrade, false);
            break;
        case WorldScreen::Defend:
            base = canvasDefendColony;
            ShowRect(transformMoreCrystalsAttack, true);
            ShowRect(transformOptionsBattle, false);
            // A colony's defence offers the options button without any tutorial condition, in line
            // with LayOutOptionsUpgrade.
            ShowRect(transformOptionsUpgrade, true);
            UpdateUIUpgrade();
            break;
        case WorldScreen::DefendStarted:
            base = canvasDefence;
            ShowRect(transformMoreCrystalsAttack, false);
            ShowRect(transformOptionsBattle, true);
            ShowRect(transformOptionsUpgrade, false);
            break;
    }
    // With a layers controller present the base canvas is handed to it; without one the canvas is
    // switched on directly, so the screen still appears.
    if (uiLayersController)
        uiLayersController->SetBaseLayer(base.get());
    else
        Show(base, true);
    // The soldier and power buttons depend on what has been trained, which may have changed since
    // the last battle, so they are refreshed as each battle starts.
    if (screen == WorldScreen::UpgradeStarted || screen == WorldScreen::DefendStarted) UpdateUIDefence();
    if (screen == WorldScreen::AttackStarted) UpdateUIAttack();
    // Must stay after the switch, because it overrides it: before step 27 both crystal buttons are
    // hidden whatever the screen asked for.
    if (!step27) {
        ShowRect(transformMoreCrystalsAttack, false);
        ShowRect(transformMoreCrystalsDefence, false);
    }
    // Matches ButtonPressNextWave, which ignores presses on any screen but Upgrade.
    Show(buttonNextWave, screen == WorldScreen::Upgrade);
    if (auto* camp = GetComponent<UICampPanel>()) camp->SetInitialBankStatus();
}

void UIController::ShowVictories(bool addVictory) {
    // One strip at a time: a strip still sliding out gives way to the new count.
    if (auto previous = ZandoltInjector::the().InjectInstance<VictoriesUI>()) engine::Destroy(&previous->gameObject());
    // Create may return nothing, in which case no strip is shown.
    if (auto strip = VictoriesUI::Create(addVictory)) strip->Show();
}

void UIController::HideVictories() {
    if (auto strip = ZandoltInjector::the().InjectInstance<VictoriesUI>()) strip->Hide();
}

// Pass true only when gems were gained: the sound and the pulse follow from it, while false gives
// just the label refresh.
void UIController::UpdateUIGems(bool gemsAdded) {
    UpdateUIGems();
    if (!gemsAdded) return;
    if (!sfxUIController) sfxUIController = ZandoltInjector::the().InjectInstance<SfxUIController>();
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::CrystalsWon);
    engine::RectTransform* icon = transformGemDefence.get();
    if (!icon) return;
    // Ends a pulse still running and puts the icon back to full size. Otherwise a second gain in
    // the middle of a pulse would start from the swollen size and, as the tween returns to where
    // it began, leave the icon too large. Two yoyo loops are one swing out and one back, so it
    // finishes at scale 1.
    engine::Tweens::Kill(engine::Ref<engine::Object>(&icon->transform()));
    icon->transform().SetLocalScale({1, 1, 1});
    // Gems mostly arrive while a window holds the game still: the pulse runs on real time.
    engine::Tweens::Scale(icon->transform(), kGemPulseScale, kGemPulseSeconds)
        ->SetLoops(2, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

// The four slots have the same order in the conditions, tiers, sprites and buttons: melee, spear,
// ranged, mounted. Changing the order in one means changing it in all. The spear line opens both
// later ones: its second tier opens ranged, its third opens mounted.
void UIController::UpdateUIDefence() {
    // A line's button appears once the line below it is trained far enough.
    const bool shown[4] = {true, PlayerPrefsController::UnitsTechMelee[0] > 2, PlayerPrefsController::UnitsTechSpear[1] > 2,
                           PlayerPrefsController::UnitsTechSpear[2] > 2};
    for (int i = 0; i < 4; ++i)
        if (buttonDefenceUnits[i]) buttonDefenceUnits[i]->gameObject().SetActive(shown[i]);
    // Each button pictures the first tier of its line still in training, or the line's last.
    const std::span<const int> tiers[4] = {
        PlayerPrefsController::UnitsTechMelee, PlayerPrefsController::UnitsTechSpear,
        PlayerPrefsController::UnitsTechRanged, PlayerPrefsController::UnitsTechMounted};
    const std::vector<std::shared_ptr<engine::Texture>>* sprites[4] = {
        &spriteCardsMelee, &spriteCardsSpear, &spriteCardsRanged, &spriteCardsMounted};
    for (int i = 0; i < 4; ++i) {
        engine::Image* image = buttonDefenceUnitsImage[i].get();
        const auto& cards = *sprites[i];
        // The empty test has to come before the size is used: size() - 1 on an empty list would
        // wrap round to a huge index.
        if (!image || cards.empty()) continue;
        // A tier is finished at level 3. With levels 3, 3, 1, 0 the first one below 3 is at index
        // 2, so the third card is shown. When all are finished the search stops at the end, one
        // past the last tier, and the minimum below brings the index back to the last card.
        const auto training =
            std::find_if(tiers[i].begin(), tiers[i].end(), [](int level) { return level < 3; });
        const auto tier =
            std::min<std::size_t>(static_cast<std::size_t>(training - tiers[i].begin()), cards.size() - 1);
        image->SetSprite(cards[tier]);
    }
    // The order war cry, catapults, archers is also the meaning of powerIndex in the press handler
    // and in the reload arrays. A power at level 0 has not been learnt and its button stays
    // hidden.
    const int powers[3] = {PlayerPrefsController::GeneralTechPowers_WarCry,
                           PlayerPrefsController::GeneralTechPowers_CatapultsShower,
                           PlayerPrefsController::GeneralTechPowers_ArchersShower};
    for (int i = 0; i < 3; ++i)
        if (buttonDefencePowers[i]) buttonDefencePowers[i]->gameObject().SetActive(powers[i] > 0);
}

// The invasion's canvas has its own power buttons but no soldier buttons to refresh, since
// CanSpawn refuses outside a defence.
void UIController::UpdateUIAttack() {
    const int powers[3] = {PlayerPrefsController::GeneralTechPowers_WarCry,
                           PlayerPrefsController::GeneralTechPowers_CatapultsShower,
                           PlayerPrefsController::GeneralTechPowers_ArchersShower};
    for (int i = 0; i < 3; ++i)
        if (buttonAttackPowers[i]) buttonAttackPowers[i]->gameObject().SetActive(powers[i] > 0);
}

void UIController::UpdateUIGems() {
    int gems = PlayerPrefsController::playerGems();
    // Remembering the amount shown stops UpdateMainUI from rebuilding the text each frame. Both
    // labels are written, so whichever canvas comes up next is already right.
    lastPlayerGems = gems;
    std::string text = Formatted(static_cast<float>(gems));
    if (playerGemsAttack) playerGemsAttack->SetText(text);
    if (playerGemsDefence) playerGemsDefence->SetText(text);
}

void UIController::UpdateSpeedButton() {
    // During tutorial step 2 neither the game's speed nor the icon is touched; ButtonPressSpeed
    // refuses to toggle at the same step.
    if (TutorialIndex() == 2) return;
    if (!timeController) timeController = ZandoltInjector::the().InjectInstance<TimeController>();
    // Applies the speed as well as drawing it, so callers need only this method after the screen
    // or the player's choice changes.
    if (timeController) timeController->SetGameSpeed(MainController::worldScreen);
    // The speed the game runs at, or will run at once the window that froze it closes.
    const bool fast = PlayerPrefsController::isFastForward && IsBattleRunning(MainController::worldScreen);
    // Exactly one of the two icons is on. Between battles the normal one shows even if fast
    // forward is chosen, and the choice itself is kept for the next fight.
    Show(spriteSpeed[0], !fast);
    Show(spriteSpeed[1], fast);
}

// Gives -1 without a tutorial controller. No step compared in this class is negative, so
// everything then behaves as outside the tutorial.
int UIController::TutorialIndex() const {
    return tutorialController ? tutorialController->GetActualIndex() : -1;
}

void UIController::Update() {
    if (!upgradesController)
        upgradesController = ZandoltInjector::the().InjectInstance<UpgradesController>();
    // UpdateWarcryBar and UpdateSoldierSpawns use upgradesController without testing it, so they
    // rely on this return. Until it is found nothing at all is refreshed.
    if (!upgradesController) return;
    UpdateMainUI();
    UpdateDefences();
    UpdateWarcryBar();
    UpdateTowerButtons();
    UpdatePowerButtons();
    UpdateCatapultButtons();
    UpdateSoldierSpawns();
}

void UIController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && MainController::pauseOnBlurScreen()) CheckPauseBehaviour();
}

// Going to the background on a screen that pauses ends at the return, which leaves the bank alone
// until the game comes back.
void UIController::OnApplicationPause(bool paused) {
    if (paused && MainController::pauseOnBlurScreen()) {
        CheckPauseBehaviour();
        return;
    }
    // Back from the background (or away from a battle): the bank counts its reward again.
    BankController::rewardCalculated = false;
    if (auto* bank = GetComponent<BankController>()) {
        bank->isChecked = false;
        bank->CheckStatus();
    }
}

// Life, level, money and gems are compared with the values last drawn, and their text is built
// only on a difference, as formatting strings each frame would be wasteful. The level and wave
// bars are set each time, being plain divisions.
void UIController::UpdateMainUI() {
    if (mainController) {
        float life = mainController->gateLifeActual;
        if (life != lastGateLife) {
            float full = mainController->gateLife;
            if (gateLifeText) gateLifeText->SetText(Formatted(life) + " / " + Formatted(full));
            // The bar takes a share from 0 to 1: 250 of 1000 fills 0.25. A full life of zero gives
            // an empty bar instead of a division by zero.
            if (gateLifeImage) gateLifeImage->SetFillAmount(full > 0 ? life / full : 0.0f);
        }
        lastGateLife = life;
    }
    const int level = PlayerPrefsController::playerLevel;
    if (level != lastPlayerLevel && playerLevelText) playerLevelText->SetText(Formatted(static_cast<float>(level)));
    lastPlayerLevel = level;
    const auto& levels = BalancePrefsController::player_Exp_Levels;
    if (playerLevelImage && !levels.empty()) {
        // Keeps the index inside the table whatever the level. With a maximum level of 50 but 40
        // entries the top index is 39, so level 60 reads entry 39. The maximum must be at least 1,
        // or the clamp's upper bound would fall below its lower one.
        int k = std::clamp(level, 0, std::min<int>(BalancePrefsController::experience_Max_Level, levels.size()) - 1);
        playerLevelImage->SetFillAmount(levels[k] > 0 ? PlayerPrefsController::playerExp / levels[k] : 0.0f);
    }
    const float money = PlayerPrefsController::playerMoney();
    if (money != lastPlayerMoney) {
        // Money can hold a fraction, and rounding down keeps the label from promising a coin the
        // player does not yet have: 12.9 shows as 12.
        std::string text = Formatted(std::floor(money));
        bool map = Touch_Battle::IsMapScreen(MainController::worldScreen);
        engine::Text* target = (map ? playerMoneyTextAttack : playerMoneyTextDefence).get();
        if (target) target->SetText(text);
    }
    lastPlayerMoney = money;
    // Catches gems gained or spent elsewhere without a call to this class. The label is corrected
    // silently, with no sound or pulse.
    if (PlayerPrefsController::playerGems() != lastPlayerGems) UpdateUIGems();
    // The test for a positive wave time also guards the division.
    if (playerWaveImage && waveController && waveController->waveTime() > 0.0f)
        playerWaveImage->SetFillAmount(waveController->waveTimeActual() / waveController->waveTime());
}

void UIController::UpdateWarcryBar() {
    // Once the time has reached zero this returns at once, so FinishWarCry is called a single
    // time, in the frame that uses up the rest.
    if (upgradesController->timeWarcryActual <= 0.0f) return;
    // Clamped so that the last frame lands on exactly zero: 0.01 left minus a frame of 0.016 gives
    // 0, not a negative fill.
    upgradesController->timeWarcryActual =
        std::max(0.0f, upgradesController->timeWarcryActual - engine::Time::deltaTime());
    if (playerWarcryImage && upgradesController->timeWarcry > 0.0f)
        playerWarcryImage->SetFillAmount(upgradesController->timeWarcryActual / upgradesController->timeWarcry);
    if (upgradesController->timeWarcryActual <= 0.0f) upgradesController->FinishWarCry();
}

// One height for each of the wall models 0 to 3, so model 2 gives 2.0; a number outside that range
// gives 0.
float UIController::TowerIconHeight(int wallModel) {
    static constexpr float kHeights[4] = {1.5f, 1.7f, 2.0f, 2.5f};
    return wallModel >= 0 && wallModel < 4 ? kHeights[wallModel] : 0.0f;
}

void UIController::SetUpgradeButtonsDependingWallHeight(int wallModel) {
    const float height = TowerIconHeight(wallModel);
    for (const engine::Ref<engine::Transform>& icon : canvasTowerTransform) {
        if (!icon) continue;
        // Only the height is replaced; the icon keeps its place along the other two axes.
        engine::Vector3 at = icon->position();
        at.y = height;
        icon->SetPosition(at);
    }
}

void UIController::UpdatePowerButtons() {
    const WorldScreen screen = MainController::worldScreen;
    if (!IsBattleRunning(screen) || !mainController) return;
    const int levels[3] = {PlayerPrefsController::GeneralTechPowers_WarCry,
                           PlayerPrefsController::GeneralTechPowers_CatapultsShower,
                           PlayerPrefsController::GeneralTechPowers_ArchersShower};
    // Chooses between the buttons of canvasDefence and those of canvasAttack; the reload counters
    // are the same for both.
    const bool defence = IsOwnDefenceBattle(screen);
    for (int i = 0; i < 3; ++i) {
        // Unlearnt powers have hidden buttons, so there is nothing to refresh.
        if (levels[i] <= 0) continue;
        engine::Image* image = (defence ? buttonDefencePowersImage[i] : buttonAttackPowersImage[i]).get();
        engine::Button* button = (defence ? buttonDefencePowers[i] : buttonAttackPowers[i]).get();
        float full = mainController->timeReloadPower[i];
        float counter = mainController->timeReloadPowerCounter[i];
        // The counter climbs towards the full time: 6 of 24 fills a quarter and the button stays
        // refused, 24 of 24 fills it and frees it. With no reload time the bar is full and the
        // power is ready at once.
        if (image) image->SetFillAmount(full > 0 ? counter / full : 1.0f);
        FollowReadiness(button, image, counter >= full);
    }
}

std::string UIController::SpawnMeterLabel(float meter) {
    switch (static_cast<int>(meter / ConfigPrefsController::spawnTimeRequiredPerUnit)) {
        case 2:
            return "II";
        case 1:
            return "I";
        default:
            return "-";
    }
}

void UIController::UpdateSoldierSpawns() {
    const WorldScreen screen = MainController::worldScreen;
    if (!IsBattleRunning(screen)) return;
    const float meter = upgradesController->timeSpawn;
    // The meter goes in undivided, so it is itself the share of the bar that is filled.
    if (playerSpawnImage) playerSpawnImage->SetFillAmount(meter);
    if (playerSpawnText) playerSpawnText->SetText(SpawnMeterLabel(meter));
    // An invasion shows the meter too, but the soldier buttons belong to a defence only.
    if (!IsOwnDefenceBattle(screen)) return;
    // The same threshold as in CanSpawn; the two must change together, or buttons would look
    // pressable and do nothing.
    const bool ready = meter >= ConfigPrefsController::spawnTimeRequiredPerUnit;
    for (auto& b : buttonDefenceUnits)
        if (b) b->SetInteractable(ready);
}

bool UIController::CanSpawn() const {
    // Pressed in the frame after the meter was spent, or over a window that wants the screen idle.
    return upgradesController && !VictoriesUI::IsRequiredIdleScreen &&
           IsOwnDefenceBattle(MainController::worldScreen) &&
           upgradesController->timeSpawn >= ConfigPrefsController::spawnTimeRequiredPerUnit;
}

void UIController::SpawnDefence(int unitType) {
    // Tested here as well as in the melee handler, because the other three handlers call this
    // directly. A refused press makes no sound.
    if (!CanSpawn()) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    if (IsOwnDefence(MainController::worldScreen)) upgradesController->OrderGeneral();
    upgradesController->SpawnUnitRoman(false, 0, CohortStance::Defender, Faction::Roman,
                                       static_cast<UnitType>(unitType), 0, nullptr);
}

void UIController::ButtonPressSpawnDefenceMeelee() {
    // Comes before the tutorial code, so that a press which yields no soldier does not move the
    // tutorial on.
    if (!CanSpawn()) return;
    // Read once, before ActivateStep changes it, so both branches below judge the step at which
    // the button was pressed.
    const int step = TutorialIndex();
    if (step == 2 && tutorialController) {
        tutorialController->ActivateStep(3);
        // The hint waits 3.5 seconds after the press. ShowScrollHand has its own guard against
        // showing twice.
        Invoke("ShowScrollHand", 3.5f, [this] { ShowScrollHand(); });
    } else if (step == 6) {
        // The sword button has been found: its glow goes out, and the speed hint follows.
        if (tutorialController) tutorialController->ClearGlow();
        // Several presses during step 6 each queue a call, but ShowSpeedLabel lets only the first
        // one create the label.
        Invoke("ShowSpeedLabel", 5.0f, [this] { ShowSpeedLabel(); });
    }
    SpawnDefence(static_cast<int>(UnitType::Sword));
}

void UIController::ButtonPressSpawnDefenceSpear() {
    SpawnDefence(static_cast<int>(UnitType::Spear));
}

void UIController::ButtonPressSpawnDefenceArrow() {
    SpawnDefence(static_cast<int>(UnitType::Archer));
}

void UIController::ButtonPressSpawnDefenceCavalry() {
    SpawnDefence(static_cast<int>(UnitType::Mounted));
}

// Index 0 is the war cry, which takes effect at once; 1 and 2 need a target and open the aiming
// mode, which FinishedPowerShoot closes. While either kind of aim is open, further powers are
// refused, since both share warfareObject.
void UIController::ButtonPressPower(int powerIndex) {
    const WorldScreen screen = MainController::worldScreen;
    // The button may show the last frame's charge: the counter decides.
    if (powerIndex < 0 || powerIndex > 2 || !mainController || !IsBattleRunning(screen) ||
        VictoriesUI::IsRequiredIdleScreen || IsShootingPower || IsShootingCatapult)
        return;
    if (mainController->timeReloadPowerCounter[powerIndex] < mainController->timeReloadPower[powerIndex]) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    const bool defence = IsOwnDefence(screen);
    engine::Button* button = (defence ? buttonDefencePowers[powerIndex] : buttonAttackPowers[powerIndex]).get();
    engine::Image* image = (defence ? buttonDefencePowersImage[powerIndex] : buttonAttackPowersImage[powerIndex]).get();
    // Turns the button red right away instead of waiting for the next refresh, so that a second
    // tap is not invited.
    FollowReadiness(button, image, false);
    if (powerIndex == 0) {
        if (upgradesController) {
            upgradesController->OrderGeneral();
            upgradesController->OrderGeneralWarcry();
        }
        return;
    }
    // The battle's buttons are hidden while aiming, leaving the screen to the target picker.
    if (engine::GameObject* battle = BattleCanvas()) battle->SetActive(false);
    Show(warfareObject, true);
    IsShootingPower = true;
    // The war cry is never aimed, so aimed powers count from zero: button 1, the catapults,
    // becomes 0 and button 2, the archers, becomes 1.
    PowerIndex = powerIndex - 1;
}

// Ends the aim begun in ButtonPressPower. A cancelled aim orders no shot, yet the canvas and the
// flag are restored on both paths; leaving the flag set would block all later powers and
// catapults.
void UIController::FinishedPowerShoot(bool isCanceled, engine::Vector3 positionTarget) {
    if (!isCanceled && upgradesController) {
        if (IsOwnDefence(MainController::worldScreen)) upgradesController->OrderGeneral();
        upgradesController->ShootPower(positionTarget);
    }
    if (engine::GameObject* battle = BattleCanvas()) battle->SetActive(true);
    Show(warfareObject, false);
    IsShootingPower = false;
}

// Opens the aim for one of two catapult slots. Nothing is fired here: the shot comes from
// FinishedCatapultShoot once a target is given.
void UIController::ButtonPressShootCatapult(int catapultIndex) {
    if (catapultIndex < 0 || catapultIndex > 1 || !IsOwnDefenceBattle(MainController::worldScreen) ||
        VictoriesUI::IsRequiredIdleScreen || IsShootingPower || IsShootingCatapult)
        return;
    // The button may still show the state of the last refresh: the catapult must be there and loaded now.
    CatapultController* catapult = CatapultInSlot(catapultIndex);
    if (!catapult || catapult->TimeReloadCounter() < catapult->TimeReload()) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    const auto slot = static_cast<std::size_t>(catapultIndex);
    // The slot stays refused for the whole aim, because UpdateCatapultButtons passes over the one
    // being aimed.
    FollowReadiness(buttonDefenceCatapult[slot].get(), buttonCatapultImage[slot].get(), false);
    IsShootingCatapult = true;
    CatapultIndex = catapultIndex;
    Show(canvasDefence, false);
    Show(warfareObject, true);
}

void UIController::FinishedCatapultShoot(bool isCanceled, engine::Vector3 positionTarget) {
    // Unless cancelled, the catapult in slot CatapultIndex shoots its boulder at positionTarget.
    const auto& catapults = upgradesController ? upgradesController->catapultsController
                                               : std::vector<engine::Ref<CatapultController>>{};
    if (!isCanceled && upgradesController) upgradesController->OrderGeneral();
    // The slot is checked again, as the list of catapults may have changed between the press and
    // the choice of target.
    if (!isCanceled && CatapultIndex >= 0 && CatapultIndex < static_cast<int>(catapults.size()) &&
        catapults[static_cast<std::size_t>(CatapultIndex)])
        catapults[static_cast<std::size_t>(CatapultIndex)]->ShootBoulder(positionTarget);
    // The canvas returns only if the defence is still being fought. If the battle ended during the
    // aim, ChangeScreen has already put up another canvas, which this one must not cover.
    if (IsOwnDefenceBattle(MainController::worldScreen)) Show(canvasDefence, true);
    Show(warfareObject, false);
    IsShootingCatapult = false;
}

// Towers find their own targets, so this press fires at once with no aiming mode.
void UIController::ButtonPressShootTower() {
    const WorldScreen screen = MainController::worldScreen;
    UpgradesController* upgrades = upgradesController.get();
    // Re-checked at the press: the reload and a target may have changed since the button was refreshed.
    if (!upgrades || !IsOwnDefenceBattle(screen) || VictoriesUI::IsRequiredIdleScreen || !TowersReady(*upgrades))
        return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    FireTowers();
    FollowReadiness(buttonDefenceTower.get(), buttonTowerImage.get(), false);
}

void UIController::UpdateTowerButtons() {
    UpgradesController* upgrades = upgradesController.get();
    const WorldScreen screen = MainController::worldScreen;
    // The first slot alone decides whether the player has towers and so whether the button exists.
    const bool built = upgrades && !upgrades->towersController.empty() && upgrades->towersController[0];
    if (buttonDefenceTower) buttonDefenceTower->gameObject().SetActive(built);
    if (!built || !IsOwnDefenceBattle(screen)) return;
    if (buttonTowerImage)
        buttonTowerImage->SetFillAmount(upgrades->towerTimeReload > 0
                                            ? upgrades->towerTimeReloadCounter / upgrades->towerTimeReload
                                            : 1.0f);
    // Besides the reload, a target is needed, so a full bar with a red button means that no tower
    // has anything to shoot at.
    FollowReadiness(buttonDefenceTower.get(), buttonTowerImage.get(), TowersReady(*upgrades));
}

void UIController::UpdateCatapultButtons() {
    const bool defence = IsOwnDefenceBattle(MainController::worldScreen);
    for (int i = 0; i < 2; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        CatapultController* catapult = CatapultInSlot(i);
        // Visibility is settled before the test for a running defence, so a catapult's button
        // comes and goes with the catapult on other screens too.
        if (buttonDefenceCatapult[slot]) buttonDefenceCatapult[slot]->gameObject().SetActive(catapult != nullptr);
        if (!catapult || !defence) continue;
        const float full = catapult->TimeReload();
        const float counter = catapult->TimeReloadCounter();
        if (buttonCatapultImage[slot]) buttonCatapultImage[slot]->SetFillAmount(full > 0 ? counter / full : 1.0f);
        // While aiming, the catapult being aimed stays pressed.
        if (IsShootingCatapult && CatapultIndex == i) continue;
        FollowReadiness(buttonDefenceCatapult[slot].get(), buttonCatapultImage[slot].get(), counter >= full);
    }
}

// Gives null for a negative index, one past the end or an empty slot, so callers need a single
// test.
CatapultController* UIController::CatapultInSlot(int index) const {
    if (!upgradesController || index < 0) return nullptr;
    const auto& catapults = upgradesController->catapultsController;
    return index < static_cast<int>(catapults.size()) ? catapults[static_cast<std::size_t>(index)].get() : nullptr;
}

// All towers share one reload counter. After that a single tower with a target is enough, and
// empty slots are skipped.
bool UIController::TowersReady(const UpgradesController& upgrades) {
    if (upgrades.towerTimeReloadCounter < upgrades.towerTimeReload) return false;
    for (const engine::Ref<TowerController>& tower : upgrades.towersController)
        if (tower && tower->TargetObject()) return true;
    return false;
}

void UIController::ButtonPressSpeed() {
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    // The tutorial holds the speed at step 2: the click is heard but the choice stays. Otherwise
    // the choice is flipped and saved before UpdateSpeedButton reads it.
    if (TutorialIndex() != 2) {
        PlayerPrefsController::isFastForward = !PlayerPrefsController::isFastForward;
        PlayerPrefsController::SaveSpeedPrefs();
        UpdateSpeedButton();
    }
    if (tutorialSpeedLabel) engine::Destroy(tutorialSpeedLabel.get());
    // Emptied after the destroy so that RemoveTutorialLabels does not try to destroy the same
    // label again.
    tutorialSpeedLabel = {};
}

void UIController::ButtonPressPause() {
    if (VictoriesUI::IsRequiredIdleScreen || !pauseEnabled()) return;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickDefault);
    if (mainController) mainController->HideOffer();
    // A time scale of zero means that something already holds the game still, so no second window
    // is opened over it.
    if (engine::Time::timeScale() != 0.0f) engine::InstantiatePath(PAUSE_WINDOW_PATH);
    // Counted whether or not the window opened: the first, fourth, seventh ... press queue an advert.
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) {
        if (sdk->enterSettingCount % 3 == 0) CallAdsMgr::AddId(PAUSE_INTERSTITIAL_ID);
        ++sdk->enterSettingCount;
    }
}

// Steps at which losing focus must not open the pause window. Only CheckPauseBehaviour asks; a
// press on the pause button itself is not held back by it. Without a tutorial the step is -1 and
// pausing is allowed.
bool UIController::CheckTutorialStepPausable() const {
    const int step = TutorialIndex();
    return step != 7 && step != 8 && step != 12 && step != 13 && step != 16;
}

void UIController::CheckPauseBehaviour() {
    if (!CheckTutorialStepPausable()) return;
    if (!zandoltEngineAds) zandoltEngineAds = ZandoltInjector::the().InjectInstance<ZandoltEngineAds>();
    // An advert on screen can itself take the focus away from the game. Without this test,
    // returning from it would find the pause window open.
    if (zandoltEngineAds &&
        (zandoltEngineAds->GetVideoRewardStatus() == ZandoltEngineAds::VideoRewardStatus::PLAYING ||
         zandoltEngineAds->GetInterstitialStatus() == ZandoltEngineAds::InterstitialStatus::PLAYING))
        return;
    ButtonPressPause();
}

void UIController::ShowScrollHand() {
    // The flag stays set after the label is removed, so the hint appears at most once in this
    // controller's life.
    if (tutorialScrollLabelShown) return;
    tutorialScrollLabelShown = true;
    tutorialScrollLabel = engine::Ref<engine::GameObject>(engine::InstantiatePath(SCROLL_HINT_PATH));
}

void UIController::ShowSpeedLabel() {
    if (tutorialSpeedLabelShown) return;
    tutorialSpeedLabelShown = true;
    tutorialSpeedLabel = engine::Ref<engine::GameObject>(engine::InstantiatePath(SPEED_HINT_PATH));
}

void UIController::RemoveScrollHint() {
    if (tutorialScrollLabel) engine::Destroy(tutorialScrollLabel.get());
    tutorialScrollLabel = {};
}

void UIController::RemoveTutorialLabels() {
    RemoveScrollHint();
    if (tutorialSpeedLabel) engine::Destroy(tutorialSpeedLabel.get());
    tutorialSpeedLabel = {};
}

// The mini cards appear on every screen, but only a colony's defence and an invasion have a start
// button to slide in; elsewhere start remains null and the method ends there.
void UIController::ShowLevelUI() {
    if (panelCardUI) panelCardUI->ShowMiniCards(PanelCardUI::kShowDuration, engine::Ease::OutSine);
    const WorldScreen screen = MainController::worldScreen;
    engine::RectTransform* start = nullptr;
    if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted)
        start = transformButtonStartDefence.get();
    else if (screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted)
        start = transformButtonStartInvasion.get();
    if (!start) return;
    if (auto* slide = start->gameObject().GetComponent<TweenUITransforms>()) slide->TweenFromTo();
}

// A colony is defended with the ammunition listed in EnemyPrefsController, the home camp with the
// player's own. An invasion has no catapult buttons, so nothing is painted.
void UIController::UpdateCatapultsImage() {
    const WorldScreen screen = MainController::worldScreen;
    std::span<const CatapultAmmoType> ammo;
    if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted)
        ammo = EnemyPrefsController::CatapultAmmo;
    else if (screen == WorldScreen::Upgrade || screen == WorldScreen::UpgradeStarted)
        ammo = PlayerPrefsController::CatapultAmmo;
    else
        return;
    // Bounded by both lists, as there may be fewer ammunition entries than buttons.
    for (std::size_t i = 0; i < buttonDefenceCatapult.size() && i < ammo.size(); ++i) {
        engine::Button* button = buttonDefenceCatapult[i].get();
        engine::Image* face = button ? button->GetComponent<engine::Image>() : nullptr;
        // Tint 0 stands for Big and tint 1 for every other kind of ammunition.
        if (face) face->SetColor(spriteCatapultAmmoButton[ammo[i] != CatapultAmmoType::Big ? 1 : 0]);
    }
}

void UIController::ButtonPressNextWave() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (sdk) {
        // Reset before the screen test, so it happens even when the press goes on to be ignored.
        sdk->isAmutWin = false;
        sdk->modeId = 0;
    }
    if (MainController::worldScreen != WorldScreen::Upgrade || !mainController) return;
    engine::Log::Info("PlayerPrefsController.playerWave>>>>>>>>>>>>>>" +
                      std::to_string(PlayerPrefsController::playerWave()));
    mainController->StartWave(WorldScreen::Upgrade);
    // The tavern keeps to the camp between waves: its sign goes while the wave runs.
    if (!upgradesController) upgradesController = engine::Ref<UpgradesController>(GetComponent<UpgradesController>());
    if (upgradesController) upgradesController->TrySetTavern();
    if (auto music = ZandoltInjector::the().InjectInstance<MusicController>())
        music->ChangeTrack(MusicController::WAVE_INDEX);
    // Comes after StartWave, because the speed and its icon depend on whether a battle is running.
    UpdateSpeedButton();
}

// This and the four methods below only pass the call to the UICampPanel on the same game object,
// so other classes can keep calling this controller. Without a panel they do nothing.
void UIController::UpdateUIUpgrade() {
    if (auto* camp = GetComponent<UICampPanel>()) camp->UpdateUIUpgrade();
}

void UIController::UpdateExclamationUnits() {
    if (auto* camp = GetComponent<UICampPanel>()) camp->UpdateExclamationUnits();
}

void UIController::UpdateExclamationGeneral() {
    if (auto* camp = GetComponent<UICampPanel>()) camp->UpdateExclamationGeneral();
}

void UIController::UpdateHeroeIcons() {
    if (auto* camp = GetComponent<UICampPanel>()) camp->UpdateHeroeIcons();
}

void UIController::BackFromUpgradeWindow() {
    if (auto* camp = GetComponent<UICampPanel>()) camp->BackFromUpgradeWindow();
}

}  // namespace game
