/*
 * Runs the store window: it shows one tab's panel at a time and carries out the purchases paid
 * with gems. Open creates the window and calls Initialize, which picks the tab and has UpdatePanel
 * build its content. A tab change or a refresh destroys the current panel and makes a new one, so
 * panels read the player's data afresh. The buy methods share one path: check the request, take
 * the gems and give the goods, save, then update the displays and send analytics. While
 * UIStoreHeroes::IsUnlockingTutorial is set, the window offers just the heroes tab and no way to
 * close it.
 */
#include "game/campaign/cards/UIStoreMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/ServiceLinks.h"
#include "game/art/CampaignIcons.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/UIStoreChests.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMercenaries.h"
#include "game/campaign/economy/UIStoreIAPs.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/upgrades/AnimationUnlockCharacter.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
using Config = ConfigPrefsController;
using WindowPanel = UIStoreMenu::WindowPanel;

// These three arrays are indexed by the value of WindowPanel, so their order must follow that
// enum: gem packs, chests, heroes, mercenaries.
constexpr std::array<const char*, 4> kTabTerms{"STORE/tab_iap", "STORE/tab_chest", "STORE/tab_hero",
                                               "STORE/tab_mercenary"};
constexpr std::array<const char*, 4> kTitles{"STORE/title_iap", "STORE/title_chest", "STORE/title_hero",
                                             "STORE/title_mercenary"};
constexpr std::array<const char*, 4> kSubtitles{"STORE/subtitle_iap", "STORE/subtitle_chest",
                                                "STORE/subtitle_hero", "STORE/subtitle_mercenary"};
// Names sent to analytics, indexed by heroType and not by hero index. Position 0 is "None", which
// puts the first real hero at 1.
constexpr std::array<const char*, 8> kHeroNames{
    "None", "RomanCommander", "Gladiator", "Arcani", "BarbarianCommander", "Gladiatrix", "Vesta", "Ripper"};
constexpr engine::Color kGlow = engine::Color::FromBytes(255, 226, 120);

void BuildStore(engine::GameObject& root) {
    UIWindowKit::WindowCanvas(root);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {1180, 660});
    auto* store = root.AddComponent<UIStoreMenu>();
    store->configHeroesData = engine::Resources::LoadAsset<ConfigHeroesData>(ConfigHeroesData::ASSET_PATH);
    store->textTitle = &UIWindowKit::Title(panel.gameObject());
    // Created before the subtitle, which lies in the same place, so the text is drawn over the
    // glow.
    engine::Image& glow = engine::UiFactory::CreateImage(panel.gameObject(), "ImageGlowSubtitle", kGlow);
    glow.rectTransform().Place({0.5f, 1}, {90, -90}, {720, 40});
    glow.SetRaycastTarget(false);
    store->imageGlowSubtitle = &glow;
    engine::Text& subtitle = UIWindowKit::Body(panel.gameObject(), "TextSubtitle", {0, 0}, {0, 0});
    subtitle.rectTransform().Place({0.5f, 1}, {90, -90}, {760, 40});
    subtitle.SetFontSize(22);
    store->textSubtitle = &subtitle;
    engine::Image& gem = engine::UiFactory::CreateImage(panel.gameObject(), "IconCrystals", engine::Color::white(),
                                                   art::GemTexture());
    gem.rectTransform().Place({0, 1}, {50, -40}, {34, 34});
    engine::Text& crystals = UIWindowKit::Body(panel.gameObject(), "TextCrystals", {0, 0}, {0, 0});
    crystals.rectTransform().Place({0, 1}, {100, -37}, {180, 40});
    crystals.SetAlignment(engine::TextAnchor::MiddleLeft);
    crystals.SetBold(true);
    store->textCrystals = &crystals;
    // The buttons stand at y = -190, -280, -370 and -460. A step of 90 with a height of 72 leaves
    // a gap of 18 between them.
    for (int tab = 0; tab < 4; ++tab) {
        engine::Button& button = UIWindowKit::LabelledButton(
            panel.gameObject(), "ButtonPanel" + std::to_string(tab), kTabTerms[static_cast<size_t>(tab)],
            {0, 1}, {40, -190.0f - 90.0f * static_cast<float>(tab)}, {200, 72}, UIWindowKit::kButtonQuiet);
        // The tab number is captured by value, so each button keeps its own. The Ref is tested at
        // the click, because a plain pointer could outlive the store.
        button.onClick.AddListener(engine::Callback<>::Lambda(
            [s = engine::Ref<UIStoreMenu>(store), tab] {
                if (UIStoreMenu* m = s.get()) m->ButtonPanel(tab);
            },
            store));
        store->buttonPanel[static_cast<size_t>(tab)] = &button;
    }
    // Parent of whichever tab panel is open. It stays empty until UpdatePanel fills it.
    engine::RectTransform& bin = engine::UiFactory::CreateRect(panel.gameObject(), "PanelsBin");
    bin.Place({0.5f, 0.5f}, {110, -50}, {880, 500});
    store->transformPanelsBin = &bin;
    engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {1, 1}, {-90, -40}, {140, 50});
    close.onClick.AddListener(engine::Callback<>::Bind(store, &UIStoreMenu::ButtonClose));
    store->buttonClose = &close;
}

