#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace game {
class UIController;

// The tap zone of an aimed shot: active only while the player chooses where a catapult boulder or a
// power's shower lands. A press on the battlefield (the layer "Warfare") shows the target marker, the
// marker follows the finger, and the release there chooses the point; leaving the battlefield
// cancels the shot.
class WarfareZone : public engine::Behaviour {
  public:
    static constexpr float kRayLength = 500.0f;
    // The marker lies just above the ground.
    static constexpr float kTargetHeight = 0.05f;

    bool touchStarted = false;
    engine::Vector3 positionTarget;
    // The marker shown while aiming; none between shots.
    engine::Ref<engine::GameObject> targetTransform;
    engine::Ref<UIController> uiController;
    int layer_mask = 0;
    std::array<engine::RaycastHit, 4> hitResults{};
    engine::Ref<engine::Camera> enabledCamera;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Ends the choice and reports it to the display (the shooting mode it is in).
    void TryDispatchTarget(bool cancelled, engine::Vector3 target);

  private:
    bool PointerRay(engine::Vector3& point);
    void PlaceMarker(engine::Vector3 point);
    void DestroyMarker();

    // The frame the zone was shown in: the release of the button that showed it is not a choice.
    uint64_t enabledFrame_ = 0;
};
}  // namespace game
