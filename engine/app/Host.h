#pragma once
// The main loop: parses the host's own options, opens the backend, loads the first scene of the build
// list and runs frames until the game quits, the window closes, a frame budget is spent, or the
// process is asked to stop (SIGINT, SIGTERM, SIGHUP). Every one of these ends the same way: the quit
// calls, then the preference store saved.
#include <functional>
#include <string>

namespace engine {

struct HostOptions {
    bool headless = false;
    bool paced = true;                  // headless: one frame per frame step of real time
    long frames = -1;                   // run this many frames and exit; -1 runs until stopped
    float frameSeconds = 1.0f / 30.0f;  // the frame step in headless mode
    std::string screenshotPath;         // saved after the last frame when set
    int width = 1280, height = 720;
    std::string title = "Game";
    bool help = false;                  // --help: print Usage and exit
    std::string error;                  // an option that was refused, with the reason; empty when fine
};

class Host {
  public:
    // Reads the options Usage lists. A bad option or value is refused: `error` says which and why, and
    // the game should print it and exit rather than run with something it was not asked for.
    static HostOptions ParseOptions(int argc, char** argv, HostOptions defaults = {});
    // The options, one a line, for --help.
    static std::string Usage(const std::string& program);
    // Runs the game; setup registers scenes and templates. Returns the process exit code: 0, or 1 when
    // there is no usable data directory, another copy of the game runs on the same store, the window
    // could not be opened or the screenshot could not be written (the reason is printed).
    static int Run(const HostOptions& options, const std::function<void()>& setup);
    // What main does with the options: prints the usage or the refusal, or runs. The exit code.
    static int Main(int argc, char** argv, const HostOptions& defaults, const std::function<void()>& setup);
};

}  // namespace engine
