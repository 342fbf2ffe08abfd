#pragma once
// A collider's volume in world space and the exact tests between volumes: an oriented box, or a
// "rounded" volume made of a segment grown by a radius (a sphere when the segment is a point, a capsule
// otherwise).
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

struct Shape {
    enum class Kind : uint8_t { Box, Rounded };

    Kind kind = Kind::Rounded;
    // Box: centre, unit axes (the box's local x, y, z in the world) and half sizes along them.
    Vector3 center;
    Vector3 axis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    Vector3 halfExtents;
    // Box: half the size of its bounding box, worked out by Box() from the axes and half sizes.
    Vector3 boundsExtents;
    // Box: its axes are the world's (up to order and sign), so it is its own bounding box.
    bool aligned = true;
    // Rounded: the segment and the radius.
    Vector3 p0, p1;
    float radius = 0.0f;

    static Shape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static Shape Sphere(Vector3 center, float radius);
    static Shape Capsule(Vector3 p0, Vector3 p1, float radius);

    // Inline: every step makes the bounds of each moving capsule and sphere with it.
    Bounds bounds() const {
        if (kind == Kind::Box) {
            Bounds b;
            b.center = center;
            b.extents = boundsExtents;
            return b;
        }
        const Vector3 r(radius, radius, radius);
        return Bounds::FromMinMax(Vector3::Min(p0, p1) - r, Vector3::Max(p0, p1) + r);
    }
    // In line: a collider's volume is checked each time it is read, an arrow's with every turn of its flight.
    bool IsFinite() const {
        auto ok = [](Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
        if (kind == Kind::Box)
            return ok(center) && ok(halfExtents) && ok(axis[0]) && ok(axis[1]) && ok(axis[2]);
        return ok(p0) && ok(p1) && std::isfinite(radius);
    }
    void Translate(Vector3 delta);
    // True when the point is inside or within `tolerance` of the surface.
    bool Contains(Vector3 point, float tolerance = 0.0f) const;
    // The point of the volume nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;

    struct RayHit {
        float distance;
        Vector3 normal;
    };
    // The first entry of a ray that starts outside; `direction` is of unit length.
    std::optional<RayHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

    // True when the volumes overlap or lie within `margin` of each other.
    static bool Overlap(const Shape& a, const Shape& b, float margin = 0.0f);

    struct Penetration {
        Vector3 normal;  // move `a` along it to separate it from `b`
        float depth;     // how far; negative when apart (by less than the margin)
        Vector3 point;   // a contact point on the surface of `b`
    };
    // How to separate `a` from `b`; none when they are apart by more than `margin`.
    static std::optional<Penetration> Penetrate(const Shape& a, const Shape& b, float margin = 0.0f);
    // Penetrate's normal and depth, the same to the bit, without working out the contact point (zero, but
    // for two boxes): the pushes between solids move along the normal and need none.
    static std::optional<Penetration> Separation(const Shape& a, const Shape& b, float margin = 0.0f);

    // Overlap and Penetrate without the shortcuts they take for common cases (upright capsules in upright
    // boxes, spheres, boxes on the world's axes). The answers are the same to the bit; these exist so that
    // tests can hold the shortcuts to it.
    static bool OverlapByGeneralPath(const Shape& a, const Shape& b, float margin = 0.0f);
    static std::optional<Penetration> PenetrateByGeneralPath(const Shape& a, const Shape& b,
                                                             float margin = 0.0f);
};

}  // namespace engine
