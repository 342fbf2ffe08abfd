#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {
class TimeController;
class TranslationsController;
class UIController;
class UICampPanel;
class ZandoltEngineFirebase;

// The first-run tutorial of the camp and the map: 28 steps, each marked done in tutorialSteps of
// PlayerPrefsController. The steps are advanced from outside (the camp's buttons, the wave-won handler,
// the message windows, the map); a trigger only acts when the current step is the one it expects.
// One controller sits on the main scene's root and one on the map scene's; each holds only its own
// scene's objects, and a step skips whatever is missing. Registered in ZandoltInjector when created.
class TutorialController : public engine::Behaviour {
  public:
    static constexpr int kStepsCount = 28;
    static constexpr int kGlowsCount = 13;
    // A step's canvas is this path followed by the step number.
    static inline const std::string TUTORIAL_PATH{"Canvas/Tutorial/CanvasTutorial_"};
    static inline const std::string NEWCOMER_GIFT_PATH{"NewComerGiftPanel"};
    static constexpr const char* FINISH_TUTORIAL_KEY = "FinishTutoria";
    static constexpr const char* IS_OVER_TUTORIAL_KEY = "IsOverTutorial";

    std::string pathTutorials = TUTORIAL_PATH;

    // The camp's buttons (scene data): general technology, troop technology, map, next wave, and the
    // building-upgrade menu with its tower and catapult entries.
    engine::Ref<engine::GameObject> butttonGeneral, butttonTech, butttonMap, butttonWave, menuUpgrades;
    engine::Ref<engine::GameObject> buttonUpgradesTowers, buttonUpgradesCatapults;
    engine::Ref<engine::Button> buttonButtonUpgradesWall, buttonButtonUpgradesArcher,
        buttonButtonUpgradesTower;
    engine::Ref<engine::Image> buttonImageUpgradesWall, buttonImageUpgradesArcher, buttonImageUpgradesTower;
    engine::Ref<engine::Button> buttonButtonUpgradesWave, buttonButtonGeneral, buttonButtonTech;
    // The tower ammunition icon.
    engine::Ref<engine::GameObject> buttonAmmoTower;
    // The map scene's back button and its attack window's cancel button.
    engine::Ref<engine::GameObject> buttonBackMap, buttonCancelAttackWindow;
    // The scene's glows: next wave, walls, archers, units, map, general, speed, sword spawn, tower.
    engine::Ref<engine::Image> glowUpgrade_nextWave, glowUpgrade_walls, glowUpgrade_archers,
        glowUpgrade_units, glowUpgrade_map, glowUpgrade_general, glowSpeed, glowSpawnMelee, glowTower;
    // The canvas the current step keeps; empty when none.
    engine::Ref<engine::GameObject> objectTutorial;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first step not yet done: 28 when all are done, -1 when the tutorial is forced done.
    int GetActualIndex() const;
    // Runs a step (0 to 27); nothing when the tutorial is forced done.
    void ActivateStep(int stepIndex);
    // Lights one of the tutorial's highlights (0 to 12); other numbers do nothing.
    void SetGlow(int glowIndex);
    // Turns every highlight off.
    void ClearGlow();

    // For the windows and the map: the registered tutorial's current step (-1 without one), and a
    // step's once-only analytics event (value 1).
    static int CurrentStep();
    static void SendUniqueStepEvent(const char* event);

    // Registers the step canvases, the first-wave notices and the two battle hints.
    static void RegisterTemplates();
    // Takes the camp's buttons and glows from the display and the camp panel (the editor's job).
    void BindCamp(UIController& display, UICampPanel& panel);
    // A disabled halo behind a button, the same shape and a little larger.
    static engine::Image* MakeGlow(engine::GameObject& target);

  private:
    // The glow image of a number (the troop and general windows' ones looked up when needed).
    engine::Image* GlowImage(int glowIndex) const;
    void ShowCanvas(int step, bool keep);
    void DropCanvas();
    void Freeze();
    void Unfreeze();
    // Shows or hides the camp's general, map, tech, wave and upgrade-menu buttons; -1 leaves one as it is.
    void ShowButtons(int general, int map, int tech, int wave, int upgrades);
    void HideTowersAndCatapults();
    // Stops the pulse of a button and puts its scale back to 1.
    static void StopPulse(engine::GameObject* object);
    void SetCoins(float coins);
    void RefreshCampPanel();
    void Mark(int step);

    engine::Ref<TranslationsController> translationsController;
    engine::Ref<UIController> uiController;
    engine::Ref<TimeController> timeController;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
};
}  // namespace game
