#include "game/app/GameSetup.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/data/ConfigHeroesData.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/scenes/DailyMissionScene.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/SplashScene.h"

namespace game {

namespace {

// The world first, then the interface over it, each frame.
void InstallDrawing() {
    engine::RenderSystem& render = engine::RenderSystem::Get();
    std::shared_ptr<engine::UiSystem> ui = engine::UiSystem::Install();
    if (!ui->autoDraw()) return;
    ui->SetAutoDraw(false);
    render.AddOverlay(0, [](engine::Graphics& graphics) { engine::UiSystem::Draw(graphics); });
}

}  // namespace

void RegisterGame() {
    InstallDrawing();
    RegisterHeroData();
    DesktopVyrPlugin::Register();
    RegisterInitScene();
    RegisterLogoScene();
    RegisterSplashScene();
    RegisterMainScene();
    RegisterMapScene();
    RegisterDailyMissionScene();
    engine::SceneManager::SetBuildList(
        {kInitSceneName, kLogoSceneName, kSplashSceneName, "MainScene", "MapScene", "DailyMissionScene"});
}

}  // namespace game
