#pragma once

#include "engine/core/Component.h"
#include "game/battle/WorldScreen.h"

namespace game {
// The main scene's controller: what the scene is doing (the world screen), waves, battles and their
// ends. It sits on the root of "MainScene" beside the scene's other controllers.
class MainController : public engine::Behaviour {
  public:
    // What the main scene is doing; it outlives the scene, since the map's windows set it before
    // the scene loads.
    static WorldScreen worldScreen;

    static void ResetStatics();
};
}  // namespace game
