#include "game/battle/UICampPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/UIBankIcon.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

using Player = PlayerPrefsController;
constexpr const char* kNumberFormat = "###,###,##0";
constexpr const char* kMaxTerm = "NORMAL/max_big";

// What tells the four upgrades apart: where the level is kept, how it reads its price and its text,
// and the row's own texts.
struct UpgradeRow {
    int* level;
    int priceOffset;  // the next price is at level + priceOffset
    int textOffset;   // the level text shows level + textOffset
    int wallRequired; // the row is shown from this wall level on
    const char* spendItem;
    const char* nameTerm;
    const char* name;
};

const UpgradeRow& Row(int upgrade) {
    static const std::array<UpgradeRow, UICampPanel::kUpgrades> rows{{
        {&Player::WallLvl, 0, 1, 0, "Upgrade Walls", "CAMP/wall", "Wall"},
        {&Player::ArchersLvl, 0, 0, 0, "Upgrade Archers", "CAMP/archers", "Archers"},
        {&Player::TowerLvl, -1, 0, 3, "Upgrade Towers", "CAMP/towers", "Towers"},
        {&Player::CatapultLvl, -1, 0, 21, "Upgrade Catapults", "CAMP/catapults", "Catapults"},
    }};
    return rows[static_cast<std::size_t>(upgrade)];
}

std::string Formatted(int value) {
    return engine::FormatNumber(static_cast<float>(value), kNumberFormat);
}

void SetActive(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

}  // namespace

// ---- The rows' data ----

const std::vector<int>& UICampPanel::Prices(int upgrade) {
    switch (upgrade) {
        case Wall: return BalancePrefsController::price_Walls;
        case Archers: return BalancePrefsController::price_Archers;
        case Towers: return BalancePrefsController::price_Towers;
        default: return BalancePrefsController::price_Catapults;
    }
}

int UICampPanel::PriceIndex(int upgrade) {
    const UpgradeRow& row = Row(upgrade);
    const int index = *row.level + row.priceOffset;
    return index < 0 ? -1 : index;
}

bool UICampPanel::AtMaximum(int upgrade) {
    return PriceIndex(upgrade) >= static_cast<int>(Prices(upgrade).size());
}

int UICampPanel::Price(int upgrade) {
    const int index = PriceIndex(upgrade);
    if (index < 0 || AtMaximum(upgrade)) return 0;
    return Prices(upgrade)[static_cast<std::size_t>(index)];
}

bool UICampPanel::TutorialFinished() {
    return engine::PlayerPrefs::GetInt(FINISH_TUTORIAL_KEY, 0) == 1;
}

// ---- Life cycle ----

void UICampPanel::Awake() {
    upgradesController_ = GetComponent<UpgradesController>();
    tutorialController_ = GetComponent<TutorialController>();
}

void UICampPanel::Start() {
    mainController_ = ZandoltInjector::the().InjectInstance<MainController>();
    sfxUiController_ = ZandoltInjector::the().InjectInstance<SfxUIController>();
    if (!display_) display_ = GetComponent<UIController>();
    UpdateUIUpgrade();
}

void UICampPanel::Update() {
    if (timeToEnableButtons > 0.0f) timeToEnableButtons -= engine::Time::deltaTime();
}

void UICampPanel::LateUpdate() {
    // The rows and the camp's buttons belong to the camp between waves.
    const bool camp = MainController::worldScreen == WorldScreen::Upgrade;
    if (engine::GameObject* panel = panelUpgrade.get(); panel && panel->activeSelf() != camp) {
        panel->SetActive(camp);
        if (camp) UpdateUIUpgrade();
    }
}

void UICampPanel::OnDestroy() {}

// ---- The refresh ----

