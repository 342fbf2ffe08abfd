#include "game/app/GameSetup.h"

#include "engine/scene/SceneManager.h"
#include "engine/text/Fonts.h"
#include "game/app/ServiceWiring.h"
#include "game/data/ConfigHeroesData.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/scenes/DailyMissionScene.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/SplashScene.h"

namespace game {

void RegisterGame() {
    WireServices();
    RegisterHeroData();
    // The game's font is drawn with the engine's Latin font (Chinese falls back to its CJK font).
    engine::Fonts::Alias("Jellee-Roman", engine::Fonts::kDefault);
    DesktopVyrPlugin::Register();
    RegisterInitScene();
    RegisterLogoScene();
    RegisterSplashScene();
    RegisterMainScene();
    RegisterMapScene();
    RegisterDailyMissionScene();
    // The publisher's start-up loads build index 1, the logo scene, which leads to "SplashScene".
    engine::SceneManager::SetBuildList(
        {kInitSceneName, kLogoSceneName, kSplashSceneName, "MainScene", "MapScene", "DailyMissionScene"});
}

}  // namespace game
