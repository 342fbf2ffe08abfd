#include "game/scenes/DailyMissionScene.h"

#include "engine/scene/SceneManager.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/scenes/ScenePlayers.h"

namespace game {

void RegisterDailyMissionScene() {
    engine::SceneManager::RegisterScene("DailyMissionScene", [] {
        BuildPlaceholderScene("DailyMissionScene");
        AddScenePlayers(false);
    });
}

}  // namespace game
