#include "game/scenes/BattleCameraFraming.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

float BattleCameraFraming::FieldOfViewFor(float tanHalfWidth, float aspect) {
    // A window of no width (minimised) keeps a sane view rather than a field of 180°.
    const float a = aspect > 0.1f ? aspect : 0.1f;
    return 2.0f * std::atan(tanHalfWidth / a) * 180.0f / std::numbers::pi_v<float>;
}

void BattleCameraFraming::Awake() { Fit(); }

void BattleCameraFraming::LateUpdate() { Fit(); }

void BattleCameraFraming::Fit() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->fieldOfView = FieldOfViewFor(tanHalfWidth, camera->aspect());
}

}  // namespace game
