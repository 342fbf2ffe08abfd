#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/WorldScreen.h"

namespace game {
class MainController;
class SfxUIController;
class TutorialController;
class UIBankIcon;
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
    // The four building rows inside it, apart from the buttons beside them.
    engine::Ref<engine::GameObject> menuUpgrades;
    engine::Ref<engine::GameObject> subCanvasTowers;
    engine::Ref<engine::GameObject> subCanvasCatapults;
    // The slot icons that open the ammunition windows, one per tower and catapult slot, shown for the
    // built slots; each shows its slot's ammunition line by its colour (entry 0 big, 1 small).
    std::array<engine::Ref<engine::Button>, 6> buttonUpgradeTower;
    std::array<engine::Ref<engine::Button>, 2> buttonUpgradeCatapult;
    std::array<engine::Color, 2> spriteTowerAmmo{engine::Color::FromBytes(150, 60, 40),
                                                 engine::Color::FromBytes(70, 110, 150)};
    std::array<engine::Color, 2> spriteCatapultAmmo{engine::Color::FromBytes(150, 60, 40),
                                                    engine::Color::FromBytes(70, 110, 150)};
    // Each slot icon stands in a placement (moved for a colony's layout) holding a frame (turned with
    // it) holding the button.
    std::array<engine::Ref<engine::RectTransform>, 6> buttonTransformUpgradeTower;
    std::array<engine::Ref<engine::RectTransform>, 6> buttonTransformMainUpgradeTower;
    std::array<engine::Ref<engine::RectTransform>, 2> buttonTransformUpgradeCatapult;
    std::array<engine::Ref<engine::RectTransform>, 2> buttonTransformMainUpgradeCatapult;
    // The canvases of the tower, catapult and hero-place icons: on the camp and on a colony defence's
    // set-up, not during the battles.
    engine::Ref<engine::GameObject> canvasUpgradeTower;
    engine::Ref<engine::GameObject> canvasUpgradeCatapult;
    engine::Ref<engine::GameObject> canvasUpgradeHeroes;
    // The bank button: hidden until the player holds enough colonies.
    engine::Ref<engine::GameObject> canvasUpgradeBank;
    engine::Ref<engine::Button> buttonGeneral;
    engine::Ref<engine::Button> buttonUnits;
    // The store and card buttons, and the start buttons of an invasion and a colony defence.
    engine::Ref<engine::Button> buttonStore;
    engine::Ref<engine::Button> buttonInventory;
    engine::Ref<engine::Button> buttonStartInvasion;
    engine::Ref<engine::Button> buttonStartDefend;
    std::array<engine::Ref<engine::Button>, 2> buttonCardsActivation;
    // The attention marks on the general and troops buttons.
    engine::Ref<engine::GameObject> upgradeHeroExclamation;
    engine::Ref<engine::GameObject> upgradeUnitsExclamation;
    // The map button (the tutorial shows, hides and locks it with the two technology buttons).
    engine::Ref<engine::GameObject> buttonMap;
    // The edition's supply panel, shown during a wave once the tutorial is over.
    engine::Ref<engine::GameObject> canvasSupply;
    // The bank button's icon.
    engine::Ref<UIBankIcon> uiBankIcon;
    // Seconds of game time from the scene's start during which the next-wave button is refused.
    float timeToEnableButtons = 1.0f;
    // The hero slots' buttons, one per slot; a slot's button shows once that many heroes are owned.
    std::array<engine::Ref<engine::Button>, 2> buttonHeroSlots;
    std::array<engine::Ref<engine::RectTransform>, 2> buttonTransformUpgradeHeroe;
    std::array<engine::Ref<engine::RectTransform>, 2> buttonTransformMainUpgradeHeroe;