void UICampPanel::UpdateUIUpgrade() {
    const WorldScreen screen = MainController::worldScreen;
    if (screen == WorldScreen::Upgrade) {
        for (int upgrade = 0; upgrade < kUpgrades; ++upgrade) {
            if (engine::Text* text = upgradeTextLvl[static_cast<std::size_t>(upgrade)].get())
                text->SetText(Formatted(*Row(upgrade).level + Row(upgrade).textOffset));
        }
        UpdateRow(Wall);
        UpdateRow(Archers);
    }
    const std::array<engine::Ref<engine::GameObject>, 2> subCanvases{subCanvasTowers, subCanvasCatapults};
    for (int i = 0; i < 2; ++i) {
        const int upgrade = Towers + i;
        engine::GameObject* row = subCanvases[static_cast<std::size_t>(i)].get();
        const bool shown = Player::WallLvl >= Row(upgrade).wallRequired;
        if (row && row->activeSelf() != shown) row->SetActive(shown);
        if (shown) UpdateRow(upgrade);
    }
}

void UICampPanel::UpdateRow(int upgrade) {
    const auto slot = static_cast<std::size_t>(upgrade);
    const engine::Ref<engine::Button>& coin = upgradeButtons[slot];
    const engine::Ref<engine::Button>& video = upgradeButtonsAds[slot];
    engine::Text* priceText = upgradeTextPrice[slot].get();
    const bool atMaximum = AtMaximum(upgrade);
    const bool priced = PriceIndex(upgrade) >= 0;
    const int price = Price(upgrade);
    const bool affordable = priced && !atMaximum && Player::playerMoney() >= static_cast<float>(price);

    bool interactable = affordable;
    // The tutorial's step 15 asks for the wall first.
    if (upgrade == Archers && TutorialStep() == 15 && Player::WallLvl <= 4) interactable = false;
    // Towers and catapults also need their first slot built; the slots come with the camp builder.
    if (coin) coin->SetInteractable(interactable);

    if (atMaximum) {
        if (priceText) priceText->SetText(engine::Translations::Get(kMaxTerm));
        SetActive(video, false);
        SetActive(coin, true);
        return;
    }
    // Always the current level's price: an unaffordable price is still the one to save up for.
    if (priceText) priceText->SetText(priced ? Formatted(price) : std::string());
    if (affordable || !TutorialFinished()) {
        SetActive(coin, true);
        SetActive(video, false);
    } else {
        SetActive(coin, false);
        SetActive(video, priced);
    }
}

// ---- Buying ----

bool UICampPanel::BuyWithCoins(int upgrade) {
    if (VictoriesUI::IsRequiredIdleScreen) return false;
    // The button may be stale (the coins spent elsewhere since the last refresh): check again, so
    // that the coins never go below 0 and no price is read past the table.
    const int price = Price(upgrade);
    if (PriceIndex(upgrade) < 0 || AtMaximum(upgrade) || Player::playerMoney() < static_cast<float>(price)) {
        engine::Log::Warning(std::string("UICampPanel: ") + Row(upgrade).name +
                             " upgrade refused: not affordable or at its maximum");
        UpdateUIUpgrade();
        return false;
    }
    PlaySound(static_cast<int>(SfxUI::ClickBuy));
    Player::playerMoney(Player::playerMoney() - static_cast<float>(price));
    GrantUpgrade(upgrade, price);
    TutorialAfterPurchase(upgrade);
    return true;
}

void UICampPanel::BuyWithVideo(int upgrade) {
    // The reward would be refused while the strip waits: no video is watched for nothing.
    if (VictoriesUI::IsRequiredIdleScreen) return;
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("UICampPanel: no publisher bridge for the upgrade video");
        return;
    }
    engine::Ref<UICampPanel> self(this);
    sdk->UniversalAds(VIDEO_PLACEMENT, VyrelCallSDK::Action::Lambda(
                                           [self, upgrade] {
                                               UICampPanel* panel = self.get();
                                               if (!panel || VictoriesUI::IsRequiredIdleScreen) return;
                                               if (panel->PriceIndex(upgrade) < 0 || AtMaximum(upgrade)) {
                                                   engine::Log::Warning(
                                                       "UICampPanel: video upgrade at its maximum, nothing given");
                                                   return;
                                               }
                                               panel->PlaySound(static_cast<int>(SfxUI::ClickBuy));
                                               panel->GrantUpgrade(upgrade, Price(upgrade));
                                           },
                                           this));
}

