// Castra: the game's entry point.
#include "engine/app/Host.h"
#include "engine/app/SdlBackend.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"
#include "game/app/GameInfo.h"
#include "game/app/GameSetup.h"
#include "game/publisher/DesktopVyrPlugin.h"

int main(int argc, char** argv) {
    engine::Paths::Configure(game::kDataFolder, "CASTRA_DATA_DIR");
    engine::HostOptions defaults;
    defaults.title = game::kGameName;
    engine::UseSdlBackend();  // a window unless --headless
    // A player at the window gets the SDK's answers on real time; a headless run counts frames.
    const bool headless = engine::Host::ParseOptions(argc, argv, defaults).headless;
    return engine::Host::Main(argc, argv, defaults, [headless] {
        engine::Application::SetTargetFrameRate(game::kTargetFrameRate);
        game::RegisterGame();
        game::DesktopVyrPlugin::settings().interactive = !headless;
    });
}
