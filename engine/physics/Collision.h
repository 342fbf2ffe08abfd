#pragma once
// What a behaviour learns of a solid contact (OnCollisionEnter/Exit), seen from its own collider.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the body the other collider moves with, if any
    Vector3 point;             // where they touch
    Vector3 normal;            // from the other collider towards this one
    Vector3 relativeVelocity;  // the other's velocity minus this one's

    // The other collider's object and transform; null once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
