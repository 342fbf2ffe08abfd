#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Circles a centre at a height, bobbing up and down: carries the start-up scene's trail around.
class DemoOrbit : public engine::Behaviour {
  public:
    engine::Vector3 center{0, 2, 0};
    float radius = 4.0f;
    float speed = 1.2f;  // radians per second

    void Update() override;

  private:
    float angle_ = 0;
};

}  // namespace game
