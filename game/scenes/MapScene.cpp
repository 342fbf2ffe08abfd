#include "game/scenes/MapScene.h"

#include "engine/scene/SceneManager.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/scenes/ScenePlayers.h"

namespace game {

void RegisterMapScene() {
    engine::SceneManager::RegisterScene("MapScene", [] {
        BuildPlaceholderScene("MapScene");
        AddScenePlayers(false);
    });
}

}  // namespace game
