#pragma once
// How a screen-space canvas maps its units to pixels: a constant factor, or scaled with the screen to
// a reference resolution, matching its width, its height or a blend of the two (in log space).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode m);
    float scaleFactor() const { return scaleFactor_; }  // ConstantPixelSize
    void SetScaleFactor(float f);
    Vector2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }  // 0 width .. 1 height
    void SetMatchWidthOrHeight(float m);

    // Pixels per canvas unit on a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

  private:
    void Changed();
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine
