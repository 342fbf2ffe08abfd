#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/battle/WorldScreen.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace game {
class UIAdapter;
class CatapultController;
class MainController;
class PanelCardUI;
class SfxUIController;
class TimeController;
class Touch_Battle;
class TutorialController;
class UILayersController;
class UpgradesController;
class WarfareZone;
class WaveController;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

// The battle's heads-up display on the main scene's root: which canvas each world screen shows, the
// bars and texts refreshed each frame (gate, level, coins, gems, spawn meter, power reloads), and the
// battle's controls (spawn buttons, powers, speed, pause, aimed shots) turned into calls on the
// battle's controllers. The main controller calls its win and lose steps at each battle's end.
// Registered in ZandoltInjector at the end of its creation.
class UIController : public engine::Behaviour {
  public:
    static inline const std::string PAUSE_WINDOW_PATH{"Windows/CanvasPauseAndroid"};
    static inline const std::string WIN_WINDOW_PATH{"Canvas/Message/CanvasWin"};
    static inline const std::string LOSE_WINDOW_PATH{"Canvas/Message/CanvasLose"};
    static inline const std::string VICTORIES_PATH{"Canvas/CanvasVictories"};
    static inline const std::string SCROLL_HINT_PATH{"Canvas/Tutorial/CanvasTutorial_Scroll"};
    static inline const std::string SPEED_HINT_PATH{"Canvas/Tutorial/CanvasTutorial_SpeedButton"};
    // The interstitial placement queued by the pause button, every third press from the first.
    static inline const std::string PAUSE_INTERSTITIAL_ID{"121"};
    // The gem box's pulse when gems arrive: its peak scale and the seconds to reach it (and as many back).
    static constexpr float kGemPulseScale = 1.5f;
    static constexpr float kGemPulseSeconds = 0.5f;
    // The number format of every counter of the display.
    static inline const std::string NUMBER_FORMAT{"##0"};

    // Read by the tap zone: which aimed shot is under way.
    static inline bool IsShootingCatapult = false;
    static inline int CatapultIndex = 0;
    static inline bool IsShootingPower = false;
    // 0 boulder shower, 1 arrow shower.
    static inline int PowerIndex = 0;