void UICampPanel::GrantUpgrade(int upgrade, int price) {
    ++*Row(upgrade).level;
    if (upgradesController_) upgradesController_->SetInitialStructure(false);
    UpdateUIUpgrade();
    AnaliticConstants::SendSpendSoftAnalitic(Row(upgrade).spendItem, static_cast<float>(price));
    if (upgrade == Wall) ZandoltEventHandler::onUpgradeWall.Dispatch();
    if (upgrade == Archers) ZandoltEventHandler::onUpgradeWallArcher.Dispatch();
    Player::SaveBoughtBuilding();
    // The troops' exclamation mark comes with the display's marks.
}

void UICampPanel::TutorialAfterPurchase(int upgrade) {
    if (upgrade != Wall && upgrade != Archers) return;
    const int step = TutorialStep();
    if (step == 5) {
        if (Player::WallLvl >= 1 && Player::ArchersLvl >= 1) {
            SendUniqueEvent("TutorialStep_7");
            if (tutorialController_) tutorialController_->ActivateStep(6);
        } else if (tutorialController_) {
            tutorialController_->ClearGlow();
            tutorialController_->SetGlow(upgrade == Wall ? 2 : 1);
        }
    } else if (step == 15 && upgrade == Wall && Player::WallLvl >= 3) {
        SendUniqueEvent("TutorialStep_19");
        if (tutorialController_) tutorialController_->ActivateStep(16);
    }
}

// ---- The bank ----

void UICampPanel::ButtonPressUpgradeBank() {
    engine::Log::Info("aaaaaaaaaaaaaaaaaaaaaaaaa");
    if (VictoriesUI::IsRequiredIdleScreen) return;
    BankController* bank = GetComponent<BankController>();
    if (!bank) {
        engine::Log::Warning("UICampPanel: no bank in the scene");
        return;
    }
    const int held = bank->GetRewardAccumulated();
    if (bank->IsReady() && held >= 1) {
        const int maximum = BankController::GetMaxReward(BankController::bankLevel());
        // A bank without a maximum (no colony income) pays out directly rather than divide by zero.
        const float ratio = maximum > 0 ? static_cast<float>(held) / static_cast<float>(maximum) : 0.0f;
        auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>();
        const bool video = !host || !host->zandoltEngineAds || host->zandoltEngineAds->CheckVideoReward();
        if (ratio >= ConfigPrefsController::bankExtraRequired && video) {
            if (engine::GameObject* window = engine::InstantiatePath(DOUBLE_BANK_PATH)) {
                if (BankVideo* pay = window->GetComponent<BankVideo>())
                    pay->Initialize(bank, sfxUiController_, {}, static_cast<float>(held));
            }
        } else {
            PlaySound(static_cast<int>(SfxUI::ClickBuy));
            // The bank icon's pay-out animation comes with the icon.
            bank->PayReward(false);
        }
        return;
    }
    if (engine::PlayerPrefs::GetInt(UIBankIcon::tutorialBankKey, 0) == 0) {
        engine::PlayerPrefs::SetInt(UIBankIcon::tutorialBankKey, 1);
        Player::CheckpointSave();
    }
    if (auto stack = ZandoltInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers(true);
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    if (bank->IsReady()) {
        engine::InstantiatePath(BANK_PATH);
    } else {
        UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false);
        bank->ForceStatus();
    }
    CallAdsMgr::AddId("120");
}

// ---- The technology windows ----

bool UICampPanel::AnyWindowOpen() const {
    auto stack = ZandoltInjector::the().InjectInstance<UILayersController>();
    return stack && !stack->onBaseLayer();
}

void UICampPanel::OpenTechnologyWindow(const char* path, int tutorialStep, const char* event, int nextStep,
                                       const char* interstitial) {
    if (VictoriesUI::IsRequiredIdleScreen || AnyWindowOpen()) return;
    HideOffer();
    const int step = TutorialStep();
    if (!engine::InstantiatePath(path)) return;
    if (step == tutorialStep) {
        SendUniqueEvent(event);
        if (tutorialController_) tutorialController_->ActivateStep(nextStep);
    }
    CallAdsMgr::AddId(interstitial);
}

void UICampPanel::ButtonPressUpgradeGeneral() {
    OpenTechnologyWindow(GENERAL_TREE_PATH, 12, "TutorialStep_16", 13, "118");
}

void UICampPanel::ButtonPressUpgradeUnits() {
    OpenTechnologyWindow(UNITS_TREE_PATH, 7, "TutorialStep_10", 8, "119");
}

