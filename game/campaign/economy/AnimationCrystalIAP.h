#pragma once
// One gem that a purchase or a reward drops over the screen: the template "Canvas/CanvasCrystalIAP".
// For now the gem shows near the top of the screen and goes after a short while; its fall comes with
// the store's gem packs.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class AnimationCrystalIAP : public engine::Behaviour {
  public:
    static constexpr const char* CRYSTAL_PATH = "Canvas/CanvasCrystalIAP";
    // Seconds the gem stays on screen.
    static constexpr float kLifetime = 2.0f;

    engine::Ref<engine::RectTransform> transformCrystal;
    engine::Ref<engine::Image> imageCrystal;

    static void RegisterTemplates();

    void Start() override;
};

}  // namespace game
