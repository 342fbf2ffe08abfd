/*
 * Draws one quad from a kept placement: a bottom-left corner and two full side vectors, worked out
 * again only when the pose, size or pivot changes. Render gives the draw list that quad in view
 * space or, when the list only counts, one piece if a corner is in front of the near plane.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

const SpriteRenderer::Placement& SpriteRenderer::PlaceAnew(const Transform::WorldPose& pose, uint64_t stamp) const {
    Placement& c = placed_;
    ++placeSerial_;
    c.stamp = stamp;
    c.size = size;
    c.pivot = pivot;
    const Vector3 s = pose.scale;
    const Quaternion q = pose.rotation;
    const Vector3 p = pose.position;
    float w = size.x * s.x, h = size.y * s.y;
    // From the pivot to the centre: a width of 4 with pivot.x 0.25 puts the centre 1 to the right,
    // and the corner below 1 to the left.
    Vector3 local{(0.5f - pivot.x) * w, (0.5f - pivot.y) * h, 0};
    c.center = p + q * local;
    c.radius = 0.5f * std::sqrt(w * w + h * h);
    c.ax = q * Vector3{w, 0, 0};
    c.ay = q * Vector3{0, h, 0};
    c.corner = p - c.ax * pivot.x - c.ay * pivot.y;
    return c;
}

bool SpriteRenderer::PieceInFront(const CameraView& view) const {
    const Placement& placed = Place();
    const Vector3 ax = placed.ax, ay = placed.ay, corner = placed.corner;
    const float nearZ = view.nearClip;
    const float oz = view.ViewZ(corner);
    if (oz >= nearZ) return true;
    const float zs = oz + (view.ViewZ(corner + ax) - oz);
    const float zt = view.ViewZ(corner + ay) - oz;
    return zs >= nearZ || zs + zt >= nearZ || oz + zt >= nearZ;
}

void SpriteRenderer::Render(const CameraView& view, DrawList& out) const {
    if (!out.buildsGeometry()) {
        out.Begin(sprite);
        if (PieceInFront(view)) out.CountPiece();
        return;
    }
    const Placement& placed = Place();
    const Vector3 ax = placed.ax, ay = placed.ay, corner = placed.corner;
    Vector3 o = view.ToView(corner);
    Vector3 es = view.ToView(corner + ax) - o, et = view.ToView(corner + ay) - o;
    Vector2 off = sprite ? uvOffset : Vector2{};
    // A flip starts at the opposite edge and steps backwards: with flipX and no offset, u runs
    // from 1 to 0.
    Vector2 uv0{(flipX ? 1.0f : 0.0f) + off.x, (flipY ? 0.0f : 1.0f) - off.y};
    out.Begin(sprite);
    out.AddTiledQuad(view, o, es, et, color, uv0, {flipX ? -1.0f : 1.0f, 0}, {0, flipY ? 1.0f : -1.0f});
}

}  // namespace engine