void UICampPanel::BackFromUpgradeWindow() {
    if (mainController_) mainController_->ShowOffer();
    const int step = TutorialStep();
    if (step == 10) {
        if (tutorialController_) tutorialController_->ActivateStep(10);
    } else if (step == 14) {
        if (tutorialController_) tutorialController_->ActivateStep(15);
    } else if (step == 17) {
        if (tutorialController_) tutorialController_->ActivateStep(18);
    } else if (Player::tutorialSteps[27]) {
        UpdateUIUpgrade();
    }
}

// ---- Next wave and map ----

void UICampPanel::ButtonPressNextWave() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) {
        sdk->isAmutWin = false;
        sdk->modeId = 0;
    }
    if (VictoriesUI::IsRequiredIdleScreen || timeToEnableButtons > 0.0f) return;
    if (MainController::worldScreen != WorldScreen::Upgrade) return;
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Enter_Level", std::to_string(Player::playerWave()), "", "");
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    const int step = TutorialStep();
    if (step >= 0 && step <= 19 && tutorialController_) tutorialController_->ClearGlow();
    if (step == 0) {
        if (tutorialController_) tutorialController_->ActivateStep(2);
        SendUniqueEvent("TutorialStep_4");
    } else if (step == 6) {
        if (tutorialController_) tutorialController_->SetGlow(11);
        SendUniqueEvent("TutorialStep_8");
    } else if (step == 11) {
        SendUniqueEvent("TutorialStep_14");
    } else if (step == 18) {
        SendUniqueEvent("TutorialStep_22");
    }
    // The display starts the wave, the music and the game speed.
    if (display_) display_->ButtonPressNextWave();
    StartCoroutine(OpenSupplyPanel());
    PlayerPrefsManager::isFighting = true;
}

engine::Routine UICampPanel::OpenSupplyPanel() {
    co_await engine::WaitForSeconds(kSupplyDelay);
    if (PlayerPrefsManager::isFighting && engine::PlayerPrefs::GetInt(IS_OVER_TUTORIAL_KEY, 0) == 1 && canvasSupply)
        canvasSupply->SetActive(true);
}

void UICampPanel::ButtonPressMap() {
    if (VictoriesUI::IsRequiredIdleScreen) return;
    if (TutorialStep() == 19) SendUniqueEvent("TutorialStep_24");
    PlaySound(static_cast<int>(SfxUI::ClickDefault));
    HideOffer();
    Touch_Map::ResetCameraPosition();
    if (mainController_) mainController_->LoadMap();
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Enter_Map", "", "", "");
}

// ---- Helpers ----

void UICampPanel::PlaySound(int sound) const {
    if (sfxUiController_) sfxUiController_->PlaySound(static_cast<SfxUI>(sound));
}

void UICampPanel::HideOffer() const {
    if (mainController_) mainController_->HideOffer();
}

int UICampPanel::TutorialStep() const {
    return tutorialController_ ? tutorialController_->GetActualIndex() : -1;
}

void UICampPanel::SendUniqueEvent(const char* name) const {
    if (auto host = ZandoltInjector::the().InjectInstance<ZandoltEngine>()) {
        if (host->zandoltEngineFirebase) host->zandoltEngineFirebase->SendUniqueAnalitic(name, 1.0f);
    }
}

// ---- The panel's look ----

