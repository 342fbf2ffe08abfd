#pragma once
// A sprite that breathes: its material's "_FadeTime" follows sin(t x velocityModifier) + 1, t the
// game time since its start.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {
class MaterialProperties;

class FakeFadeBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* FADE_TIME = "_FadeTime";

    float velocityModifier = 1.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<MaterialProperties> material;

    void Start() override;
    void Update() override;

  private:
    double startTime_ = 0;
};

}  // namespace game
