// Castra: the game's entry point.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Host.h"
#include "engine/app/SdlBackend.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"
#include "game/app/GameInfo.h"
#include "game/app/GameSetup.h"
#include "game/publisher/DesktopVyrPlugin.h"
#if CASTRA_DEV_TOOLS
#include "game/campaign/economy/OfferController.h"
#include "game/devtools/DevToolsScenes.h"
#endif

namespace {

#if CASTRA_DEV_TOOLS
// The developer start option "--scene NAME" opens a test scene instead of the game. It is taken out
// of the arguments here, so the host does not refuse it as unknown; a build without developer tools
// refuses it like any other option it does not know.
std::string TakeSceneOption(int& argc, char** argv) {
    std::string scene;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--scene" && i + 1 < argc) {
            scene = argv[++i];
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return scene;
}

// "--offer": the camp and the map start a timed offer whenever none runs (this edition starts none).
bool TakeOfferOption(int& argc, char** argv) {
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--offer") {
            found = true;
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") return true;
    return false;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    engine::Paths::Configure(game::kDataFolder, "CASTRA_DATA_DIR");
#if CASTRA_DEV_TOOLS
    const std::string scene = TakeSceneOption(argc, argv);
    const bool offer = TakeOfferOption(argc, argv);
    // Refused as the host refuses a bad option: the game was not asked to start as usual.
    const std::vector<std::string>& scenes = game::DevToolsSceneNames();
    if (!scene.empty() && std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
        std::fprintf(stderr, "No test scene is called '%s'; the test scenes are %s\nRun %s --help for the options.\n",
                     scene.c_str(), game::DevToolsSceneList().c_str(), argv[0]);
        return 2;
    }
#endif
    engine::HostOptions defaults;
    defaults.title = game::kGameName;
    engine::UseSdlBackend();  // a window unless --headless
#if CASTRA_DEV_TOOLS
    if (AsksForHelp(argc, argv)) {
        const int code = engine::Host::Main(argc, argv, defaults, [] {});
        std::printf("  --scene NAME        developer builds: open a test scene instead of the game (%s)\n",
                    game::DevToolsSceneList().c_str());
        std::printf("  --offer             developer builds: the camp shows a timed offer\n");
        return code;
    }
#endif
    // A player at the window gets the SDK's answers on real time; a headless run counts frames.
    const bool headless = engine::Host::ParseOptions(argc, argv, defaults).headless;
    return engine::Host::Main(argc, argv, defaults, [&] {
        engine::Application::SetTargetFrameRate(game::kTargetFrameRate);
        game::RegisterGame();
        game::DesktopVyrPlugin::settings().interactive = !headless;
#if CASTRA_DEV_TOOLS
        if (!scene.empty()) game::OpenDevToolsScene(scene);
        game::OfferController::showOfferSwitch = offer;
#endif
    });
}
