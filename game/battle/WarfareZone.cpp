/*
 * Turns a press, drag and release on the battlefield into a target point, or a cancellation, for
 * the shot the display is waiting on. Start picks the camera and the layer mask that PointerRay
 * needs; Update then follows the button, with touchStarted remembering a press that hit the
 * battlefield. Both outcomes go through TryDispatchTarget, which clears the marker and the touch
 * before it reports to uiController.
 */
#include "game/battle/WarfareZone.h"

#include <span>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/MainController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/UIController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void WarfareZone::Start() {
    layer_mask = 1 << BattleLayers::Layer(BattleLayers::WARFARE);
    const char* tag = Touch_Battle::IsMapScreen(MainController::worldScreen) ? Touch_Battle::CAMERA_ATTACK_TAG
                                                                             : Touch_Battle::CAMERA_DEFENCE_TAG;
    engine::Camera* camera = engine::Camera::FindByTag(tag);
    if (!camera) camera = engine::Camera::main();
    enabledCamera = engine::Ref<engine::Camera>(camera);
    if (!uiController) uiController = ZandoltInjector::the().InjectInstance<UIController>();
}

// The point is written only when the ray hits. Its x and z come from the hit and its height from
// kTargetHeight, so a hit at (3, 1.2, 7) gives (3, 0.05, 7).
bool WarfareZone::PointerRay(engine::Vector3& point) {
    if (!enabledCamera) return false;
    engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Ray ray = enabledCamera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    int hits = engine::Physics::RaycastNonAlloc(ray, std::span<engine::RaycastHit>(hitResults), kRayLength, layer_mask);
    if (hits <= 0) return false;
    point = {hitResults[0].point.x, kTargetHeight, hitResults[0].point.z};
    return true;
}

void WarfareZone::OnEnable() {
    enabledFrame_ = engine::Time::frameCount();
}

void WarfareZone::Update() {
    if (engine::Time::frameCount() == enabledFrame_) return;
    engine::Vector3 point;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (PointerRay(point)) {
            PlaceMarker(point);
            touchStarted = true;
        }
    }
    // A release also cancels when no press had begun on the battlefield, so a tap beside it ends
    // the shot.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (touchStarted && PointerRay(point)) TryDispatchTarget(false, point);
        // After a chosen point the display has left the shooting mode: this does nothing then.
        TryDispatchTarget(true, {});
        return;
    }
    if (!touchStarted) return;
    // Holding the button off the battlefield cancels at once, without waiting for the release.
    if (!PointerRay(point)) {
        TryDispatchTarget(true, {});
        return;
    }
    positionTarget = point;
    if (targetTransform) targetTransform->transform().SetPosition(point);
}

void WarfareZone::OnDisable() {
    DestroyMarker();
    touchStarted = false;
}

void WarfareZone::PlaceMarker(engine::Vector3 point) {
    positionTarget = point;
    // A marker still there from an earlier press is moved, not created a second time.
    if (!targetTransform) {
        engine::GameObject* marker = engine::GameObject::Create("TargetMarker");
        auto* ring = marker->AddComponent<engine::ShapeRenderer>();
        ring->shape = engine::ShapeKind::Disc;
        ring->size = {2.0f, 2.0f, 1.0f};
        ring->color = engine::Color::FromBytes(200, 40, 30, 200);
        ring->shaded = false;
        targetTransform = engine::Ref<engine::GameObject>(marker);
    }
    targetTransform->transform().SetPosition(point);
    targetTransform->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
}

void WarfareZone::DestroyMarker() {
    if (targetTransform) engine::Destroy(targetTransform.get());
    targetTransform = {};
}

void WarfareZone::TryDispatchTarget(bool cancelled, engine::Vector3 target) {
    // Cleared first, so the touch is over even when no display is found or no shooting mode is
    // set.
    DestroyMarker();
    touchStarted = false;
    if (!uiController) uiController = ZandoltInjector::the().InjectInstance<UIController>();
    if (!uiController) return;
    if (UIController::IsShootingCatapult)
        uiController->FinishedCatapultShoot(cancelled, target);
    else if (UIController::IsShootingPower)
        uiController->FinishedPowerShoot(cancelled, target);
}

}  // namespace game
