/*
 * Turns a box, quad or disc into view-space faces for the draw list. The transform's pose and the
 * shape's fields become a kept placement, a centre and half-extent vectors, from which both
 * drawing and counting start. When the list builds geometry, faces are culled, shaded and added;
 * when it only counts, the same corners are tested by depth alone. A change to the faces or
 * corners of one path must be made in the other, or the counts stop matching the drawing.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"

namespace engine {

const ShapeRenderer::Placement& ShapeRenderer::PlaceAnew(const Transform::WorldPose& pose, uint64_t stamp) const {
    Placement& c = placed_;
    ++placeSerial_;
    c.stamp = stamp;
    c.shape = shape;
    c.segments = segments;
    c.size = size;
    const Vector3 sc = pose.scale;
    const Quaternion q = pose.rotation;
    Vector3 e = Vector3::Scale(size, sc);
    // A quad or disc is flat, so size.z must not widen its sphere: 3 by 4 at scale 1 gives radius
    // 2.5 whatever z holds.
    if (shape != ShapeKind::Box) e.z = 0;
    c.center = pose.position;
    c.radius = 0.5f * e.magnitude();
    c.rotation = q;
    c.ax = q * Vector3{size.x * sc.x * 0.5f, 0, 0};
    c.ay = q * Vector3{0, size.y * sc.y * 0.5f, 0};
    c.az = q * Vector3{0, 0, size.z * sc.z * 0.5f};
    return c;
}

Color ShapeRenderer::Shade(Vector3 n, bool twoSided) const {
    if (!shaded) return color;
    float d = -Vector3::Dot(n.normalized(), Light::MainDirection());
    if (twoSided) d = std::fabs(d);
    // A face turned away from the light keeps 0.45 of its colour; d of 0.5 gives 0.725, and 1 the
    // full colour.
    float b = 0.45f + 0.55f * std::max(0.0f, d);
    Color l = Light::MainColor();
    return {std::min(1.0f, color.r * b * l.r), std::min(1.0f, color.g * b * l.g),
            std::min(1.0f, color.b * b * l.b), color.a};
}

bool ShapeRenderer::AnyPieceInFront(const CameraView& view, Vector3 c, Vector3 ax, Vector3 ay, Vector3 az) const {
    const float nearZ = view.nearClip;
    // A face as Render makes it, down to the depths of the corners its quad is cut at the near plane by.
    auto face = [&](Vector3 d, Vector3 e1, Vector3 e2, bool twoSided) {
        Vector3 fc = c + d;
        if (!twoSided) {
            bool facing;
            if (view.orthographic) {
                // View rays are parallel here, so a face shows when its outward offset lowers the
                // depth. In perspective the line from the eye to the face's centre decides
                // instead, as a face off to the side can show while pointing slightly away.
                facing = view.ViewZ(fc + d) - view.ViewZ(fc) < 0;
            } else {
                Vector3 vfc = view.ToView(fc);
                facing = Vector3::Dot(view.ToView(fc + d) - vfc, vfc) < 0;
            }
            if (!facing) return false;
        }
        Vector3 corner = fc - e1 - e2;
        float oz = view.ViewZ(corner);
        if (oz >= nearZ) return true;
        // Going through oz looks redundant but repeats the rounding of Render's quad, whose sides
        // are differences from its first corner; simplified, a corner right at the near plane
        // could count differently.
        float zs = oz + (view.ViewZ(corner + e1 * 2.0f) - oz);
        float zt = view.ViewZ(corner + e2 * 2.0f) - oz;
        return zs >= nearZ || zs + zt >= nearZ || oz + zt >= nearZ;
    };
    switch (shape) {
        case ShapeKind::Box:
            return face(ax, az, ay, false) || face(-ax, -az, ay, false) || face(az, -ax, ay, false) ||
                   face(-az, ax, ay, false) || face(ay, ax, az, false) || face(-ay, ax, -az, false);
        case ShapeKind::Quad:
            return face(Vector3{}, ax, ay, true);
        case ShapeKind::Disc: {
            int n = std::clamp(segments, 3, 60);
            for (int i = 0; i < n; ++i) {
                float a = 2.0f * Mathf::PI * i / n;
                // Depth is linear across the disc, so when no rim point is in front, nothing
                // inside the rim is either.
                if (view.ViewZ(c + ax * std::cos(a) + ay * std::sin(a)) >= nearZ) return true;
            }
            return false;
        }
    }
    return false;
}

void ShapeRenderer::Render(const CameraView& view, DrawList& out) const {
    out.Begin(texture);
    if (!out.buildsGeometry()) {
        if (PieceInFront(view)) out.CountPiece();
        return;
    }
    const Placement& placed = Place();
    const Quaternion q = placed.rotation;
    const Vector3 c = placed.center, ax = placed.ax, ay = placed.ay, az = placed.az;
    Vector2 off = texture ? uvOffset : Vector2{};
    Vector2 uv0{off.x, 1.0f - off.y};

    // A face: centre + normal offset d, spanned by e1 (across) and e2 (up the picture).
    auto face = [&](Vector3 d, Vector3 e1, Vector3 e2, bool twoSided, Vector3 normal) {
        Vector3 fc = c + d;
        Vector3 vfc = view.ToView(fc);
        if (!twoSided) {
            Vector3 vn = view.ToView(fc + d) - vfc;
            bool facing = view.orthographic ? vn.z < 0 : Vector3::Dot(vn, vfc) < 0;
            if (!facing) return;
        }
        Vector3 corner = fc - e1 - e2;
        Vector3 o = view.ToView(corner);
        out.AddTiledQuad(view, o, view.ToView(corner + e1 * 2.0f) - o, view.ToView(corner + e2 * 2.0f) - o,
                         Shade(normal, twoSided), uv0, {1, 0}, {0, -1});
    };

    switch (shape) {
        case ShapeKind::Box:
            face(ax, az, ay, false, ax);
            face(-ax, -az, ay, false, -ax);
            face(az, -ax, ay, false, az);
            face(-az, ax, ay, false, -az);
            face(ay, ax, az, false, ay);
            face(-ay, ax, -az, false, -ay);
            break;
        case ShapeKind::Quad:
            // A quad has no outward offset, so the facing test would reject it from both sides;
            // twoSided skips that test.
            face(Vector3{}, ax, ay, true, q * Vector3::back());
            break;
        case ShapeKind::Disc: {
            Color col = Shade(q * Vector3::back(), true);
            // The clamp keeps n within v's 60 entries and above the three points a polygon needs.
            int n = std::clamp(segments, 3, 60);
            ViewVertex v[60];
            for (int i = 0; i < n; ++i) {
                float a = 2.0f * Mathf::PI * i / n;
                float ca = std::cos(a), sa = std::sin(a);
                v[i] = {view.ToView(c + ax * ca + ay * sa),
                        col,
                        {0.5f + 0.5f * ca + off.x, 0.5f - 0.5f * sa - off.y}};
            }
            out.AddPolygon(view, v, n);
            break;
        }
    }
}

}  // namespace engine
