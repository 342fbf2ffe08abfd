#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

const SpriteRenderer::Placement& SpriteRenderer::Place() const {
    uint64_t stamp;
    const Transform::WorldPose& pose = gameObject().transform().worldPose(stamp);
    Placement& c = placed_;
    if (c.stamp == stamp && SameBits(c.size, size) && SameBits(c.pivot, pivot)) return c;
    c.stamp = stamp;
    c.size = size;
    c.pivot = pivot;
    const Vector3 s = pose.scale;
    const Quaternion q = pose.rotation;
    const Vector3 p = pose.position;
    float w = size.x * s.x, h = size.y * s.y;
    Vector3 local{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0};
    c.center = p + q * local;
    c.radius = 0.5f * std::sqrt(w * w + h * h);
    c.ax = q * Vector3{w, 0, 0};
    c.ay = q * Vector3{0, h, 0};
    c.corner = p - c.ax * pivot.x - c.ay * pivot.y;
    return c;
}

void SpriteRenderer::Render(const CameraView& view, DrawList& out) const {
    const Placement& placed = Place();
    const Vector3 ax = placed.ax, ay = placed.ay, corner = placed.corner;
    if (!out.buildsGeometry()) {
        // Counting: whether a corner of the quad below is in front of the near plane, its depths
        // summed as the quad's are.
        out.Begin(sprite);
        const float nearZ = view.nearClip;
        float oz = view.ViewZ(corner);
        float zs = 0, zt = 0;
        bool inFront = oz >= nearZ;
        if (!inFront) {
            zs = oz + (view.ViewZ(corner + ax) - oz);
            zt = view.ViewZ(corner + ay) - oz;
            inFront = zs >= nearZ || zs + zt >= nearZ || oz + zt >= nearZ;
        }
        if (inFront) out.CountPiece();
        return;
    }
    Vector3 o = view.ToView(corner);
    Vector3 es = view.ToView(corner + ax) - o, et = view.ToView(corner + ay) - o;
    Vector2 off = sprite ? uvOffset : Vector2{};
    Vector2 uv0{(flipX ? 1.0f : 0.0f) + off.x, (flipY ? 0.0f : 1.0f) - off.y};
    out.Begin(sprite);
    out.AddTiledQuad(view, o, es, et, color, uv0, {flipX ? -1.0f : 1.0f, 0}, {0, flipY ? 1.0f : -1.0f});
}

}  // namespace engine
