#include "game/app/GameSetup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/data/ConfigHeroesData.h"
#include "game/ui/UIWindowTemplates.h"

namespace game {

void RegisterGame() {
    RegisterHeroData();
    RegisterUIWindowTemplates();
    // Until the game's own scenes exist, a single empty start-up scene.
    engine::SceneManager::RegisterScene("StartUp", [] { engine::GameObject::Create("Main Camera"); });
    engine::SceneManager::SetBuildList({"StartUp"});
}

}  // namespace game
