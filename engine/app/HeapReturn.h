#pragma once
// Gives the heap's freed pages back to the system a little while after a scene has come in. Loading
// a scene frees the last one's objects and its own working memory; the allocator keeps what was freed
// for later, resident, and a screen that then waits would hold it for as long as it is shown.
#include <chrono>

namespace engine {

class HeapReturn {
  public:
    using Clock = std::chrono::steady_clock;
    // How long after a scene comes in: its first frames lay out, paint and free their scratch.
    static constexpr std::chrono::milliseconds kSettle{3000};

    // Once a frame, with the active scene's handle. True on the frame the freed memory was given
    // back: once for each scene that comes in, none before the first.
    bool Frame(int sceneHandle, Clock::time_point now);

  private:
    int scene_ = 0;
    bool pending_ = false;
    Clock::time_point due_{};
};

}  // namespace engine
