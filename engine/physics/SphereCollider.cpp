#include "engine/physics/SphereCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 c = t.position() + t.rotation() * Vector3::Scale(scale, center());
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return Shape::Sphere(c, std::fabs(radius_) * s);
}

}  // namespace engine
