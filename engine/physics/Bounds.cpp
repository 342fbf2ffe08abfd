/*
 * Box tests and growth worked out on the two corners, which are derived from the stored centre and
 * half size on each call. Growing to take in a point or box goes back through SetMinMax, which
 * moves the centre too.
 */
#include "engine/physics/Bounds.h"

#include <limits>

namespace engine {

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 a0 = min(), a1 = max();
    return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
}

void Bounds::Encapsulate(Vector3 p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
}

void Bounds::Expand(float amount) {
    // The centre stays put: an amount of 2 moves each face out by 1.
    float h = amount * 0.5f;
    extents += Vector3(h, h, h);
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    Vector3 a0 = min(), a1 = max();
    // std::clamp needs its low bound no greater than its high one, so the extents must not be
    // negative here.
    return {std::clamp(p.x, a0.x, a1.x), std::clamp(p.y, a0.y, a1.y), std::clamp(p.z, a0.z, a1.z)};
}

float Bounds::SqrDistance(Vector3 p) const {
    return (ClosestPoint(p) - p).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    Vector3 d = ray.direction.normalized();
    if (d.sqrMagnitude() == 0.0f) return false;
    // Starting at 0 drops whatever lies behind the origin, and leaves t0 at 0 when the origin is
    // inside.
    float t0 = 0.0f, t1 = std::numeric_limits<float>::infinity();
    if (!ClipRay(ray.origin, d, min(), max(), t0, t1)) return false;
    if (distance) *distance = t0;
    return true;
}

}  // namespace engine
