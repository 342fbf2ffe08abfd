#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box along the object's axes, scaled with the object.
class BoxCollider : public Collider {
  public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);
    Shape ShapeAtOrigin(Quaternion rotation, Vector3 scale) const override;

  private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
