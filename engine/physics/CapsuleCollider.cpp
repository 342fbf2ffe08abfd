#include "engine/physics/CapsuleCollider.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < X || direction > Z) {
        Log::Error("CapsuleCollider: direction " + std::to_string(direction) + " is not 0, 1 or 2");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Shape CapsuleCollider::WorldShape() const {
    Pose pose = WorldPose();
    float s[3] = {std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
    float along = s[direction_];
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float r = std::fabs(radius_) * across;
    float half = std::max(std::fabs(height_) * along * 0.5f - r, 0.0f);
    Vector3 local =
        direction_ == X ? Vector3::right() : (direction_ == Y ? Vector3::up() : Vector3::forward());
    Vector3 axis = pose.rotation * local * half;
    return Shape::Capsule(pose.center - axis, pose.center + axis, r);
}

}  // namespace engine