namespace {

constexpr engine::Color kRowColor = engine::Color::FromBytes(242, 230, 200, 230);
constexpr engine::Color kVideoColor = engine::Color::FromBytes(60, 110, 170);
constexpr float kRowWidth = 200.0f;
constexpr float kRowHeight = 150.0f;

engine::GameObject& BuildRow(engine::GameObject& panel, UICampPanel& camp, int upgrade) {
    const UpgradeRow& row = Row(upgrade);
    engine::Image& back = engine::UiFactory::CreateImage(panel, std::string("Row") + row.name, kRowColor);
    back.rectTransform().Place({0, 0}, {20 + static_cast<float>(upgrade) * (kRowWidth + 8), 20},
                               {kRowWidth, kRowHeight});
    engine::GameObject& rowObject = back.gameObject();
    engine::Text& name = UIWindowKit::Body(rowObject, "TextName", {10, 104}, {50, 6}, row.nameTerm);
    name.SetColor(UIWindowKit::kTitleInk);
    engine::Text& level = UIWindowKit::Body(rowObject, "TextLvl", {150, 104}, {10, 6});
    engine::Text& price = UIWindowKit::Body(rowObject, "TextPrice", {10, 62}, {10, 50});
    camp.upgradeTextLvl[static_cast<std::size_t>(upgrade)] = &level;
    camp.upgradeTextPrice[static_cast<std::size_t>(upgrade)] = &price;
    using Press = void (UICampPanel::*)();
    static constexpr Press coins[] = {&UICampPanel::ButtonPressUpgradeWall, &UICampPanel::ButtonPressUpgradeArcher,
                                      &UICampPanel::ButtonPressUpgradeBallista,
                                      &UICampPanel::ButtonPressUpgradeCatapult};
    static constexpr Press videos[] = {&UICampPanel::ButtonPressUpgradeWallAds,
                                       &UICampPanel::ButtonPressUpgradeArcherAds,
                                       &UICampPanel::ButtonPressUpgradeBallistaAds,
                                       &UICampPanel::ButtonPressUpgradeCatapultAds};
    engine::Button& coin = UIWindowKit::LabelledButton(rowObject, "ButtonUpgrade", "CAMP/upgrade", {0.5f, 0},
                                                       {0, 26}, {kRowWidth - 30, 40});
    coin.onClick.AddListener(engine::Callback<>::Bind(&camp, coins[upgrade]));
    engine::Button& video = UIWindowKit::LabelledButton(rowObject, "ButtonUpgradeAds", "CAMP/upgrade_video",
                                                        {0.5f, 0}, {0, 26}, {kRowWidth - 30, 40}, kVideoColor);
    video.onClick.AddListener(engine::Callback<>::Bind(&camp, videos[upgrade]));
    camp.upgradeButtons[static_cast<std::size_t>(upgrade)] = &coin;
    camp.upgradeButtonsAds[static_cast<std::size_t>(upgrade)] = &video;
    return rowObject;
}

}  // namespace

UICampPanel& UICampPanel::Build(engine::GameObject& canvas, UIController& display) {
    auto* camp = display.gameObject().AddComponent<UICampPanel>();
    camp->display_ = &display;
    engine::GameObject* panel = engine::GameObject::Create("PanelUpgrade");
    panel->transform().SetParent(&canvas.transform(), false);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    for (int upgrade = 0; upgrade < kUpgrades; ++upgrade) {
        engine::GameObject& row = BuildRow(*panel, *camp, upgrade);
        if (upgrade == Towers) camp->subCanvasTowers = &row;
        if (upgrade == Catapults) camp->subCanvasCatapults = &row;
    }
    camp->panelUpgrade = panel;
    engine::Button& map = UIWindowKit::LabelledButton(*panel, "ButtonMap", "CAMP/map", {1.0f, 0.0f}, {-150, 160},
                                                      {240, 70});
    map.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressMap));
    // The display's next-wave button starts the wave through the panel, which holds the wave back in
    // the scene's first second and starts the supply timer.
    if (engine::GameObject* next = display.buttonNextWave.get()) {
        if (auto* button = next->GetComponent<engine::Button>()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressNextWave));
        }
    }
    engine::Button& bank = UIWindowKit::LabelledButton(*panel, "ButtonBank", "CAMP/bank", {1.0f, 0.0f}, {-150, 245},
                                                       {240, 70}, UIWindowKit::kButtonQuiet);
    bank.onClick.AddListener(engine::Callback<>::Bind(camp, &UICampPanel::ButtonPressUpgradeBank));
    engine::Image& supply = engine::UiFactory::CreateImage(canvas, "CanvasSupply", kRowColor);
    supply.rectTransform().Place({0.5f, 1.0f}, {0, -120}, {360, 90});
    UIWindowKit::Body(supply.gameObject(), "TextSupply", {10, 10}, {10, 10}, "CAMP/supply");
    supply.gameObject().SetActive(false);
    camp->canvasSupply = &supply.gameObject();
    return *camp;
}

}  // namespace game
