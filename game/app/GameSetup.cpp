#include "game/app/GameSetup.h"

#include "engine/scene/SceneManager.h"
#include "engine/text/Fonts.h"
#include "game/app/DemoScene.h"
#include "game/app/ServiceWiring.h"
#include "game/data/ConfigHeroesData.h"

namespace game {

void RegisterGame() {
    WireServices();
    RegisterHeroData();
    // The game's font is drawn with the engine's Latin font (Chinese falls back to its CJK font).
    engine::Fonts::Alias("Jellee-Roman", engine::Fonts::kDefault);
    // Until the game's own scenes exist, a single start-up scene showing what the engine draws.
    engine::SceneManager::RegisterScene("StartUp", [] { DemoScene::Build(); });
    engine::SceneManager::SetBuildList({"StartUp"});
}

}  // namespace game
