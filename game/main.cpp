// Castra: the game's entry point.
#include "engine/app/Host.h"
#include "engine/app/SdlBackend.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"
#include "game/app/GameInfo.h"
#include "game/app/GameSetup.h"

int main(int argc, char** argv) {
    engine::Paths::Configure(game::kDataFolder, "CASTRA_DATA_DIR");
    engine::HostOptions defaults;
    defaults.title = game::kGameName;
    engine::UseSdlBackend();  // a window unless --headless
    return engine::Host::Main(argc, argv, defaults, [] {
        engine::Application::SetTargetFrameRate(game::kTargetFrameRate);
        game::RegisterGame();
    });
}
