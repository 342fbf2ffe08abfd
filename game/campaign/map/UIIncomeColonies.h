#pragma once
// The colony income ticker of the map and the main scene.
#include "engine/core/Component.h"

namespace game {

class UIIncomeColonies : public engine::Behaviour {
  public:
    // Idle limit in seconds, after which the payments stop until a camp button resets the timer.
    float timeHackLimitFlag = 10800.0f;
    // The idle timer: time since the last reset.
    float timeHackLimit = 0.0f;

    // Every camp button that opens a window or starts a wave calls it.
    void ResetHackControl() { timeHackLimit = 0.0f; }
};

}  // namespace game
