/*
 * Picks the camera for the current screen, pans it into place when the scene starts and then lets
 * a finger scroll it. Each frame Scroll moves the camera, FindEdges measures by rays which stretch
 * of the battlefield is in view, and KeepInsideLimits pushes the camera back by whatever passes an
 * end. That order matters, as the correction needs edges measured after the move. Home and map
 * screens face opposite ways, so the drag's sign and the limits are mirrored between them.
 */
#include "game/battle/Touch_Battle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

bool Touch_Battle::IsMapScreen(WorldScreen screen) {
    return screen != WorldScreen::Upgrade && screen != WorldScreen::UpgradeStarted;
}

engine::Ref<engine::Camera> Touch_Battle::CampCamera() {
    engine::GameObject* object = engine::GameObject::FindWithTag(CAMERA_DEFENCE_TAG);
    return engine::Ref<engine::Camera>(object ? object->GetComponent<engine::Camera>() : nullptr);
}

// Map screens take the attack camera if there is one; otherwise the defence camera serves, or the
// main camera when no defence camera is found.
void Touch_Battle::ChooseCamera() {
    engine::Camera* defence = engine::Camera::FindByTag(CAMERA_DEFENCE_TAG);
    if (!defence) defence = engine::Camera::main();
    engine::Camera* attack = engine::Camera::FindByTag(CAMERA_ATTACK_TAG);
    engine::Camera* chosen = defence;
    engine::Camera* other = attack;
    if (IsMapScreen(MainController::worldScreen) && attack) {
        chosen = attack;
        other = defence;
    }
    // The main camera standing in for the defence one may be the attack camera itself; the
    // comparison keeps the chosen camera from being switched off.
    if (other && other != chosen) other->gameObject().SetActive(false);
    myCamera = engine::Ref<engine::Camera>(chosen);
    cameraTransform = chosen ? engine::Ref<engine::Transform>(&chosen->transform()) : engine::Ref<engine::Transform>();
}

void Touch_Battle::Awake() {
    ChooseCamera();
    uiController = ZandoltInjector::the().InjectInstance<UIController>();
    WorldScreen screen = MainController::worldScreen;
    if (cameraTransform && (screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted)) {
        // An invasion starts at the walls, so that the pan in Start runs from x 61 to 85.
        engine::Vector3 p = cameraTransform->position();
        cameraTransform->SetPosition({kWallsX, p.y, p.z});
    }
    // Turns the layer's index into a one-bit mask, so the edge rays meet that layer alone; index 8
    // would give 256.
    layerMask = 1 << BattleLayers::Layer(CAMERA_COLLIDERS_LAYER);
    ZandoltInjector::the().SetObject<Touch_Battle>(engine::Ref<Touch_Battle>(this));
}

void Touch_Battle::OnDestroy() {
    // Another controller may have taken the entry by now, and its registration must stay.
    if (ZandoltInjector::the().InjectInstance<Touch_Battle>().get() == this)
        ZandoltInjector::the().RemoveObject<Touch_Battle>(false);
}

void Touch_Battle::Start() {
    WorldScreen screen = MainController::worldScreen;
    float panX = 0.0f;
    if (screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted)
        panX = kInvasionPanX;
    else if (screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted)
        panX = kWallsX;
    else
        return;  // at home the camp is shown as it stands
    if (!cameraTransform) return;
    engine::Ref<Touch_Battle> self(this);
    engine::Tweens::MoveX(*cameraTransform, panX, 1.75f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetDelay(1.25f)
        ->SetUpdate(true)
        ->OnComplete([self] {
            // The tween may end after this component is gone, hence the handle instead of a bare
            // this.
            if (!self) return;
            // The display may have woken after this component and registered only then.
            if (!self->uiController) self->uiController = ZandoltInjector::the().InjectInstance<UIController>();
            if (self->uiController) self->uiController->ShowLevelUI();
        });
}

void Touch_Battle::TouchingBackground(bool touching) {
    isTouchingBackground = touching;
}

void Touch_Battle::Update() {
    if (!cameraTransform || !myCamera) return;
    Scroll();
    FindEdges();
    KeepInsideLimits();
}

void Touch_Battle::Scroll() {
    const bool home = !IsMapScreen(MainController::worldScreen);
    if (isTouchingBackground && engine::Input::touchCount() == 1) {
        engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Began) accumulatedMovementX = 0.0f;
        float width = static_cast<float>(myCamera->pixelWidth());
        // Finger speed in screen widths per second: 54 pixels on a 1080 pixel view in 0.02 s give
        // 0.05 / 0.02 = 2.5. A zero width or time counts as no movement.
        float v = (width > 0 && touch.deltaTime > 0) ? touch.deltaPosition.x / width / touch.deltaTime : 0.0f;
        if (v != 0.0f && std::isfinite(v)) {
            if (home) {
                // The finger drags the camp: the camera goes against it.
                if ((v > 0) == (accumulatedMovementX > 0) && accumulatedMovementX != 0.0f) accumulatedMovementX = 0.0f;
                accumulatedMovementX -= v;
                if (uiController) uiController->RemoveScrollHint();
            } else {
                // A finger that turns back drops the old inertia first: with 0.4 stored, a speed
                // of -0.1 leaves -0.1, not 0.3. The home branch tests for equal signs because it
                // stores the speed negated.
                if ((v > 0) != (accumulatedMovementX > 0) && accumulatedMovementX != 0.0f) accumulatedMovementX = 0.0f;
                accumulatedMovementX += v;
            }
        }
    }
    if (std::fabs(accumulatedMovementX) > accumulatedThreshold) {
        // Unscaled time keeps the scroll alive while the game is frozen. With 1 stored and a frame
        // of 0.02 s, the camera moves 0.02 * 7.5 = 0.15 and the store falls by 0.02 * 5.5 to 0.89,
        // so the glide dies away.
        amountMove = accumulatedMovementX * engine::Time::unscaledDeltaTime();
        accumulatedMovementX -= amountMove * speedResistance;
        engine::Vector3 p = cameraTransform->localPosition();
        cameraTransform->SetLocalPosition({p.x + amountMove * speedScroll, p.y, p.z});
    } else {
        accumulatedMovementX = 0.0f;
        amountMove = 0.0f;
    }
}

