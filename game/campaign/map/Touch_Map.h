#pragma once
// The campaign map's orthographic camera: one finger drags the map, two fingers pinch to zoom, and
// every frame the view is pushed back inside the map's rectangle. On a desktop the mouse is the
// finger, Ctrl adds the mirrored second finger of a pinch, and each wheel notch zooms as a short
// pinch would. The position is kept for the whole run so that the map reopens where a city was
// tapped before a battle; the camp's map button puts it back to the initial place.
// Registered in ZandoltInjector while it exists.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class UILayersController;

class Touch_Map : public engine::Behaviour {
  public:
    // The map's rectangle in world units, centred on the origin.
    static constexpr float kMapHalfWidth = 19.4f;
    static constexpr float kMapHalfHeight = 10.5f;
    // A wheel notch zooms as this many frames of pinching would.
    static constexpr float kWheelNotchFrames = 6.0f;

    // The camera position applied when the map is created.
    static inline engine::Vector3 LastPositionCamera{0.0f, 0.0f, 0.0f};
    static inline const engine::Vector3 InitialCameraPosition{10.0f, 1.0f, -100.0f};

    // Drag speed fully zoomed in and fully zoomed out: screen widths per second of frame time.
    float moveSpeedMin = 320.0f;
    float moveSpeedMax = 1070.0f;
    // Change of the orthographic size per second of pinching.
    float zoomSpeed = 8.0f;
    // Bounds of the orthographic size (half the view's height, world units).
    float zoomMin = 3.0f;
    float zoomMax = 10.0f;
    // The finger that drives the drag; -1 when none.
    int touchIndex = -1;
    // Screen position of the drag finger at the previous step.
    float startX = 0.0f;
    float startY = 0.0f;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Camera> myCamera;
    engine::Ref<UILayersController> uiLayersController;

    // Back to the initial position; the camp's map button calls it before the map is loaded.
    static void ResetCameraPosition();
    // Keeps the camera's current position (a city tap calls it).
    void SaveCameraPosition();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();

  private:
    void Drag();
    void Pinch();
    void Wheel();
    void KeepInsideMap();
    void ClampZoom();
};

}  // namespace game