// A stand-in for the gem packs while their panel is not in the game.
engine::GameObject* GemPacksPlaceholder(engine::RectTransform& bin) {
    engine::RectTransform& rect = engine::UiFactory::CreateRect(bin.gameObject(), "PanelIAPs");
    rect.Stretch();
    UIWindowKit::Body(rect.gameObject(), "TextPlaceholder", {40, 40}, {40, 40}, "STORE/iap_soon");
    // The caller keeps this object in panelIAP, so DestroyPanels removes it like a real panel.
    return &rect.gameObject();
}

// A tab's panel from its template, under the bin at scale 1 and (0, 0); `slot` keeps its object.
template <class P>
engine::Ref<P> MakePanel(const char* path, engine::RectTransform* bin,
                         engine::Ref<engine::GameObject>& slot) {
    engine::GameObject* object = engine::InstantiatePath(path);
    // Written before the null check, so a failed creation leaves the slot null rather than
    // pointing at an earlier panel.
    slot = object;
    if (!object) return {};
    // The panel is attached first, and then scale and position are set, so that both count
    // relative to the bin.
    if (bin) object->transform().SetParent(&bin->transform(), false);
    object->transform().SetLocalScale({1, 1, 1});
    engine::RectTransform::Of(*object).SetAnchoredPosition({0, 0});
    // Null when the template lacks the component. The callers test for that before they call
    // Initialize.
    return engine::Ref<P>(object->GetComponent<P>());
}

}  // namespace

void UIStoreMenu::PulseImage(engine::Image& image, engine::Color from, engine::Color to, float duration,
                             engine::Ease ease) {
    // The tween reads its starting colour from the image, so `from` has to be in place before it
    // is created.
    image.SetColor(from);
    engine::Ref<engine::Image> g(&image);
    // The tween has no end and may outlive the image, so both functions test the Ref. The image's
    // game object is the tween's target, and callers must pass that same object to Tweens::Kill to
    // stop it. With Yoyo the duration covers one direction: 0.5 seconds means a full pulse each
    // second.
    engine::Tweens::ColorTo([g] { return g ? g->color() : engine::Color::clear(); },
                            [g](engine::Color c) {
                                if (g) g->SetColor(c);
                            },
                            to, duration, engine::Ref<engine::Object>(&image.gameObject()))
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetEase(ease)
        ->SetUpdate(true);
}

void UIStoreMenu::RegisterTemplates() {
    engine::Resources::RegisterTemplate(STORE_PATH, BuildStore);
}

engine::Ref<UIStoreMenu> UIStoreMenu::Open(int tabIndex, engine::Ref<SfxUIController> sfx,
                                           engine::Ref<CardsController> cards) {
    engine::Ref<UIStoreMenu> store = InstantiateWindow<UIStoreMenu>(STORE_PATH, "UIStoreMenu");
    // Initialize runs before the store is returned, so the caller receives a window whose tab is
    // already built. If creation failed, the empty Ref goes back unchanged.
    if (store) store->Initialize(tabIndex, sfx, cards);
    return store;
}

