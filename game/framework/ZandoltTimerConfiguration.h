#pragma once
#include "engine/resources/Resources.h"

namespace game {

// How a timer runs: its length, direction, looping, clamping and stopping.
class ZandoltTimerConfiguration : public engine::Asset {
  public:
    // The timer's length in seconds.
    float time = 0.0f;
    // Restarts when finished.
    bool loop = false;
    // The value stays within 0 and `time`.
    bool clamped = true;
    // A finished timer that does not loop stops running.
    bool stopOnFinish = true;
    // Runs from `time` down to 0 instead of from 0 up to `time`.
    bool countdown = false;
};

}  // namespace game
