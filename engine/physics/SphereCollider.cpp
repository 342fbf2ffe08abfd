/*
 * Stores the radius before calling ShapeChanged, and builds the sphere from absolute values, so
 * negative radii or scales still give a usable size.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Shape SphereCollider::ShapeAtOrigin(Quaternion rotation, Vector3 scale) const {
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return Shape::Sphere(CenterOffset(rotation, scale), std::fabs(radius_) * s);
}

}  // namespace engine