    // Canvases of the world screens and the tap zone (scene data).
    engine::Ref<engine::GameObject> warfareObject;
    engine::Ref<WarfareZone> warfareZone;
    engine::Ref<UIAdapter> uiAdapter;
    engine::Ref<engine::GameObject> canvasInvasion, canvasDefendColony, canvasAttack, canvasDefence, canvasUpgrade;
    engine::Ref<engine::GameObject> canvasUpgradeTower, canvasUpgradeCatapult, canvasUpgradeHeroes;
    engine::Ref<engine::RectTransform> transformLife, transformMoney_Attack, transformExp;
    engine::Ref<engine::RectTransform> transformOptionsUpgrade, transformOptionsBattle;
    engine::Ref<engine::RectTransform> transformMoreCrystalsAttack, transformMoreCrystalsDefence, transformGemDefence;
    // The start buttons of the colony defence and the invasion: they slide in once the field is shown.
    engine::Ref<engine::RectTransform> transformButtonStartDefence, transformButtonStartInvasion;
    // Bars (filled images, 0 to 1) and texts.
    engine::Ref<engine::Text> gateLifeText, playerLevelText, playerMoneyTextAttack, playerMoneyTextDefence;
    engine::Ref<engine::Text> playerGemsAttack, playerGemsDefence, playerSpawnText;
    engine::Ref<engine::Image> gateLifeImage, playerLevelImage, playerSpawnImage, playerWarcryImage;
    // What is left of the wave's countdown (full between waves).
    engine::Ref<engine::Image> playerWaveImage;
    // The war cry's bar and its label, shown and written by the war cry; placed by the world screen.
    engine::Ref<engine::GameObject> playerWarcryBar;
    engine::Ref<engine::Text> textWarcryBar;
    engine::Ref<engine::RectTransform> transformWarcry;
    // Spawn buttons: 0 sword, 1 spear, 2 archer, 3 mounted; each shows its line's soldier at the tier
    // the player is training.
    std::array<engine::Ref<engine::Button>, 4> buttonDefenceUnits;
    std::array<engine::Ref<engine::Image>, 4> buttonDefenceUnitsImage;
    // One picture per tier of each line.
    std::vector<std::shared_ptr<engine::Texture>> spriteCardsMelee, spriteCardsSpear, spriteCardsRanged,
        spriteCardsMounted;
    // Powers: 0 war cry, 1 boulder shower, 2 arrow shower; the own-defence set and the invasion set.
    std::array<engine::Ref<engine::Button>, 3> buttonDefencePowers, buttonAttackPowers;
    std::array<engine::Ref<engine::Image>, 3> buttonDefencePowersImage, buttonAttackPowersImage;
    // The towers' button (fires every tower that has a target) and one button per catapult slot.
    engine::Ref<engine::Button> buttonDefenceTower;
    engine::Ref<engine::Image> buttonTowerImage;
    std::array<engine::Ref<engine::Button>, 2> buttonDefenceCatapult;
    std::array<engine::Ref<engine::Image>, 2> buttonCatapultImage;
    // The catapult buttons' faces by their slot's ammunition: 0 the big boulder, 1 the small stones
    // (the colours of the camp's catapult icons).
    std::array<engine::Color, 2> spriteCatapultAmmoButton{engine::Color::FromBytes(150, 60, 40),
                                                          engine::Color::FromBytes(70, 110, 150)};
    engine::Ref<engine::Button> buttonSpeed;
    // The speed button's faces: 0 normal, 1 fast.
    std::array<engine::Ref<engine::GameObject>, 2> spriteSpeed;
    // The camp's next-wave button, shown between home waves.
    engine::Ref<engine::GameObject> buttonNextWave;
    // The active-card strip shown before an invasion or a colony defence.
    engine::Ref<PanelCardUI> panelCardUI;
    // Tutorial hints shown (each at most once per scene).
    engine::Ref<engine::GameObject> tutorialSpeedLabel, tutorialScrollLabel;
    bool tutorialSpeedLabelShown = false;
    bool tutorialScrollLabelShown = false;

    // The values last written to the texts; -1 so that the first frame writes every text.
    float lastGateLife = -1.0f;
    int lastPlayerLevel = -1;
    float lastPlayerMoney = -1.0f;
    int lastPlayerGems = -1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Losing focus or going to the background in a running battle pauses it.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // Takes the main controller's neighbours on the display's object.
    void SetInitialStructure();
    // Lays the display out for a world screen.
    void ChangeScreen(WorldScreen screen, bool isComingFromVictory);
    // The battle's pause can be used: the battle's options button is shown.
    bool pauseEnabled() const;
    void pauseEnabled(bool enabled);
    // Reapplies the game speed to the world screen and shows it on the speed button.
    void UpdateSpeedButton();

    // The end-of-battle steps, 0.5 s of real time after the battle is decided.
    void WinWave();
    void LoseWave();
    void WinWaveDefend();
    void LoseWaveDefend();
    void WinInvasion();
    void LoseInvasion();
    void ShowLevelUI();

    // Battle controls.
    void ButtonPressSpawnDefenceMeelee();
    void ButtonPressSpawnDefenceSpear();
    void ButtonPressSpawnDefenceArrow();
    void ButtonPressSpawnDefenceCavalry();
    void ButtonPressPower(int powerIndex);
    void ButtonPressShootCatapult(int catapultIndex);
    void ButtonPressShootTower();
    void ButtonPressSpeed();
    void ButtonPressPause();
    // The camp's next-wave button: a home wave starts.
    void ButtonPressNextWave();
    // The start buttons of an invasion and of a colony defence: the active cards are applied and
    // used up, and the battle starts.
    // The catapult buttons' faces from the ammunition of the catapults about to fight: the colony's in
    // its defence, the player's at home; other screens keep them.
    void UpdateCatapultsImage();
    // The tap zone's report of an aimed shot.
    void FinishedPowerShoot(bool isCanceled, engine::Vector3 positionTarget);
    void FinishedCatapultShoot(bool isCanceled, engine::Vector3 positionTarget);

