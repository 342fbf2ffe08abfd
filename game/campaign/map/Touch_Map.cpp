/*
 * Turns touches and the wheel into movement and zoom of the camera above the campaign map. Update
 * applies the gesture first, then the wheel, and corrects the view last, so an overshoot is pushed
 * back within the same frame. Drag and Pinch share touchIndex, startX and startY, and a pinch
 * clears them to end the drag. The static LastPositionCamera outlives the component: Awake reads
 * it, so a saved or reset position must be written before the next map wakes.
 */
#include "game/campaign/map/Touch_Map.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace game {

void Touch_Map::ResetCameraPosition() {
    // Only the stored value changes here: a camera already on screen stays put until another Awake
    // applies it.
    LastPositionCamera = InitialCameraPosition;
}

void Touch_Map::SaveCameraPosition() {
    if (cameraTransform) LastPositionCamera = cameraTransform->position();
}

void Touch_Map::Awake() {
    if (!myCamera) myCamera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (!cameraTransform) cameraTransform = engine::Ref<engine::Transform>(&transform());
    cameraTransform->SetPosition(LastPositionCamera);
    ZandoltInjector::the().SetObject<Touch_Map>(engine::Ref<Touch_Map>(this));
}

void Touch_Map::Start() {
    uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
}

void Touch_Map::OnDestroy() {
    // Another map may have registered itself in the meantime, and its entry must survive the end
    // of this one.
    if (ZandoltInjector::the().InjectInstance<Touch_Map>().get() == this)
        ZandoltInjector::the().RemoveObject<Touch_Map>(false);
}

void Touch_Map::Update() {
    if (!cameraTransform || !myCamera) return;
    // Under a window or a tutorial message the map stays exactly as it is, bounds included.
    if ((uiLayersController && !uiLayersController->onBaseLayer()) || UIWindowTutorial::WindowOpen) return;
    const int touches = engine::Input::touchCount();
    if (touches == 1) Drag();
    if (touches == 2) Pinch();
    Wheel();
    KeepInsideMap();
}

void Touch_Map::Drag() {
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startX = touch.position.x;
            startY = touch.position.y;
            touchIndex = touch.fingerId;
            break;
        case engine::TouchPhase::Moved: {
            // A pinch leaves touchIndex at -1, so the finger that stays down afterwards cannot
            // drag until a new Began. Without this check its first move would be measured from
            // startX = 0 and the map would jump.
            if (touch.fingerId != touchIndex) break;
            // t is 0 zoomed out and 1 zoomed in. With the default fields a size of 6.5 gives t =
            // 3.5 / 7 = 0.5 and a speed of 1070 - 750 * 0.5 = 695.
            const float t =
                std::clamp((zoomMax - myCamera->orthographicSize) / (zoomMax - zoomMin), 0.0f, 1.0f);
            const float speed = moveSpeedMax + (moveSpeedMin - moveSpeedMax) * t;
            const float dt = engine::Time::deltaTime();
            const float width = static_cast<float>(myCamera->pixelWidth());
            const float height = static_cast<float>(myCamera->pixelHeight());
            // The camera goes against the finger, so the map follows it.
            engine::Vector3 p = cameraTransform->localPosition();
            // At speed 320 in a 0.02 s frame, a finger going left by a tenth of the width moves
            // the camera right by 0.1 * 320 * 0.02 = 0.64 units.
            if (width > 0) p.x += (startX - touch.position.x) / width * speed * dt;
            if (height > 0) p.y += (startY - touch.position.y) / height * speed * dt;
            cameraTransform->SetLocalPosition(p);
            startX = touch.position.x;
            startY = touch.position.y;
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            touchIndex = -1;
            startX = startY = 0.0f;
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}

void Touch_Map::Pinch() {
    touchIndex = -1;
    startX = startY = 0.0f;
    const engine::Touch a = engine::Input::GetTouch(0);
    const engine::Touch b = engine::Input::GetTouch(1);
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    const float now = (a.position - b.position).magnitude();
    const float change = before - now;
    const float step = zoomSpeed * engine::Time::deltaTime();
    float& size = myCamera->orthographicSize;
    // Only the sign of the change counts: however far the fingers move, a 0.02 s frame changes the
    // size by 8 * 0.02 = 0.16.
    if (change > 0 && size < zoomMax) size += step;
    if (change < 0 && size > zoomMin) size -= step;
    ClampZoom();
}

void Touch_Map::Wheel() {
    const float notches = engine::Input::mouseScrollDelta().y;
    if (notches == 0.0f) return;
    // Wheel up brings the map nearer, as spreading the fingers does.
    myCamera->orthographicSize -= notches * zoomSpeed * engine::Time::deltaTime() * kWheelNotchFrames;
    ClampZoom();
}

void Touch_Map::ClampZoom() {
    myCamera->orthographicSize = std::clamp(myCamera->orthographicSize, zoomMin, zoomMax);
}

void Touch_Map::KeepInsideMap() {
    const float nearPlane = myCamera->nearClipPlane;
    const engine::Vector3 bottomLeft = myCamera->ScreenToWorldPoint({0.0f, 0.0f, nearPlane});
    const engine::Vector3 topRight = myCamera->ScreenToWorldPoint(
        {static_cast<float>(myCamera->pixelWidth()), static_cast<float>(myCamera->pixelHeight()), nearPlane});
    // A view wider or taller than the map is held by its left or top edge: that rule is tried first.
    if (bottomLeft.x < -kMapHalfWidth) {
        // A left edge at -20 is 0.6 outside, so the camera moves right by -19.4 + 20 = 0.6.
        engine::Vector3 p = cameraTransform->position();
        cameraTransform->SetLocalPosition({p.x + (-kMapHalfWidth - bottomLeft.x), p.y, p.z});
    } else if (topRight.x > kMapHalfWidth) {
        engine::Vector3 p = cameraTransform->position();
        cameraTransform->SetLocalPosition({p.x - (topRight.x - kMapHalfWidth), p.y, p.z});
    }
    if (topRight.y > kMapHalfHeight) {
        // The position is read afresh because the horizontal step may have just moved the camera;
        // an older copy would undo that shift.
        engine::Vector3 p = cameraTransform->position();
        cameraTransform->SetLocalPosition({p.x, p.y - (topRight.y - kMapHalfHeight), p.z});
    } else if (bottomLeft.y < -kMapHalfHeight) {
        engine::Vector3 p = cameraTransform->position();
        cameraTransform->SetLocalPosition({p.x, p.y + (-kMapHalfHeight - bottomLeft.y), p.z});
    }
}

void Touch_Map::ResetStatics() {
    LastPositionCamera = engine::Vector3{0.0f, 0.0f, 0.0f};
}

}  // namespace game
