#pragma once
// Easing curves: Robert Penner's equations, mapping the played fraction of a tween (0..1) to the
// fraction of the change applied. Back curves overshoot by 1.70158 unless told otherwise; elastic
// curves use amplitude 1 and a period of 0.3 (0.45 for in-out) unless told otherwise.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {
inline constexpr float DefaultOvershoot = 1.70158f;
// t is the played fraction in [0, 1]. overshootOrAmplitude: the overshoot of Back curves or the
// amplitude of Elastic ones; a negative value means the curve's default. period: of Elastic curves;
// 0 means the default.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = -1.0f, float period = 0.0f);
}  // namespace Easing

}  // namespace engine
