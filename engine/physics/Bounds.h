#pragma once
// An axis-aligned box in world space: what a collider's `bounds()` gives and what area tests compare.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Touching boxes intersect; a point on a face is contained.
    bool Intersects(const Bounds& other) const;
    bool Contains(Vector3 point) const;
    // Grows to take in a point or a box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows by `amount` in total along every axis (half on each side).
    void Expand(float amount);
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    // Distance along the ray to the first point inside (0 when the origin is inside); false on a miss.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    // Narrows [t0, t1] to the part of origin + t·direction inside the box [min, max]; false when none is.
    static bool ClipRay(Vector3 origin, Vector3 direction, Vector3 min, Vector3 max, float& t0, float& t1);

    constexpr bool operator==(const Bounds&) const = default;
};

// Inline: every step makes the bounds of each moving capsule and sphere, and of each gather's query box.
inline Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

inline void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

// Inline: the ray queries call it for every candidate.
inline bool Bounds::ClipRay(Vector3 origin, Vector3 direction, Vector3 min, Vector3 max, float& t0,
                            float& t1) {
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace engine
