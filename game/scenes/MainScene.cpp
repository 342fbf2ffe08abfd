#include "game/scenes/MainScene.h"

#include "engine/scene/SceneManager.h"
#include "game/scenes/PlaceholderScene.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/test.h"
#endif
#include "game/scenes/ScenePlayers.h"

namespace game {

void RegisterMainScene() {
    engine::SceneManager::RegisterScene("MainScene", [] {
        BuildPlaceholderScene("MainScene");
        AddScenePlayers(true);
#if CASTRA_DEV_TOOLS
        test::Create();
#endif
    });
}

}  // namespace game
