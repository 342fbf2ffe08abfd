// Castra: the game's entry point.
#include "engine/app/Host.h"
#include "engine/app/SdlBackend.h"
#include "engine/platform/Paths.h"
#include "game/app/GameInfo.h"
#include "game/app/GameSetup.h"
#include "game/publisher/DesktopVyrPlugin.h"

int main(int argc, char** argv) {
    engine::Paths::Configure(game::kDataFolder, "CASTRA_DATA_DIR");
    engine::HostOptions defaults;
    defaults.title = game::kGameName;
    auto options = engine::Host::ParseOptions(argc, argv, defaults);
    engine::UseSdlBackend();  // a window unless --headless
    return engine::Host::Run(options, [headless = options.headless] {
        game::RegisterGame();
        // A player at the window gets the SDK's answers on real time; a headless run counts frames.
        game::DesktopVyrPlugin::settings().interactive = !headless;
    });
}
