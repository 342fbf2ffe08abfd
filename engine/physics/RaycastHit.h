#pragma once
// One hit of a ray cast. The collider is held by reference: the accessors give null once it is destroyed,
// so a hit kept in a buffer never leads to freed memory.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;          // where the ray enters the collider
    Vector3 normal;         // the surface normal there
    float distance = 0.0f;  // from the ray's origin
    Ref<Collider> colliderRef;

    Collider* collider() const { return colliderRef.get(); }
    // The hit collider's transform and object, and the body it moves with; null when gone.
    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
