#include "engine/app/Host.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/app/Backend.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
BackendFactory g_windowFactory = nullptr;
}

void SetWindowBackendFactory(BackendFactory factory) {
    g_windowFactory = factory;
}

HostOptions Host::ParseOptions(int argc, char** argv, HostOptions o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            o.frames = std::strtol(next().c_str(), nullptr, 10);
        } else if (a == "--dt") {
            float dt = std::strtof(next().c_str(), nullptr);
            if (dt > 0) o.frameSeconds = dt;
        } else if (a == "--screenshot") {
            o.screenshotPath = next();
        } else if (a == "--size") {
            std::string s = next();
            int w = 0, h = 0;
            if (std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
                o.width = w;
                o.height = h;
            }
        } else {
            Log::Warning("Unknown option ignored: " + a);
        }
    }
    return o;
}

int Host::Run(const HostOptions& options, const std::function<void()>& setup) {
    Log::MarkMainThread();
    Log::SetFilePath(Paths::DataDirectory() + "/log.txt");
    std::unique_ptr<Backend> backend;
    if (!options.headless && g_windowFactory) backend = g_windowFactory();
    if (!backend) {
        if (!options.headless) Log::Warning("No window backend available; running headless");
        backend = std::make_unique<HeadlessBackend>();
    }
    if (!backend->Open(options.title, options.width, options.height)) {
        // Without a frame budget a windowless run would never end: stop with a clear reason instead.
        if (options.frames < 0) {
            Log::Error(
                "The window could not be opened (is there a display?); use --headless --frames N to run "
                "without one");
            return 1;
        }
        Log::Error("The window could not be opened; running headless");
        backend = std::make_unique<HeadlessBackend>();
    }
    Engine& engine = Engine::Get();
    PlayerPrefs::OpenDefault();
    // The interface measures with the real fonts and draws over the world.
    TextMeasurer::SetCurrent(std::make_shared<FontTextMeasurer>());
    UiSystem::Install()->SetAutoDraw(false);
    RenderSystem::Get().AddOverlay(100, [](Graphics& g) { UiSystem::Draw(g); });
    setup();
    if (SceneManager::sceneCountInBuildSettings() > 0) SceneManager::LoadScene(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    // The first frame applies the load of build index 0; its objects run from the next frame on.
    while (!engine.quitRequested()) {
        if (options.frames >= 0 && frame >= options.frames) break;
        if (!backend->PollEvents()) break;
        float dt = options.frameSeconds;
        if (!backend->headless()) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(frame == 0 ? 0.0f : dt);
        backend->Present();
        backend->WaitForNextFrame(engine.targetFrameRate());
        ++frame;
    }
    if (!options.screenshotPath.empty() && !backend->SaveScreenshot(options.screenshotPath))
        Log::Error("Screenshot not saved: " + options.screenshotPath);
    engine.Shutdown();
    backend->Close();
    PlayerPrefs::Save();
    return 0;
}

}  // namespace engine
