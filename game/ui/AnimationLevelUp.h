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

    // The level-up banner "Canvas/CanvasLevelUp": a ribbon with its title that flies in over the
    // game, frozen or not, and goes when its flight ends.
    static void RegisterTemplates();

  private:
    void DestroySelf();
};

}  // namespace game
