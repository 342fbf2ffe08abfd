#pragma once
// Keeps frames to a fixed period of real time: sleeps what is left of each frame. A frame that ran
// late does not make the next ones race to catch up.
#include <chrono>

namespace engine {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // Restarts the schedule from now.
    void Reset() { next_ = Clock::now(); }
    // Sleeps until one period after the previous frame's end (nothing when the period is not positive).
    void Wait(double periodSeconds);

  private:
    Clock::time_point next_ = Clock::now();
};

}  // namespace engine