void UIStoreMenu::Awake() {
    ZandoltInjector::the().SetObject<UIStoreMenu>(engine::Ref<UIStoreMenu>(this));
}

void UIStoreMenu::OnDestroy() {
    // A newer store may have taken the entry in the meantime. Removing without this test would
    // drop that one from the locator while it is still open.
    if (ZandoltInjector::the().InjectInstance<UIStoreMenu>().get() == this)
        ZandoltInjector::the().RemoveObject<UIStoreMenu>(false);
}

void UIStoreMenu::FindCollaborators() {
    // The lookup happens once per store, and Start, UpdatePanel and UpdateGemsUI each request it
    // because Initialize can run before Start. A collaborator that is not registered at that
    // moment stays null for this window, so each use tests for null.
    if (collaboratorsFound_) return;
    collaboratorsFound_ = true;
    auto& injector = ZandoltInjector::the();
    mainController = injector.InjectInstance<MainController>();
    // UpgradesController is taken from the main controller's own object, so it stays null when
    // there is no main controller.
    if (MainController* main = mainController.get())
        upgradesController = main->GetComponent<UpgradesController>();
    uiController = injector.InjectInstance<UIController>();
    uiMapController = injector.InjectInstance<UIMapController>();
    FindServices();
}

void UIStoreMenu::Initialize(int tabIndex, engine::Ref<SfxUIController> sfx, engine::Ref<CardsController>) {
    sfxUIController = sfx;
    // A number outside 0 to 3 opens the gem packs: 2 gives the heroes, while -1 or 7 gives
    // Crystals. UpdatePanel relies on this range when it indexes the title arrays.
    panelSelected =
        tabIndex >= 0 && tabIndex <= 3 ? static_cast<WindowPanel>(tabIndex) : WindowPanel::Crystals;
    UpdatePanel();
}

void UIStoreMenu::Start() {
    FindCollaborators();
    OpenLayer(false);
}

void UIStoreMenu::PlaySound(int sound) const {
    // Without a sound controller the store works silently.
    if (SfxUIController* sfx = sfxUIController.get()) sfx->PlaySound(static_cast<SfxUI>(sound));
}

void UIStoreMenu::SetGlow(bool on) {
    engine::Image* glow = imageGlowSubtitle.get();
    if (!glow) return;
    // Stops the old pulse first, as UpdatePanel comes through here on each refresh and the tweens
    // would otherwise pile up on one image.
    engine::Tweens::Kill(engine::Ref<engine::Object>(&glow->gameObject()));
    glow->SetEnabled(on);
    if (on) PulseImage(*glow, {1, 1, 1, 1}, {1, 1, 1, 0.5f}, 0.5f, engine::Ease::OutSine);
}

void UIStoreMenu::DestroyPanels() {
    for (engine::Ref<engine::GameObject>* panel : {&panelIAP, &panelChest, &panelHeroes, &panelMercenaries}) {
        // The loop covers all four tabs, so it need not know which one is open; empty entries are
        // skipped.
        if (engine::GameObject* object = panel->get()) engine::Destroy(object);
        *panel = {};
    }
    // The component Refs are cleared with their objects, so that nothing in the store refers to a
    // panel on its way out.
    uiStoreIAPs = {};
    uiStoreChests = {};
    uiStoreHeroes = {};
    uiStoreMercenaries = {};
}

