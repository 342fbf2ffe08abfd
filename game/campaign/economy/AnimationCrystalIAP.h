#pragma once
// One gem that a purchase or a reward drops over the screen, the template "Canvas/CanvasCrystalIAP":
// it falls from above the screen to a drawn landing point, turning, after a short random delay, then
// fades and goes. On real time, so that it also falls over a frozen game.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class RectTransform;
class Texture;
}  // namespace engine

namespace game {

class AnimationCrystalIAP : public engine::Behaviour {
  public:
    static constexpr const char* CRYSTAL_PATH = "Canvas/CanvasCrystalIAP";
    // Where every gem starts, above the screen.
    static constexpr float kStartHeight = 400.0f;
    static constexpr float kFallTime = 1.5f;
    static constexpr float kFadeTime = 0.5f;

    engine::Ref<engine::RectTransform> transformCrystal;
    engine::Ref<engine::Image> imageCrystal;
    // The largest horizontal and vertical offset of the landing point from the centre.
    engine::Vector2 maxDistanceCenter{250.0f, 20.0f};
    // The largest start delay, seconds.
    float maxDelay = 0.5f;
    engine::Ease tweenEaseSelected = engine::Ease::OutBounce;
    // The largest turn, degrees.
    float maxRotation = 70.0f;
    engine::Vector2 targetPosition{};
    float targetRotation = 0.0f;

    static void RegisterTemplates();
    // The gem's picture, shared with the gem packs and the gem pop-up.
    static std::shared_ptr<engine::Texture> GemSprite();

    void Awake() override;
    void Start() override;

  private:
    void Fade();
};

}  // namespace game
