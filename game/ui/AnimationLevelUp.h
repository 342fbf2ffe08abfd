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

    // The least of the level-up banner "Canvas/CanvasLevelUp": a title that stays 2 s, so that a
    // level-up never asks for a resource that does not exist; the window's own work replaces it.
    static void RegisterTemplates();

  private:
    void DestroySelf();
};

}  // namespace game
