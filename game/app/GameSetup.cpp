#include "game/app/GameSetup.h"

#include "engine/scene/SceneManager.h"
#include "game/app/DemoScene.h"
#include "game/app/ServiceWiring.h"
#include "game/data/ConfigHeroesData.h"
#include "game/ui/UIWindowTemplates.h"

namespace game {

void RegisterGame() {
    WireServices();
    RegisterHeroData();
    // The window resources, and the game's font "Jellee-Roman" drawn with the engine's Latin font
    // (Chinese falls back to its CJK font).
    RegisterUIWindowTemplates();
    // Until the game's own scenes exist, a single start-up scene showing what the engine draws.
    engine::SceneManager::RegisterScene("StartUp", [] { DemoScene::Build(); });
    engine::SceneManager::SetBuildList({"StartUp"});
}

}  // namespace game