void Touch_Battle::FindEdges() {
    engine::Ray left = myCamera->ViewportPointToRay({0.0f, 0.5f, 0.0f});
    engine::Ray right = myCamera->ViewportPointToRay({1.0f, 0.5f, 0.0f});
    // A ray that misses leaves the edge at its last measured value.
    if (auto hit = engine::Physics::Raycast(left, engine::Physics::kInfinity, layerMask)) cameraEdgeLeft = hit->point.x;
    if (auto hit = engine::Physics::Raycast(right, engine::Physics::kInfinity, layerMask))
        cameraEdgeRight = hit->point.x;
}

void Touch_Battle::KeepInsideLimits() {
    engine::Vector3 p = cameraTransform->position();
    float shift = 0.0f;
    if (!IsMapScreen(MainController::worldScreen)) {
        // Only one end is corrected per call, the right one first: a right edge at 60 gives a
        // shift of 57.6 - 60 = -2.4.
        if (cameraEdgeRight > kHomeRightLimit)
            shift = kHomeRightLimit - cameraEdgeRight;
        else if (cameraEdgeLeft < kHomeLeftLimit)
            shift = kHomeLeftLimit - cameraEdgeLeft;
    } else {
        // Here x falls from the left of the screen to the right, so the comparisons are reversed:
        // a right edge at 22 gives a shift of +2.7.
        if (cameraEdgeRight < kMapRightLimit)
            shift = kMapRightLimit - cameraEdgeRight;
        else if (cameraEdgeLeft > kMapLeftLimit)
            shift = kMapLeftLimit - cameraEdgeLeft;
    }
    if (shift == 0.0f) return;
    cameraTransform->SetPosition({p.x + shift, p.y, p.z});
    // The edges moved with the camera; the next frame's rays would say the same.
    cameraEdgeLeft += shift;
    cameraEdgeRight += shift;
}

void Touch_Battle::MoveCameraTo(float x) {
    if (IsMapScreen(MainController::worldScreen)) return;
    if (!cameraTransform) {
        ChooseCamera();
        if (!cameraTransform) return;
    }
    // Takes 0.75 s with the delay, also under a frozen clock. Update keeps running meanwhile, so
    // the limits hold during the glide.
    engine::Tweens::MoveX(*cameraTransform, x, 0.5f)->SetEase(engine::Ease::InOutQuad)->SetDelay(0.25f)->SetUpdate(true);
}

void Touch_Battle::MoveCameraToWalls() {
    MoveCameraTo(kWallsX);
}

void Touch_Battle::MoveCameraToEdge() {
    MoveCameraTo(kEdgeX);
}

void Touch_Battle::MoveCameraToTowers() {
    if (!cameraTransform || !myCamera) ChooseCamera();
    if (!cameraTransform || !myCamera) return;
    // The target is worked out from the edges, so they are measured at the camera's present place.
    // With the camera at 50 and its left edge at 40, the target is 50 + (24.7 - 40) = 34.7.
    FindEdges();
    // The camera's x at which its left edge meets the camp's limit: the farthest the scroll allows.
    MoveCameraTo(cameraTransform->position().x + (kHomeLeftLimit - cameraEdgeLeft));
}

}  // namespace game
