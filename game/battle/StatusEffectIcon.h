#pragma once
// The small icon riding on a status effect (the bleeding wound): it fades in when the effect appears
// and, told to fade out, fades back and takes the whole effect with it. Both fades play on real time.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
class Tween;
}

namespace game {

class StatusEffectIcon : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color colorOff{1, 1, 1, 0};
    float fadeTime = 1.0f;  // seconds

    void Start() override;
    // Fades back to colorOff, then destroys the effect the icon sits on.
    void FadeOut();

  private:
    std::shared_ptr<engine::Tween> FadeTo(engine::Color end);
    void DestroyObject();
};

}  // namespace game
