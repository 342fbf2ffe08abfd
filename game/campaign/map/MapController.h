#pragma once
// The campaign map's controller. Its static fields hand the map's state over between the map and the
// main scene and outlive scene loads.
#include "engine/core/Component.h"
#include "game/data/MapMode.h"

namespace game {

class MapController : public engine::Behaviour {
  public:
    // The map reopens in the mode in which it was left.
    static inline MapMode mapMode = MapMode::Invasion;
    // Set by the main scene before it loads the map after a won invasion; cleared by the map's display.
    static inline bool ComingFromInvasionVictory = false;
    // Set by the main scene before it loads the map after a won colony defence; cleared at the map's start.
    static inline bool ComingFromDefenceVictory = false;

    static void ResetStatics();
};

}  // namespace game
