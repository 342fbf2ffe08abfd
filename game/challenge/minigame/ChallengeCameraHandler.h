#pragma once
// Fits the mini-game camera's vertical field of view to the screen once, at start: 10° at 4:3 and
// narrower, 7° at 2:1 and wider, in proportion between, so the view's width stays about the same.
// The two fields carry the name of the other end's ratio: fov18_9 is the 4:3 value.
// The scene's camera is orthographic: it shows what that angle spans at viewDistance, so the same
// rule keeps the archer and the field in sight at every ratio.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

class ChallengeCameraHandler : public engine::Behaviour {
  public:
    float fov18_9 = 10.0f;  // degrees, used at 4:3 and narrower
    float fov4_3 = 7.0f;    // degrees, used at 2:1 and wider
    static constexpr float ratio43 = 4.0f / 3.0f;
    static constexpr float ratio189 = 2.0f;
    // World units from the camera to the field, as the angles are meant: 8° at 16:9 spans 4 units
    // each way from the middle.
    float viewDistance = 57.2f;
    engine::Ref<engine::Camera> camera;

    void Start() override;
    void SetCameraFOV();
    // The field of view for a width ÷ height.
    float FieldOfViewFor(float aspect) const;
    // Half the height an orthographic camera shows for that field of view.
    float OrthographicSizeFor(float fieldOfView) const;
};

}  // namespace game
