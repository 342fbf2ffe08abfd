#include "game/scenes/MainScene.h"

#include "engine/scene/SceneManager.h"
#include "game/battle/MainController.h"
#include "game/scenes/MainSceneLayout.h"
#include "game/scenes/ScenePlayers.h"

namespace game {

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("MainScene", [] {
        MainSceneLayout::Build();
        MainSceneLayout::UseCameraFor(MainController::worldScreen);
        AddScenePlayers(true);
    });
}

}  // namespace game
