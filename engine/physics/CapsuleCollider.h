#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with half-sphere ends, `height` long in all (ends included) along one of the
// object's axes. The height scales with that axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
  public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // 0, 1 or 2 for the object's x, y or z axis; anything else is refused with a log line.
    void SetDirection(int direction);
    Shape ShapeAtOrigin(Quaternion rotation, Vector3 scale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y;
};

}  // namespace engine
