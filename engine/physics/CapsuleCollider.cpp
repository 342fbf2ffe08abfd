/*
 * Builds the capsule as a segment between the centres of its two end spheres plus a radius, taking
 * mirrored scales by their absolute value.
 */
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
    // direction_ indexes the scale array in ShapeAtOrigin, so nothing outside 0 to 2 may be
    // stored.
    if (direction < X || direction > Z) {
        Log::Error("CapsuleCollider: direction " + std::to_string(direction) + " is not 0, 1 or 2");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

Shape CapsuleCollider::ShapeAtOrigin(Quaternion rotation, Vector3 scale) const {
    float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    float along = s[direction_];
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    float r = std::fabs(radius_) * across;
    // The end caps are part of the height: height 2 and radius 0.5 at scale 1 leave 0.5 each way.
    // A height below twice the radius gives 0, which makes a sphere.
    float half = std::max(std::fabs(height_) * along * 0.5f - r, 0.0f);
    Vector3 local =
        direction_ == X ? Vector3::right() : (direction_ == Y ? Vector3::up() : Vector3::forward());
    Vector3 axis = rotation * local * half;
    Vector3 center = CenterOffset(rotation, scale);
    return Shape::Capsule(center - axis, center + axis, r);
}

}  // namespace engine
