#pragma once
// The gem flight "Canvas/CanvasVictoryCrystals": one gem that pops up near the screen's centre and
// flies to the scene's gem counter, which then counts it with its gain effect. One per gem won.
// Its tweens run in game time.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

class AnimationVictoryMap : public engine::Behaviour {
  public:
    static constexpr const char* PATH = "Canvas/CanvasVictoryCrystals";

    engine::Ref<engine::RectTransform> transformCrystal;

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;

  private:
    void Arrived();
    bool arrived_ = false;
};

}  // namespace game
