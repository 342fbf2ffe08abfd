#include "game/app/GameSetup.h"

#include "engine/scene/SceneManager.h"
#include "game/app/DemoScene.h"

namespace game {

void RegisterGame() {
    // Until the game's own scenes exist, a single start-up scene showing what the engine draws.
    engine::SceneManager::RegisterScene("StartUp", [] { DemoScene::Build(); });
    engine::SceneManager::SetBuildList({"StartUp"});
}

}  // namespace game
