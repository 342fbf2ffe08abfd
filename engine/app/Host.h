#pragma once
// The main loop: parses the host's own options, opens the backend, loads the first scene of the build
// list and runs frames until the game quits, the window closes, or a frame budget is spent.
#include <functional>
#include <string>

namespace engine {

struct HostOptions {
    bool headless = false;
    long frames = -1;                   // run this many frames and exit (headless: required to end)
    float frameSeconds = 1.0f / 30.0f;  // the frame duration in headless mode
    std::string screenshotPath;         // saved after the last frame when set
    int width = 1280, height = 720;
    std::string title = "Game";
};

class Host {
  public:
    // Reads "--headless", "--frames N", "--dt S", "--screenshot PATH", "--size WxH"; unknown options are
    // reported and ignored.
    static HostOptions ParseOptions(int argc, char** argv, HostOptions defaults = {});
    // Runs the game; setup registers scenes and templates. Returns the process exit code.
    static int Run(const HostOptions& options, const std::function<void()>& setup);
};

}  // namespace engine
