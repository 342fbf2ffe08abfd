#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Quaternion rotation = t.rotation();
    Vector3 c = t.position() + rotation * Vector3::Scale(scale, center());
    return Shape::Box(c, rotation, Vector3::Scale(size_, scale) * 0.5f);
}

}  // namespace engine
