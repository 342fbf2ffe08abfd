#include "engine/app/Host.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "engine/app/Backend.h"
#include "engine/app/HeapReturn.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

BackendFactory g_windowFactory = nullptr;
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
    g_stopSignal = signal;
}

// The window's smallest size, and a bound no screen reaches.
constexpr long kMinWidth = 320, kMinHeight = 180, kMaxSide = 8192;

// The whole text must be the number: "12abc" and "" are refused.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    long pw = 0, ph = 0;
    if (x == std::string::npos || !Number(text.substr(0, x), pw) || !Number(text.substr(x + 1), ph))
        return false;
    if (pw < kMinWidth || ph < kMinHeight || pw > kMaxSide || ph > kMaxSide) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

}  // namespace

void SetWindowBackendFactory(BackendFactory factory) {
    g_windowFactory = factory;
}

HostOptions Host::ParseOptions(int argc, char** argv, HostOptions o) {
    auto refuse = [&](const std::string& why) {
        if (o.error.empty()) o.error = why;
    };
    for (int i = 1; i < argc && o.error.empty(); ++i) {
        const std::string a = argv[i];
        // The value after an option; a missing one is refused by the option's own check.
        auto value = [&]() -> std::string {
            if (i + 1 < argc) return argv[++i];
            refuse(a + " needs a value");
            return {};
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--unpaced") {
            o.paced = false;
        } else if (a == "--frames") {
            std::string v = value();
            long n = 0;
            if (o.error.empty() && (!Number(v, n) || n < 0))
                refuse("--frames needs a whole number of frames, 0 or more, not '" + v + "'");
            else
                o.frames = n;
        } else if (a == "--dt") {
            std::string v = value();
            float dt = 0;
            if (o.error.empty() && (!Number(v, dt) || !(dt > 0.0f && dt <= 1.0f)))
                refuse("--dt needs a frame step in seconds, above 0 and at most 1, not '" + v + "'");
            else
                o.frameSeconds = dt;
        } else if (a == "--screenshot") {
            std::string v = value();
            if (o.error.empty() && v.empty()) refuse("--screenshot needs a file name");
            o.screenshotPath = v;
        } else if (a == "--size") {
            std::string v = value();
            if (o.error.empty() && !ParseSize(v, o.width, o.height))
                refuse("--size needs WIDTHxHEIGHT, at least " + std::to_string(kMinWidth) + "x" +
                       std::to_string(kMinHeight) + " and at most " + std::to_string(kMaxSide) +
                       " a side, not '" + v + "'");
        } else {
            refuse("Unknown option '" + a + "'");
        }
    }
    return o;
}

std::string Host::Usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --help, -h          print these options and exit\n"
           "  --headless          run without a window or sound; frames are paced at real time\n"
           "  --unpaced           with --headless: run the frames as fast as they can go\n"
           "  --frames N          stop after N frames (N >= 0); without it, run until the window\n"
           "                      closes or the process gets SIGINT, SIGTERM or SIGHUP (the game\n"
           "                      saves first)\n"
           "  --dt S              with --headless: the frame step in seconds (default 1/30, at most 1)\n"
           "  --size WxH          the window's size (default 1280x720, at least 320x180); with\n"
           "                      --headless, the screenshot's size\n"
           "  --screenshot PATH   save the last frame as a PNG file when the game ends; with\n"
           "                      --headless it is drawn by the engine's software rasteriser\n";
}

int Host::Main(int argc, char** argv, const HostOptions& defaults, const std::function<void()>& setup) {
    const std::string program = argc > 0 && argv[0] ? argv[0] : "game";
    HostOptions options = ParseOptions(argc, argv, defaults);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\nRun %s --help for the options.\n", options.error.c_str(), program.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(program).c_str(), stdout);
        return 0;
    }
    return Run(options, setup);
}

int Host::Run(const HostOptions& options, const std::function<void()>& setup) {
    Log::MarkMainThread();
    // Without its own folder the game would play a session nothing keeps, or keep it where it must not.
    const std::string dataDir = Paths::DataDirectory();
    if (dataDir.empty()) return 1;
    Log::SetFilePath(dataDir + "/log.txt");
    PlayerPrefs::Open(dataDir + "/prefs.sqlite");
    if (PlayerPrefs::InUseElsewhere()) {
        // Two copies on one store would each save their own values over the other's, key by key.
        Log::Error("Another copy of the game is running with the data directory " + dataDir +
                   "; this one stops. Quit the other first.");
        PlayerPrefs::Close();
        return 1;
    }
    std::unique_ptr<Backend> backend;
    if (options.headless) {
        backend = std::make_unique<HeadlessBackend>(options.paced ? options.frameSeconds : 0.0,
                                                    !options.screenshotPath.empty());
    } else if (g_windowFactory) {
        backend = g_windowFactory();
    }
    if (!backend || !backend->Open(options.title, options.width, options.height)) {
        // One line that says why and what to do; a window that cannot show must not run unseen.
        std::string why = backend ? backend->openError() : "this build has no window backend";
        Log::Error("No window: " + (why.empty() ? std::string("it could not be opened") : why) +
                   ". To run without one, start with --headless (--help lists the options).");
        PlayerPrefs::Close();
        return 1;
    }
    g_stopSignal = 0;
    // A closed terminal (SIGHUP) ends the game as an interrupt or a stop does: with its quit-time save.
    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);
    auto previousHup = std::signal(SIGHUP, OnStopSignal);

    Engine& engine = Engine::Get();
    // The interface measures with the real fonts and draws over the world.
    TextMeasurer::SetCurrent(std::make_shared<FontTextMeasurer>());
    UiSystem::Install()->SetAutoDraw(false);
    RenderSystem::Get().AddOverlay(100, [](Graphics& g) { UiSystem::Draw(g); });
    setup();
    if (SceneManager::sceneCountInBuildSettings() > 0) SceneManager::LoadScene(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    HeapReturn heapReturn;
    // The first frame applies the load of build index 0; its objects run from the next frame on.
    while (!engine.quitRequested()) {
        if (options.frames >= 0 && frame >= options.frames) break;
        if (g_stopSignal) {
            Log::Info("Stopping on signal " + std::to_string(static_cast<int>(g_stopSignal)));
            break;
        }
        if (!backend->PollEvents()) break;
        float dt = options.frameSeconds;
        if (!backend->headless()) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(frame == 0 ? 0.0f : dt);
        backend->Present();
        heapReturn.Frame(engine.activeScene().handle, Clock::now());
        backend->WaitForNextFrame(engine.targetFrameRate());
        ++frame;
    }
    int code = 0;
    if (!options.screenshotPath.empty() && !backend->SaveScreenshot(options.screenshotPath)) {
        Log::Error("Screenshot not saved: " + options.screenshotPath);
        code = 1;
    }
    engine.Shutdown();
    // Given back before the window system closes, which takes away handlers it finds its own.
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::signal(SIGHUP, previousHup);
    backend->Close();
    PlayerPrefs::Save();
    // Closing the store folds its log into the file and syncs both, so a quit game is on the disk.
    PlayerPrefs::Close();
    return code;
}

}  // namespace engine
