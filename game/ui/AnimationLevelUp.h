#pragma once
// The level-up banner: flies in once and goes when its flight ends.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {
class TweenUITransforms;

class AnimationLevelUp : public engine::Behaviour {
  public:
    engine::Ref<TweenUITransforms> uiTween;

    void Start() override;

  private:
    void DestroySelf();
};

}  // namespace game
