/*
 * Computes how many pixels one canvas unit takes. Each setter stores its value and refreshes the
 * canvas on the same object, which asks for the factor again if it is a screen-space root.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    Changed();
}
void CanvasScaler::SetScaleFactor(float f) {
    scaleFactor_ = f;
    Changed();
}
void CanvasScaler::SetReferenceResolution(Vector2 r) {
    reference_ = r;
    Changed();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    match_ = m;
    Changed();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    matchWidthOrHeight_ = Mathf::Clamp01(m);
    Changed();
}

void CanvasScaler::Changed() {
    if (auto* c = gameObject().GetComponent<Canvas>()) c->Refresh();
}

float CanvasScaler::ComputeScaleFactor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_ > 0 ? scaleFactor_ : 1.0f;
    // A size of zero or less has no usable ratio or logarithm.
    if (reference_.x <= 0 || reference_.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    float sx = w / reference_.x, sy = h / reference_.y;
    switch (match_) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
    // 2^0 = 1, where a plain mean would give 1.25.
    float logAverage = Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), matchWidthOrHeight_);
    return std::pow(2.0f, logAverage);
}

}  // namespace engine
