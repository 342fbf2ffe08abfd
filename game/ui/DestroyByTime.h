#pragma once
// Destroys its object after a time on the game's clock: effects and short-lived labels. It waits
// while the game is frozen.
#include "engine/core/Component.h"

namespace game {

class DestroyByTime : public engine::Behaviour {
  public:
    float counter = 0.0f;
    float destroyTime = 1.0f;  // seconds

    void Update() override;
};

}  // namespace game
