#include "game/scenes/MainScene.h"

#include "engine/scene/SceneManager.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/scenes/ScenePlayers.h"

namespace game {

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("MainScene", [] {
        BuildPlaceholderScene("MainScene");
        AddScenePlayers(true);
    });
}

}  // namespace game
