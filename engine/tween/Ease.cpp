/*
 * Turns a played fraction into an eased one, with a closed formula per curve in a single switch.
 * Evaluate keeps no state, so equal arguments give equal results. Apart from the sine, the in-out
 * curves join an ease-in and an ease-out at 0.5, and the elastic and bounce cases lean on the two
 * helpers. Most formulas do not clamp t, so callers keep it within 0 to 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::Easing {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;

float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The phase shift of an elastic curve for its amplitude and period.
float ElasticShift(float& amplitude, float period) {
    // Below 1 the arcsine further down would have no real value, so the amplitude is raised
    // through the reference and the caller's formula uses the raised value. A quarter period is
    // also what the general formula gives at exactly 1, as asin(1) is half of pi.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / TwoPi * std::asin(1.0f / amplitude);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Zero is a real overshoot, not the default: it turns InBack into a plain cubic.
    const bool isDefault = overshootOrAmplitude < 0.0f;
    const float s = isDefault ? DefaultOvershoot : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Pi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            // Maps the second half onto 0..1: 0.75 becomes 0.5, and the result is 0.875.
            t = t * 2.0f - 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1.0f;
            return t * t * t + 1.0f;
        case Ease::InOutCubic:
            if (t < 0.5f) return 4.0f * t * t * t;
            // Maps the second half onto -1..0: 0.75 becomes -0.5, and the result is 0.9375.
            t = t * 2.0f - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1.0f;
            return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            if (t < 0.5f) return 8.0f * t * t * t * t;
            t = t * 2.0f - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1.0f;
            return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            t = t * 2.0f - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at 0, so the start is pinned to keep a
            // tween from beginning with a small jump.
            return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
        case Ease::InCirc:
            // A t above 1 would make the root's argument negative and the result NaN.
            return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc:
            t -= 1.0f;
            return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            if (t < 0.5f) return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
            t = t * 2.0f - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float a = isDefault ? 1.0f : overshootOrAmplitude;
            float p = period > 0.0f ? period : 0.3f;
            float shift = ElasticShift(a, p);
            t -= 1.0f;
            // The shift makes the sine -1/a once t reaches 0 here, so the curve arrives at 1 and
            // meets the pinned end.
            return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TwoPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float a = isDefault ? 1.0f : overshootOrAmplitude;
            float p = period > 0.0f ? period : 0.3f;
            float shift = ElasticShift(a, p);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float a = isDefault ? 1.0f : overshootOrAmplitude;
            float p = period > 0.0f ? period : 0.45f;
            float shift = ElasticShift(a, p);
            // Now -1..1; at 0 the sine is -1/a, so both halves give 0.5 there.
            t = t * 2.0f - 1.0f;
            if (t < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - shift) * TwoPi / p));
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * TwoPi / p) * 0.5f + 1.0f;
        }
        case Ease::InBack:
            // Goes below 0 early on: with the default overshoot, t = 0.5 gives about -0.088.
            return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack:
            t -= 1.0f;
            return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            t *= 2.0f;
            if (t < 1.0f) return 0.5f * (t * t * ((s2 + 1.0f) * t - s2));
            t -= 2.0f;
            return 0.5f * (t * t * ((s2 + 1.0f) * t + s2) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    }
    return t;
}

}  // namespace engine::Easing
