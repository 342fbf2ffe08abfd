#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    Pose pose = WorldPose();
    return Shape::Box(pose.center, pose.rotation, Vector3::Scale(size_, pose.scale) * 0.5f);
}

}  // namespace engine
