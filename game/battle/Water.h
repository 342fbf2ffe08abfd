#pragma once
// Scrolls a water surface's texture: each frame the offset grows by the rate times the game time and,
// while the surface is drawn, becomes its texture's offset.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ShapeRenderer;
}

namespace game {

class Water : public engine::Behaviour {
  public:
    engine::Vector2 uvAnimationRate{1, 0};  // texture widths per second
    engine::Vector2 uvOffset{0, 0};

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::ShapeRenderer> renderer_;
};

}  // namespace game
