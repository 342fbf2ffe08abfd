#pragma once
// Moves an interface object between two anchor rectangles (the level-up banner flying in, the level
// panel sliding out): position, scale and the fade of some graphics, on real time so that it also
// plays over a frozen game. At the end the object belongs to the rectangle it was sent to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "game/framework/ZandoltSignal.h"

namespace engine {
class RectTransform;
}

namespace game {

class TweenUITransforms : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::RectTransform> fromTransform;
    engine::Ref<engine::RectTransform> toTransform;
    // Rectangles whose image or text fades from fromColor to toColor.
    std::vector<engine::Ref<engine::RectTransform>> alphaFadeTargets;
    engine::Color fromColor = engine::Color::white();
    engine::Color toColor = engine::Color::white();
    float tweenFromToTime = 1.0f;  // seconds
    engine::Ease tweenFromToType = engine::Ease::OutQuad;
    float tweenToFromTime = 1.0f;
    engine::Ease tweenToFromType = engine::Ease::OutQuad;
    bool tweenPosition = true;
    bool tweenScale = true;
    bool tweenAlpha = false;
    // After the last tween of a run has ended; never when the run tweened nothing.
    ZandoltSignal onTweenCompleted;

    // Cancels the target's running tweens and sends it from fromTransform to toTransform.
    void TweenFromTo();
    // The same from toTransform back to fromTransform.
    void TweenToFrom();

  private:
    void Run(engine::RectTransform& from, engine::RectTransform& to, float time, engine::Ease ease);
    void Completed();
};

}  // namespace game
