/*
 * Converts points between world, view, viewport and screen space for a camera component, and keeps
 * the enabled cameras in one shared list. View() snapshots the pose, lens and target size into a
 * CameraView, with limits that keep later divisions finite. The world and screen conversions each
 * take a fresh snapshot, and the viewport ones scale their input or result by the pixel size.
 * OnEnable and OnDisable maintain the list that AllCameras sorts by depth.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ComponentList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ViewCuller.h"

namespace engine {

Vector2 CameraView::Project(Vector3 v) const {
    float nx, ny;
    if (orthographic) {
        nx = v.x / (orthographicSize * aspect);
        ny = v.y / orthographicSize;
    } else {
        // Avoids dividing by zero at the camera plane. Points behind the camera keep their
        // negative z and come out mirrored, so callers must check the depth too.
        float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
        nx = v.x / (z * tanHalfFov * aspect);
        ny = v.y / (z * tanHalfFov);
    }
    return {(nx * 0.5f + 0.5f) * width, (ny * 0.5f + 0.5f) * height};
}

// With height 1080, an orthographicSize of 5 gives 108 pixels per unit; a 90 degree perspective
// view at depth 10 gives 54.
float CameraView::PixelsPerUnit(float depth) const {
    if (orthographic) return height / (2.0f * orthographicSize);
    return height / (2.0f * std::max(depth, 1e-4f) * tanHalfFov);
}

bool CameraView::SphereVisible(Vector3 c, float r) const {
    return ViewCuller(*this).SphereVisible(c, r);
}

auto& Camera::List() {
    static ComponentList<Camera, &Camera::slot_> list;
    return list;
}

void Camera::Awake() {
    RenderSystem::Get();
}

void Camera::OnEnable() {
    List().Add(this);
}

void Camera::OnDisable() {
    List().Remove(this);
}

int Camera::pixelWidth() const {
    return Graphics::Current().width();
}

int Camera::pixelHeight() const {
    return Graphics::Current().height();
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / h : 1.0f;
}

CameraView Camera::View() const {
    CameraView v;
    const Transform& t = transform();
    Quaternion q = t.rotation();
    v.position = t.position();
    v.right = q * Vector3::right();
    v.up = q * Vector3::up();
    v.forward = q * Vector3::forward();
    v.orthographic = orthographic;
    // The clamp stays below 180 degrees, where the tangent of the half angle would blow up.
    v.tanHalfFov = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    // Only sizes near zero are replaced; a negative size keeps its sign.
    v.orthographicSize = std::fabs(orthographicSize) > 1e-6f ? orthographicSize : 1e-6f;
    v.width = static_cast<float>(std::max(1, pixelWidth()));
    v.height = static_cast<float>(std::max(1, pixelHeight()));
    v.aspect = v.width / v.height;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.cullingMask = cullingMask;
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    CameraView v = View();
    Vector3 p = v.ToView(world);
    Vector2 s = v.Project(p);
    return {s.x, s.y, p.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

// Reverses Project: pixel 600 of 800 becomes nx 0.5, then is scaled by the view size at that
// depth. screen.z is distance along the camera's forward axis, not along the ray.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    CameraView v = View();
    float nx = screen.x / v.width * 2.0f - 1.0f, ny = screen.y / v.height * 2.0f - 1.0f;
    float z = screen.z;
    Vector3 p = v.orthographic ? Vector3{nx * v.orthographicSize * v.aspect, ny * v.orthographicSize, z}
                               : Vector3{nx * z * v.tanHalfFov * v.aspect, ny * z * v.tanHalfFov, z};
    return v.ToWorld(p);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / std::max(1, pixelWidth()), screen.y / std::max(1, pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * std::max(1, pixelWidth()), viewport.y * std::max(1, pixelHeight()), viewport.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    Vector3 dir = orthographic ? transform().forward() : (origin - transform().position()).normalized();
    // No direction is left when the origin falls on the camera itself, as with a nearClipPlane of
    // 0.
    if (dir.sqrMagnitude() == 0.0f) dir = transform().forward();
    return {origin, dir};
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    return ScreenPointToRay(ViewportToScreenPoint(viewport));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

// Replaces the contents of out, so a caller can reuse one vector without reallocating.
void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    List().ForEach([&](Camera& c) { out.push_back(&c); });
    // A stable insertion sort: a handful of cameras, and std::stable_sort takes a buffer each call.
    auto before = [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->instanceId() < b->instanceId();
    };
    // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. Equal depths are ordered by instanceId, so
    // registration order doesn't matter.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        for (; j > 0 && before(c, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

// The lowest depth wins, the first one found wins a tie, and null means no enabled camera has the
// tag.
Camera* Camera::FindByTag(const std::string& tag) {
    Camera* best = nullptr;
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) {
        for (Camera* c : g->GetComponents<Camera>())
            if (c->isActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    }
    return best;
}

// Searches anew on each call and can return null.
Camera* Camera::main() {
    return FindByTag(kMainCameraTag);
}

}  // namespace engine
