/*
 * Ties a collider to the physics world: enabling registers it, disabling or destruction takes it
 * out, and changes in between are passed on. A slot_ of 0 or more marks it as being in the world,
 * and change notices are sent only then.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Covers a collider that dies while still registered.
    if (slot_ >= 0) PhysicsSystem::Get().Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not count as a change of shape.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Counted outside the world as well, so a change made while disabled still shows in the
    // version.
    ++shapeVersion_;
    if (slot_ >= 0) PhysicsSystem::Get().ColliderChanged(*this);
}

void Collider::OnDestroyRequested() {
    if (slot_ >= 0) PhysicsSystem::Get().ColliderChanged(*this);
}

void Collider::OnLayerChanged() {
    if (slot_ >= 0) PhysicsSystem::Get().ColliderChanged(*this);
}

void Collider::OnTriggerStayWishChanged() {
    if (slot_ >= 0) PhysicsSystem::Get().TriggerStayWishChanged(*this);
}

Shape Collider::WorldShape() const {
    const Transform& t = transform();
    Shape s = ShapeAtOrigin(t.rotation(), t.lossyScale());
    // Rotation and scale are already in the shape, so only the move remains.
    s.Translate(t.position());
    return s;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    PhysicsSystem::Get().Register(*this);
}

void Collider::OnDisable() {
    PhysicsSystem::Get().Unregister(*this);
}

}  // namespace engine
