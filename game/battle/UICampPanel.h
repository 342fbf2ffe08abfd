#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {
class MainController;
class SfxUIController;
class TutorialController;
class UIController;
class UpgradesController;

// The camp's panel between waves: the four building upgrades (wall, wall archers, ballista towers,
// catapults) with their levels, prices, coin buttons and rewarded-video buttons, the bank button,
// the technology windows' buttons and the map button. Every refresh recomputes the buttons and texts
// from the saved levels, prices, coins and tutorial state; the panel keeps nothing of its own.
class UICampPanel : public engine::Behaviour {
  public:
    enum Upgrade { Wall = 0, Archers = 1, Towers = 2, Catapults = 3, kUpgrades = 4 };

    static constexpr const char* VIDEO_PLACEMENT = "59";
    static constexpr const char* GENERAL_TREE_PATH = "UI/CanvasGeneralTree";
    static constexpr const char* UNITS_TREE_PATH = "UI/CanvasUnitsTree";
    static constexpr const char* DOUBLE_BANK_PATH = "Canvas/CanvasDoubleBank";
    static constexpr const char* BANK_PATH = "UI/CanvasBank";
    static constexpr const char* IS_OVER_TUTORIAL_KEY = "IsOverTutorial";
    static constexpr const char* FINISH_TUTORIAL_KEY = "FinishTutoria";
    // Seconds of game time between a wave's start and the supply panel.
    static constexpr float kSupplyDelay = 10.0f;

    // Built with the panel, indexed by Upgrade.
    std::array<engine::Ref<engine::Button>, kUpgrades> upgradeButtons;
    std::array<engine::Ref<engine::Button>, kUpgrades> upgradeButtonsAds;
    std::array<engine::Ref<engine::Text>, kUpgrades> upgradeTextLvl;
    std::array<engine::Ref<engine::Text>, kUpgrades> upgradeTextPrice;
    // The rows with the bank and map buttons, shown on the camp between waves.
    engine::Ref<engine::GameObject> panelUpgrade;
    engine::Ref<engine::GameObject> subCanvasTowers;
    engine::Ref<engine::GameObject> subCanvasCatapults;
    // The edition's supply panel, shown during a wave once the tutorial is over.
    engine::Ref<engine::GameObject> canvasSupply;
    // Seconds of game time from the scene's start during which the next-wave button is refused.
    float timeToEnableButtons = 1.0f;

    // Builds the panel on the camp's canvas, next to the display's own camp buttons.
    static UICampPanel& Build(engine::GameObject& canvas, UIController& display);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Refreshes the rows from the saved state.
    void UpdateUIUpgrade();

    void ButtonPressUpgradeWall() { BuyWithCoins(Wall); }
    void ButtonPressUpgradeArcher() { BuyWithCoins(Archers); }
    void ButtonPressUpgradeBallista() { BuyWithCoins(Towers); }
    void ButtonPressUpgradeCatapult() { BuyWithCoins(Catapults); }
    void ButtonPressUpgradeWallAds() { BuyWithVideo(Wall); }
    void ButtonPressUpgradeArcherAds() { BuyWithVideo(Archers); }
    void ButtonPressUpgradeBallistaAds() { BuyWithVideo(Towers); }
    void ButtonPressUpgradeCatapultAds() { BuyWithVideo(Catapults); }
    void ButtonPressUpgradeBank();
    void ButtonPressUpgradeGeneral();
    void ButtonPressUpgradeUnits();
    void ButtonPressNextWave();
    void ButtonPressMap();
    // A window opened here has closed.
    void BackFromUpgradeWindow();

    // The index of an upgrade's next price: -1 when the level has no price yet.
    static int PriceIndex(int upgrade);
    static const std::vector<int>& Prices(int upgrade);
    static bool AtMaximum(int upgrade);
    // The price of the next level; 0 at the maximum or without a price.
    static int Price(int upgrade);
    static bool TutorialFinished();

    engine::Routine OpenSupplyPanel();

  private:
    void UpdateRow(int upgrade);
    // True when the upgrade was bought.
    bool BuyWithCoins(int upgrade);
    void BuyWithVideo(int upgrade);
    // The level is raised and everything that follows a purchase is done.
    void GrantUpgrade(int upgrade, int price);
    void TutorialAfterPurchase(int upgrade);
    void OpenTechnologyWindow(const char* path, int tutorialStep, const char* event, int nextStep,
                              const char* interstitial);
    void PlaySound(int sound) const;
    void HideOffer() const;
    int TutorialStep() const;
    void SendUniqueEvent(const char* name) const;
    bool AnyWindowOpen() const;

    engine::Ref<UIController> display_;
    engine::Ref<MainController> mainController_;
    engine::Ref<UpgradesController> upgradesController_;
    engine::Ref<TutorialController> tutorialController_;
    engine::Ref<SfxUIController> sfxUiController_;
};
}  // namespace game
