#include "engine/app/FramePacer.h"

#include <thread>

namespace engine {

void FramePacer::Wait(double periodSeconds) {
    if (periodSeconds <= 0.0) return;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    next_ += period;
    auto now = Clock::now();
    if (next_ < now - period) next_ = now;  // fell behind: do not race to catch up
    if (next_ > now) std::this_thread::sleep_until(next_);
}

}  // namespace engine
