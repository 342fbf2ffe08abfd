#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
    Pose pose = WorldPose();
    float s = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    return Shape::Sphere(pose.center, std::fabs(radius_) * s);
}

}  // namespace engine
