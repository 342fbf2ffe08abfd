/*
 * Each accessor resolves the collider reference at the call and asks the collider itself, so
 * nothing but the reference is kept from the cast.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const {
    Collider* c = colliderRef.get();
    return c ? &c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = colliderRef.get();
    return c ? &c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = colliderRef.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
