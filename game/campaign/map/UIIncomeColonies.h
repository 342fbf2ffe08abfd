#pragma once
// The colony income ticker of the map and the main scene: pays the colonies' income every 60 s of
// real time, shows the amount and a fill counting down to the next payment, and stops paying after
// three hours without a press of one of the camp's main buttons (an idle player farms nothing).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class TimeController;
class UIController;
class UIMapController;
class UIWindowAttack;
class UIWindowUpgradeColony;

class UIIncomeColonies : public engine::Behaviour {
  public:
    // Idle limit in seconds, after which the payments stop until a camp button resets the timer.
    float timeHackLimitFlag = 10800.0f;
    // The idle timer: time since the last reset, in seconds of play (real time ÷ time scale).
    float timeHackLimit = 0.0f;
    engine::Ref<engine::Text> textIncome;
    // Filled image: the share of the payment period gone by.
    engine::Ref<engine::Image> imageIncome;
    // Coins per payment at the last calculation.
    int incomeColonies = 0;
    // The map's ticker.
    bool isMapScene = false;
    // In the main scene: the camp's ticker (home screens) rather than the away battles' one.
    bool isDefence = false;
    engine::Ref<UIController> uiController;
    engine::Ref<TimeController> timeController;
    engine::Ref<UIMapController> uiMapController;
    engine::Ref<UIWindowUpgradeColony> uiWindowUpgradeColony;
    engine::Ref<UIWindowAttack> uiWindowAttack;
    // The camp's upgrade rows (the main scene's camp panel, found at the start).
    engine::Ref<engine::GameObject> objectUpgradeMenu;

    // A ticker on `parent` (top centre), as the scenes place them.
    static UIIncomeColonies& Build(engine::GameObject& parent, bool isMapScene, bool isDefence);
    // The scene's ticker resets its idle timer; nothing without one.
    static void ResetIdleTimer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CalculateIncome();
    // Every camp button that opens a window or starts a wave calls it.
    void ResetHackControl() { timeHackLimit = 0.0f; }
    // Refreshes whatever shows the coins after a payment.
    void UpdateUINewIncome();

  private:
    void Pay();
    bool GameRunning() const;
    bool placed_ = false;
};

}  // namespace game