    // The towers loose together: the shared reload restarts and the general gives an order.
    void FireTowers();

    // The meter's label: "II" for two units' worth, "I" for one, "-" otherwise.
    static std::string SpawnMeterLabel(float meter);
    // False in the tutorial steps that must not be interrupted.
    bool CheckTutorialStepPausable() const;
    // Presses pause on the player's behalf unless the tutorial or a playing advert forbids it.
    void CheckPauseBehaviour();
    void ShowScrollHand();
    void ShowSpeedLabel();
    void RemoveTutorialLabels();
    // The camera's first drag at home takes the scroll hint away.
    void RemoveScrollHint();

    // The tower-slot icons stand over their towers, on the world canvases of `canvasTowerTransform`
    // (one per slot): their height follows the wall model, whose towers stand taller.
    void SetUpgradeButtonsDependingWallHeight(int wallModel);
    static float TowerIconHeight(int wallModel);
    std::array<engine::Ref<engine::Transform>, 6> canvasTowerTransform;

    // Builds the display's canvases, bars and buttons on the scene's main canvas (the editor's job).
    void BuildHud(engine::GameObject& canvas);
    // The camp's next-wave button on the given canvas.
    void BuildCampButtons(engine::GameObject& canvas);

    // The camp's upgrade panel and its attention marks follow a changed camp (through the camp panel on
    // the display's object).
    void UpdateUIUpgrade();
    void UpdateExclamationUnits();
    void UpdateExclamationGeneral();
    // The common return of the camp's windows.
    void BackFromUpgradeWindow();
    // Writes the gems to both battle counters (no gain effect).
    void UpdateUIGems();
    // The camp's hero places follow the owned heroes.
    void UpdateHeroeIcons();

    // The victories strip: a new one slides in (with the newest victory after a won wave); the one
    // shown slides out when a home wave starts.
    void ShowVictories(bool addVictory);
    void HideVictories();
    // Writes the gems; with gemsAdded also plays the crystals sound and pulses the gem box.
    void UpdateUIGems(bool gemsAdded);

    static void ResetStatics();

  private:
    void UpdateMainUI();
    // Counts the running war cry down and ends it.
    void UpdateWarcryBar();
    // The towers' shared reload and, in an invasion, the defending city's towers, catapults and
    // defender cohorts.
    void UpdateDefences();
    void UpdatePowerButtons();
    void UpdateTowerButtons();
    void UpdateCatapultButtons();
    // The catapult in slot `index`, or null for an empty or missing slot.
    CatapultController* CatapultInSlot(int index) const;
    // Loaded, and at least one tower has a target.
    static bool TowersReady(const UpgradesController& upgrades);
    void UpdateSoldierSpawns();
    void UpdateUIDefence();
    void UpdateUIAttack();
    // The options button between battles, as the world screen the scene opened on places it.
    void LayOutOptionsUpgrade(WorldScreen screen);
    bool CanSpawn() const;
    void SpawnDefence(int unitType);
    engine::GameObject* BattleCanvas() const;
    void OpenResultWindow(const std::string& path);
    void SendWinWaveTutorialAnalytics();
    int TutorialIndex() const;

    engine::Ref<MainController> mainController;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<WaveController> waveController;
    engine::Ref<Touch_Battle> touchBattle;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<TimeController> timeController;
    engine::Ref<UILayersController> uiLayersController;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
};
}  // namespace game
