/*
 * Sets the camera's view once from the screen's aspect ratio, blending linearly between two angles
 * and converting the result to a half-height for an orthographic camera.
 */
#include "game/challenge/minigame/ChallengeCameraHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

void ChallengeCameraHandler::Start() {
    camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    SetCameraFOV();
}

float ChallengeCameraHandler::FieldOfViewFor(float aspect) const {
    // The clamp holds the end values beyond both ratios. At 16:9, t is about 0.67, giving 10 - 3 *
    // 0.67 = 8 degrees.
    const float t = std::clamp((aspect - ratio43) / (ratio189 - ratio43), 0.0f, 1.0f);
    return fov18_9 + (fov4_3 - fov18_9) * t;
}

float ChallengeCameraHandler::OrthographicSizeFor(float fieldOfView) const {
    return viewDistance * std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
}

void ChallengeCameraHandler::SetCameraFOV() {
    if (!camera) return;
    camera->fieldOfView = FieldOfViewFor(camera->aspect());
    // An orthographic camera ignores the angle; its half-height does the same work.
    if (camera->orthographic) camera->orthographicSize = OrthographicSizeFor(camera->fieldOfView);
}

}  // namespace game
