#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/battle/WorldScreen.h"

namespace engine {
class Camera;
}

namespace game {
class UIController;

// Scrolls the main scene's camera sideways with one finger, with inertia, keeps it inside the
// battlefield's ends and moves it to fixed places. The battlefield's ends are colliders on the layer
// "CameraColliders": rays through the middle of the screen's sides tell where the view ends.
// Registered in ZandoltInjector at creation.
class Touch_Battle : public engine::Behaviour {
  public:
    static constexpr const char* CAMERA_ATTACK_TAG = "CameraAttack";
    static constexpr const char* CAMERA_DEFENCE_TAG = "CameraDefence";
    static constexpr const char* CAMERA_COLLIDERS_LAYER = "CameraColliders";
    // The battlefield's x seen at the screen's edges may not pass these: at home the camera looks
    // along +z, in the map battles it faces the other way.
    static constexpr float kHomeLeftLimit = 24.7f;
    static constexpr float kHomeRightLimit = 57.6f;
    static constexpr float kMapRightLimit = 24.7f;
    static constexpr float kMapLeftLimit = 69.9f;
    // Places of the camera's x.
    static constexpr float kWallsX = 61.0f;
    static constexpr float kEdgeX = 56.0f;
    static constexpr float kInvasionPanX = 85.0f;

    // The finger rests on the battlefield's background (its control's press and release).
    bool isTouchingBackground = false;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<UIController> uiController;
    int layerMask = 0;
    // Scroll speed in screen widths per second; below the threshold the camera rests.
    float accumulatedMovementX = 0.0f;
    float accumulatedThreshold = 0.001f;
    float speedScroll = 7.5f;
    float speedResistance = 5.5f;
    float amountMove = 0.0f;
    // The battlefield's x at the screen's left and right edge, from the last rays that hit.
    float cameraEdgeLeft = 0.0f;
    float cameraEdgeRight = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TouchingBackground(bool touching);
    // Home screens only: the camera glides back to the walls (after a wave) or to the camp's edge.
    void MoveCameraToWalls();
    void MoveCameraToEdge();
    // As far towards the camp's back as the camera goes, where the towers stand.
    void MoveCameraToTowers();

    // Whether the camera faces the map battles' way on this screen.
    static bool IsMapScreen(WorldScreen screen);
    // The camera of the first shown object tagged CAMERA_DEFENCE_TAG, switched on or not: what the
    // camp's icons are projected through. Unlike engine::Camera::FindByTag it keeps a camera the
    // scene has switched off for a map battle's screen, and one whose switch comes later.
    static engine::Ref<engine::Camera> CampCamera();

  private:
    void ChooseCamera();
    void Scroll();
    void FindEdges();
    void KeepInsideLimits();
    void MoveCameraTo(float x);
};
}  // namespace game
