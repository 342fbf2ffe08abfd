/*
 * Gathers what the game asks of a body and keeps the physics system informed. Enabling registers
 * the body, forces pile up by mode until the fixed step, and a kinematic switch is reported only
 * while registered.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (registered_) PhysicsSystem::Get().Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody: a mass must be above zero; " + std::to_string(mass) + " is refused");
        return;
    }
    mass_ = mass;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Set before the call, so BodyChanged sees the new state.
    isKinematic_ = kinematic;
    if (registered_) PhysicsSystem::Get().BodyChanged(*this);
}

void Rigidbody::OnDestroyRequested() {
    // A kinematic body's colliders do not count as moving with it either way.
    if (registered_ && !isKinematic_) PhysicsSystem::Get().BodyChanged(*this);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!(std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z))) {
        Log::Error("Rigidbody: a force that is not finite is ignored");
        return;
    }
    // Separate sums because mass and step scale each mode differently: with mass 2 and a 0.02 s
    // step, 10 adds 0.1 as Force but 5 as Impulse.
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Get().Register(*this);
}

void Rigidbody::OnDisable() {
    PhysicsSystem::Get().Unregister(*this);
}

}  // namespace engine
