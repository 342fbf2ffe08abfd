#pragma once
// Turns its object about the vertical axis at 100 degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Rotate : public engine::Behaviour {
  public:
    engine::Vector3 angle;  // Euler degrees

    void Start() override;
    void Update() override;
};

}  // namespace game
