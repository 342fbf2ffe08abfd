#pragma once
// Keeps a battle camera's view of the field the same width at every window shape: the vertical field
// of view follows the screen's aspect so that the horizontal one stays fixed. A wide window then sees
// less sky and foreground, a square one more, and both see the gate and the attackers' entry at once.
// The camera's scroll limits are measured along the view's horizontal middle, so they hold at every
// shape too.
#include "engine/core/Component.h"

namespace game {

class BattleCameraFraming : public engine::Behaviour {
  public:
    // The tangent of half the horizontal field of view.
    float tanHalfWidth = 0.711f;

    // The vertical field of view, in degrees, for a width ÷ height.
    static float FieldOfViewFor(float tanHalfWidth, float aspect);

    void Awake() override;
    // After the frame's moves, for the next frame's drawing and edge rays: a resized window is fitted
    // at once.
    void LateUpdate() override;

  private:
    void Fit();
};

}  // namespace game