void UIStoreMenu::UpdatePanel() {
    // Needed here because Open reaches this method through Initialize, possibly before Start has
    // run.
    FindCollaborators();
    const auto selected = static_cast<size_t>(panelSelected);
    // The open tab's button is disabled and the other three are enabled, which also marks where
    // the player is.
    for (size_t tab = 0; tab < buttonPanel.size(); ++tab)
        if (engine::Button* b = buttonPanel[tab].get()) b->SetInteractable(tab != selected);
    if (textTitle) textTitle->SetText(engine::Translations::Get(kTitles[selected]));
    if (textSubtitle) textSubtitle->SetText(engine::Translations::Get(kSubtitles[selected]));
    SetGlow(panelSelected == WindowPanel::Crystals);
    if (textCrystals) textCrystals->SetText(engine::FormatNumber(Player::playerGems(), NUMBER_FORMAT));
    // Must come before the switch. A new panel would otherwise join the old one in the bin, and
    // the Ref to the old one would be overwritten.
    DestroyPanels();
    engine::RectTransform* bin = transformPanelsBin.get();
    engine::Ref<UIStoreMenu> self(this);
    switch (panelSelected) {
        case WindowPanel::Crystals:
            // The gem packs are the one tab whose template may be absent, in which case a text
            // takes its place.
            if (engine::Resources::HasTemplate(PANEL_IAPS_PATH)) {
                uiStoreIAPs = MakePanel<UIStoreIAPs>(PANEL_IAPS_PATH, bin, panelIAP);
                if (UIStoreIAPs* iaps = uiStoreIAPs.get()) iaps->Initialize(sfxUIController);
            } else if (bin) {
                panelIAP = GemPacksPlaceholder(*bin);
            }
            break;
        case WindowPanel::Chests:
            // If the panel cannot be made, the tab stays empty and the rest of the window still
            // works. The panel receives a Ref to this store, through which it can ask for other
            // tabs and purchases.
            uiStoreChests = MakePanel<UIStoreChests>(PANEL_CHESTS_PATH, bin, panelChest);
            if (UIStoreChests* chests = uiStoreChests.get()) chests->Initialize(self, sfxUIController);
            break;
        case WindowPanel::Heroes:
            uiStoreHeroes = MakePanel<UIStoreHeroes>(PANEL_HEROES_PATH, bin, panelHeroes);
            if (UIStoreHeroes* heroes = uiStoreHeroes.get()) heroes->Initialize(self, sfxUIController);
            break;
        case WindowPanel::Mercenaries:
            uiStoreMercenaries = MakePanel<UIStoreMercenaries>(PANEL_MERCENARIES_PATH, bin, panelMercenaries);
            if (UIStoreMercenaries* mercenaries = uiStoreMercenaries.get())
                mercenaries->Initialize(self, sfxUIController);
            break;
    }
    // Read after the panel is built, so the buttons follow the tutorial flag as it stands now.
    const bool tutorial = UIStoreHeroes::IsUnlockingTutorial;
    const bool heroTwoOwned = Player::heroeLvl[UIStoreHeroes::kTutorialHero] > 0;
    for (size_t tab = 0; tab < buttonPanel.size(); ++tab) {
        engine::Button* b = buttonPanel[tab].get();
        if (!b) continue;
        const bool heroes = tab == static_cast<size_t>(WindowPanel::Heroes);
        // In the tutorial just the heroes tab is visible. Outside it the other three are visible,
        // and the heroes tab joins them once hero 2 has a level above 0.
        b->gameObject().SetActive(tutorial ? heroes : (!heroes || heroTwoOwned));
    }
    if (engine::Button* close = buttonClose.get()) close->gameObject().SetActive(!tutorial);
}

void UIStoreMenu::ButtonPanel(int tabIndex) {
    // A request for the tab already open does nothing: no sound and no rebuild.
    if (tabIndex < 0 || tabIndex > 3 || tabIndex == static_cast<int>(panelSelected)) return;
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    panelSelected = static_cast<WindowPanel>(tabIndex);
    UpdatePanel();
    // Comes after UpdatePanel, since the old panel must have been given up before its assets can
    // count as unused.
    engine::SceneManager::UnloadUnusedAssets();
}

void UIStoreMenu::ButtonClose() {
    // A second click or back key after the window has closed would otherwise close the layer and
    // show the offer again.
    if (closed()) return;
    PlaySound(static_cast<int>(SfxUI::ClickClose));
    // The layer is closed before the offer is shown, so the offer does not open on top of a store
    // that still holds its layer.
    CloseOwnLayer(false);
    if (MainController* main = mainController.get()) main->ShowOffer();
    engine::Destroy(&gameObject());
}

void UIStoreMenu::OnBackKey() {
    // The back key follows the same rule as the close button, which UpdatePanel hides during the
    // tutorial.
    if (!UIStoreHeroes::IsUnlockingTutorial) ButtonClose();
}

void UIStoreMenu::BuyChest(int chestIndex) {
    if (chestIndex < 0 || chestIndex >= static_cast<int>(Config::storePriceChest.size())) return;
    const int price = Config::storePriceChest[static_cast<size_t>(chestIndex)];
    // Having exactly the price is enough: 200 gems buy a chest for 200 and leave 0.
    if (Player::playerGems() < price) {
        engine::Log::Warning("UIStoreMenu: chest " + std::to_string(chestIndex) + " refused, too few gems");
        // Leads the player to the gem packs. This replaces the chests panel, so Refs to it are
        // empty afterwards.
        ButtonPanel(static_cast<int>(WindowPanel::Crystals));
        return;
    }
    // Fetched before anything is charged, because without the deck's controller the cards could
    // not be granted and the gems would be lost.
    engine::Ref<CardsController> cards = ZandoltInjector::the().InjectInstance<CardsController>();
    if (!cards) {
        engine::Log::Error("UIStoreMenu: no CardsController; the chest is not sold");
        return;
    }
    // Chest index and grade share their order: 0 bronze, 1 silver, 2 gold, as in the names sent to
    // analytics below.
    const auto grade = static_cast<ChestGrade>(chestIndex);
    // The cards go into the deck with the charge, in one checkpoint: a chest once paid is never lost,
    // whenever the game stops during its opening.
    const std::array<CardBase, 2> drawn = ChestController::GrantChestCards(*cards, grade);
    Player::playerGems(Player::playerGems() - price);
    Player::SaveCards();
    // Receives the two cards drawn above instead of drawing again, so what is opened matches what
    // is in the deck.
    ChestController::OpenChest(grade, drawn);
    // The chests panel is not rebuilt after a sale; the gem count is what needs refreshing.
    UpdateGemsUI();
    static constexpr std::array<const char*, 3> kChestNames{"Bronze", "Silver", "Gold"};
    ServiceLinks::SendCustomAnalitic(
        "buyChest", {"currentWave", "chestName"},
        {std::to_string(Player::playerWave()), kChestNames[static_cast<size_t>(chestIndex)]});
    AnaliticConstants::SendSpendHardAnalitic("Buy Chests", price);
}

void UIStoreMenu::BuyHero(int heroIndex) {
    if (heroIndex < 0 || heroIndex >= static_cast<int>(Config::storePriceHero.size())) return;
    const auto h = static_cast<size_t>(heroIndex);
    const int price = Config::storePriceHero[h];
    // Ownership is tested as well as gems, so confirming twice cannot charge twice: the first
    // purchase sets the level to 1 and the second one stops here.
    if (Player::heroeLvl[h] > 0 || Player::playerGems() < price) {
        engine::Log::Warning("UIStoreMenu: hero " + std::to_string(heroIndex) +
                             " refused, owned or too few gems");
        // Unlike a chest, a refused hero does not lead to the gem packs. The current tab is
        // rebuilt, so it shows the true ownership.
        UpdatePanel();
        return;
    }
    // The charge and the new level are both set before the save. A save between them could store
    // the payment without the hero.
    Player::playerGems(Player::playerGems() - price);
    Player::heroeLvl[h] = 1;
    Player::SaveJustCharacters();
    // The unlock animation is optional. The hero is already owned and saved here, so a missing
    // template or component costs the player nothing.
    if (engine::Resources::HasTemplate(UNLOCK_HERO_PATH)) {
        if (engine::GameObject* unlock = engine::InstantiatePath(UNLOCK_HERO_PATH))
            if (auto* animation = unlock->GetComponent<AnimationUnlockCharacter>())
                animation->Initialize(heroIndex);
    }
    // Has to follow the level change: the rebuilt panel then shows the hero as owned, and buying
    // hero 2 makes the heroes tab visible outside the tutorial.
    UpdatePanel();
    UpdateGemsUI();
    const WorldScreen screen = MainController::worldScreen;
    // Hero slots and icons are refreshed in the main scene's Upgrade and Defend screens. From
    // elsewhere, such as the map, the purchase skips this step.
    if (engine::SceneManager::GetActiveScene().name == "MainScene" &&
        (screen == WorldScreen::Upgrade || screen == WorldScreen::Defend)) {
        if (UpgradesController* upgrades = upgradesController.get()) upgrades->SetHeroes();
        if (UIController* display = uiController.get()) display->UpdateHeroeIcons();
    }
    if (UIMapController* map = uiMapController.get()) map->UpdateNotifications();
    std::string heroName;
    // The name goes through heroType because kHeroNames is not ordered by hero index. If the
    // config, the entry or a matching name is missing, the event is still sent with an empty name.
    if (configHeroesData && h < configHeroesData->heroes.size() && configHeroesData->heroes[h]) {
        const auto type = static_cast<size_t>(configHeroesData->heroes[h]->heroType);
        if (type < kHeroNames.size()) heroName = kHeroNames[type];
    }
    ServiceLinks::SendCustomAnalitic("purchaseHero", {"currentWave", "heroName"},
                                     {std::to_string(Player::playerWave()), heroName});
    AnaliticConstants::SendSpendHardAnalitic("Buy Hero", price);
}

