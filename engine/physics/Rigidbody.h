#pragma once
// A body that the physics step moves: by its velocity and gravity, by forces, and out of the solid
// colliders it runs into. A kinematic body is moved by the game only (MovePosition or its transform) and
// pushes dynamic bodies without being pushed. The step integrates with semi-implicit Euler: velocity first,
// then position from the new velocity.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsSystem;

enum class ForceMode {
    Force,          // acts for one fixed step: Δv = F·Δt / m
    Acceleration,   // acts for one fixed step, whatever the mass: Δv = a·Δt
    Impulse,        // Δv = F / m
    VelocityChange  // Δv = the given vector
};

// Axes a body may not move along or turn about (world axes), combined with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(c)) == static_cast<uint32_t>(c);
}

class Rigidbody : public Behaviour {
  public:
    Rigidbody() { role_ = Role::Body; }
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // A mass at or below zero (or not a number) is refused with a log line.
    void SetMass(float mass);
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v) { velocity_ = v; }
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    // Linear damping per second: each step the velocity is scaled by max(0, 1 − drag·Δt).
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = std::max(0.0f, drag); }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = std::max(0.0f, drag); }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

    Vector3 position() const;
    Quaternion rotation() const;
    // Puts the body there at the next fixed step (a kinematic body is moved there, a dynamic one placed).
    void MovePosition(Vector3 position) { movePosition_ = position; }
    void MoveRotation(Quaternion rotation) { moveRotation_ = rotation; }
    // Applied at the next fixed step, once; ignored by a kinematic body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // A body asked to be destroyed no longer pushes its colliders out of solids.
    void OnDestroyRequested() override;

  private:
    friend class PhysicsSystem;
    float mass_ = 1.0f;
    Vector3 velocity_, angularVelocity_;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Pending until the next step.
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    bool registered_ = false;
    // The first of the world's colliders that move with it, -1 for none; the others follow it in the world's
    // chain of them, so that a body that changes or goes finds its colliders without a walk over all.
    int32_t firstSlot_ = -1;
};

}  // namespace engine
