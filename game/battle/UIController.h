#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/battle/WorldScreen.h"

namespace engine {
class Text;
}

namespace game {
class MainController;

// The battle's heads-up display on the main scene's root. So far it carries what the battle's life
// cycle drives: the screen changes, the pause switch, the win and lose steps, the game speed and the
// camp's next-wave button; the panels, windows and spawn buttons come with the display's own work.
class UIController : public engine::Behaviour {
  public:
    // What the next tap on the battlefield completes: a catapult's aimed shot (with the catapult's
    // slot) or a power shower (0 boulders, 1 arrows).
    static inline bool IsShootingCatapult = false;
    static inline int CatapultIndex = 0;
    static inline bool IsShootingPower = false;
    static inline int PowerIndex = 0;

    // The war cry's bar and its label (written by the war cry).
    engine::Ref<engine::GameObject> playerWarcryBar;
    engine::Ref<engine::Text> textWarcryBar;

    // The battle's options (pause) can be used; the end of a battle turns it off.
    bool pauseEnabled = false;
    // The camp's next-wave button, shown between home waves.
    engine::Ref<engine::GameObject> buttonNextWave;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The camp's upgrade buttons follow the wall model (kept for the camp panel).
    void SetUpgradeButtonsDependingWallHeight(int wallModel);
    int upgradeButtonsWallModel = 0;

    // Sets up the panels from the saved state.
    void SetInitialStructure();
    // Shows the panels of a world screen.
    void ChangeScreen(WorldScreen screen, bool isComingFromVictory);
    // Reapplies the game speed to the world screen.
    void UpdateSpeedButton();

    // The end-of-battle steps, 0.5 s of real time after the battle is decided.
    void WinWave();
    void LoseWave();
    void WinWaveDefend();
    void LoseWaveDefend();
    void WinInvasion();
    void LoseInvasion();

    // The camp's next-wave button: a home wave starts.
    void ButtonPressNextWave();

    // The towers loose together: the shared reload restarts and the general gives an order.
    void FireTowers();

    // Builds the camp's next-wave button on the given canvas.
    void BuildCampButtons(engine::GameObject& canvas);

    // The camp's upgrade panel and the units' attention marks follow a changed camp (the camp's
    // panels are not built yet: nothing to refresh).
    void UpdateUIUpgrade() {}
    void UpdateExclamationUnits() {}

    static void ResetStatics();

  private:
    // Counts the running war cry down and ends it.
    void UpdateWarcryBar();
    // The towers' shared reload and, in an invasion, the defending city's towers, catapults and
    // defender cohorts.
    void UpdateDefences();

    engine::Ref<MainController> mainController;
};
}  // namespace game
