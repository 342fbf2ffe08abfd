#pragma once
// A camera: perspective (vertical field of view, the screen's aspect) or orthographic (half-height in
// world units). It looks along its transform's forward (+z), up along its up. Screen points are pixels
// from the bottom-left with z the distance in front of the camera; viewport points run 0..1.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

// A camera's view frozen for one frame's drawing: what the renderers project with.
struct CameraView {
    Vector3 position, right, up, forward;
    bool orthographic = false;
    float tanHalfFov = 0.577f, orthographicSize = 5, aspect = 16.0f / 9.0f;
    float nearClip = 0.3f, farClip = 1000;
    float width = 1280, height = 720;
    int cullingMask = ~0;

    Vector3 ToView(Vector3 world) const {
        Vector3 d = world - position;
        return {Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, forward)};
    }
    // ToView(world).z alone, the same arithmetic: the depth in front of the camera.
    float ViewZ(Vector3 world) const { return Vector3::Dot(world - position, forward); }
    Vector3 ToWorld(Vector3 view) const { return position + right * view.x + up * view.y + forward * view.z; }
    // A point in view space to screen pixels (its z in front of the near plane for a perspective view).
    Vector2 Project(Vector3 v) const;
    // Screen pixels per world unit at a distance in front of the camera.
    float PixelsPerUnit(float depth) const;
    // Whether a sphere (centre in view space) reaches into the view.
    bool SphereVisible(Vector3 viewCenter, float radius) const;
};

class Camera : public Behaviour {
  public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;  // cameras draw in ascending depth
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = ~0;  // layers drawn, one bit per layer

    // The screen the camera draws on (the current drawing surface).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // screen.z is the distance in front of the camera of the point wanted.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point (z ignored); the direction has length 1.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    CameraView View() const;

    // The enabled camera tagged "MainCamera" with the lowest depth, or null.
    static Camera* main();
    // The enabled camera on an object with that tag (lowest depth first), or null.
    static Camera* FindByTag(const std::string& tag);
    // Every enabled camera, in drawing order.
    static std::vector<Camera*> allCameras();
    // The same into out, which keeps its room (the render system asks every frame).
    static void AllCameras(std::vector<Camera*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    static auto& List();
    int slot_ = -1;
};

}  // namespace engine
