/*
 * Turns a stored local size into an oriented box shape, and reports each new size through
 * ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::ShapeAtOrigin(Quaternion rotation, Vector3 scale) const {
    // Size 2 at scale 3 gives a half extent of 3.
    return Shape::Box(CenterOffset(rotation, scale), rotation, Vector3::Scale(size_, scale) * 0.5f);
}

}  // namespace engine