void UIStoreMenu::BuyMercenary(int mercenaryIndex) {
    if (mercenaryIndex < 0 || mercenaryIndex >= static_cast<int>(Config::storePriceMercenary.size())) return;
    const auto m = static_cast<size_t>(mercenaryIndex);
    const int price = Config::storePriceMercenary[m];
    // Besides ownership and gems, a mercenary has a requirement of its own. It is tested here
    // again, so a window opened from an outdated panel cannot get round it.
    if (Player::UnitsTechMercenary[m] || Player::playerGems() < price ||
        !UIStoreMercenaries::RequirementMet(mercenaryIndex)) {
        engine::Log::Warning("UIStoreMenu: mercenary " + std::to_string(mercenaryIndex) +
                             " refused, owned, locked or too few gems");
        UpdatePanel();
        return;
    }
    // Gems and ownership change together ahead of the save, as in BuyHero. A mercenary has no
    // level here, just an owned flag.
    Player::playerGems(Player::playerGems() - price);
    Player::UnitsTechMercenary[m] = true;
    Player::SaveJustCharacters();
    // Played if its template exists; the purchase is complete by now and does not depend on it.
    if (engine::Resources::HasTemplate(UNLOCK_MERCENARY_PATH)) {
        if (engine::GameObject* unlock = engine::InstantiatePath(UNLOCK_MERCENARY_PATH))
            if (auto* animation = unlock->GetComponent<AnimationUnlockCharacter>())
                animation->Initialize(mercenaryIndex);
    }
    // Rebuilds the tab after the flag is set, so that the mercenary no longer appears for sale.
    UpdatePanel();
    UpdateGemsUI();
    // Null when the store was opened away from the map, and then there are no notifications to
    // refresh.
    if (UIMapController* map = uiMapController.get()) map->UpdateNotifications();
    ServiceLinks::SendCustomAnalitic(
        "hireMercenary", {"currentWave", "mercenaryName"},
        {std::to_string(Player::playerWave()), AnaliticConstants::analiticMercenaryNames[m]});
    AnaliticConstants::SendSpendHardAnalitic("Buy Mercenary", price);
}

void UIStoreMenu::UpdateGemsUI() {
    FindCollaborators();
    if (textCrystals) textCrystals->SetText(engine::FormatNumber(Player::playerGems(), NUMBER_FORMAT));
    // One display is updated, and UIController comes first; the map's is used when there is none.
    // With neither, just the store's own count changes.
    if (UIController* display = uiController.get()) {
        display->UpdateUIGems();
    } else if (UIMapController* map = uiMapController.get()) {
        map->UpdateUIGems(false);
    }
}

}  // namespace game
