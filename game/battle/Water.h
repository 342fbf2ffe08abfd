#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ShapeRenderer;
}

namespace game {
// Scrolls a water surface's texture on game time, so the water stands still while the game is frozen.
class Water : public engine::Behaviour {
  public:
    int materialIndex = 0;
    // Texture widths per second.
    engine::Vector2 uvAnimationRate{1.0f, 0.0f};
    engine::Vector2 uvOffset{0.0f, 0.0f};

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::ShapeRenderer> renderer;
};
}  // namespace game