    // The tower icons' world canvases, in canvas units, lean back as the camp's camera looks down.
    static constexpr engine::Vector2 kTowerIconUnits{64, 42};
    static constexpr float kTowerIconTilt = 27.0f;
    // On a colony defence's set-up the buildings stand mostly off the screen and under the start
    // and card buttons: the icons stand apart over the open ground on the left instead, the towers
    // in one row (their canvases laid there by their projector), the catapults below them and the
    // hero places below those, every frame turned this far. Each group's lower-left corner on the
    // canvas, and the step from one icon to the next.
    static constexpr engine::Vector2 kDefendTowerRow{20.0f, 330.0f};
    static constexpr engine::Vector2 kDefendCatapultRow{20.0f, 276.0f};
    static constexpr engine::Vector2 kDefendHeroRow{20.0f, 180.0f};
    static constexpr float kDefendTowerStep = 72.0f;
    static constexpr float kDefendCatapultStep = 106.0f;
    static constexpr float kDefendHeroStep = 208.0f;
    static constexpr engine::Vector3 kDefendFrameTurn{0.0f, 20.0f, 0.0f};

    // Builds the panel on the camp's canvas, next to the display's own camp buttons.
    static UICampPanel& Build(engine::GameObject& canvas, UIController& display);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Refreshes the rows from the saved state.
    void UpdateUIUpgrade();
    // The bank button follows the screen and the colonies held; called on every screen change.
    void SetInitialBankStatus();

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
    void ButtonPressUpgradeBallistaAmmo(int towerIndex);
    void ButtonPressUpgradeCatapultAmmo(int catapultIndex);
    void ButtonPressStartInvasion();
    void ButtonPressStartDefend();
    void UpdateExclamationGeneral();
    void UpdateExclamationUnits();
    // The slot icons follow the built slots and their lines.
    void UpdateTowerIcons();
    void ProjectTowerIcons();
    void UpdateCatapultIcons();
    void ShowTowerAmmo(int slot, int line);
    void ShowCatapultAmmo(int slot, int line);
    // The common return of a window opened from the camp, through the display's panel.
    static void ReturnFromWindow(const engine::Ref<UIController>& display);
    void ButtonPressNextWave();
    void ButtonPressMap();
    // The store at a tab (0 gems, 1 chests, 2 heroes, 3 mercenaries), the camp's card inventory, and
    // the battle's card window before an invasion or a colony defence.
    void ButtonPressStore(int menuIndexOpen);
    void ButtonPressInventory();
    void ButtonPressCardsActivation();
    // A window opened here has closed.
    void BackFromUpgradeWindow();
    // How the camp's upgrade windows close: the close sound, the display's return path, the window's
    // layer taken off the stack and the window destroyed.
    static void CloseUpgradeWindow(engine::GameObject& window);
    // The hero window for a hero slot (0 or 1), over no other window.
    void ButtonPressUpgradeHeroe(int heroSlot);
    // Shows one hero slot button per owned hero, at most two.
    void UpdateHeroeIcons();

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
    // The window's object, or null when the press was refused or the window could not be made.
    engine::GameObject* OpenTechnologyWindow(const char* path, int tutorialStep, const char* event,
                                             int nextStep, const char* interstitial);
    // Closes the windows, plays the click and hides the offer before an ammunition window; false
    // while the victories strip waits.
    bool PrepareAmmoWindow();
    void StartBattle(WorldScreen screen);
    void PulseMark(const engine::Ref<engine::GameObject>& mark, bool shown);
    // Moves the slot and hero icons to a colony's layout.
    void PlaceIconsForColony();
    // The icons' canvases are shown on the camp and a colony defence's set-up only.
    static bool IconsScreen();
    bool SlotBuilt(int upgrade, int slot) const;
    void ResetIdleCounter() const;
    void PlaySound(int sound) const;
    void HideOffer() const;
    int TutorialStep() const;
    void SendUniqueEvent(const char* name) const;
    bool AnyWindowOpen() const;
    // The bank button's icon.
    engine::Ref<UIBankIcon> BankIcon() const;

    engine::Ref<UIController> display_;
    engine::Ref<MainController> mainController_;
    engine::Ref<UpgradesController> upgradesController_;
    engine::Ref<TutorialController> tutorialController_;
    engine::Ref<SfxUIController> sfxUiController_;
};
}  // namespace game
