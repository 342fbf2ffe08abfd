#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {
// The looping swipe hint of "Canvas/Tutorial/CanvasTutorial_Scroll": the hand shows, presses (its
// circle swells and flashes), drags to the left and fades, then again from the start. Every tween runs
// on real time.
class TutorialScroll : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> transformHand, transformCircle;
    engine::Ref<engine::Image> imageHand, imageCircle;
    engine::Color colorOff{1, 1, 1, 0};
    engine::Color colorHandOn{1, 1, 1, 1};
    engine::Color colorCircleOn{1, 1, 0, 1};

    // Takes the hand's and the circle's starting layout and runs the first step.
    void Start() override;

    void StepFirst();
    void StepSecond();
    void StepThird();
    void StepFourth();
    void StepFifth();
    void StepSixth();
    void StepRepeat();

  private:
    engine::Vector3 handScale_{1, 1, 1};
    engine::Vector2 handPosition_{};
    engine::Vector3 handRotation_{};
    engine::Vector3 circleScale_{1, 1, 1};
};
}  // namespace game
