#pragma once
// The base of every collider: a volume on a game object that takes part in contacts and queries while it
// is enabled and its object is active.
//
// Taking a collider out of the world - disabling it, deactivating its object or destroying it (the
// deferred destroy included) - happens at once: queries stop finding it from that moment, and its ongoing
// contacts end without exit calls, as on the platform the game was written for. Exit calls come from a
// real separation only. Enabling the collider again while it still overlaps something raises a fresh
// enter at the next fixed step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

class Collider : public Behaviour {
  public:
    ~Collider() override;

    // A trigger reports overlaps and blocks nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // The volume's centre in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The world-space box around the volume at the object's current pose.
    Bounds bounds() const { return WorldShape().bounds(); }
    // The body this collider moves with: the nearest one on its object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // The point of the volume nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const { return WorldShape().ClosestPoint(point); }
    // The volume in world space at the object's current pose: its volume at the origin, moved to the
    // transform's position.
    Shape WorldShape() const;
    // The volume of this collider on a transform at the world's origin turned by `rotation` and scaled by
    // `scale` (the collider's centre offset included).
    virtual Shape ShapeAtOrigin(Quaternion rotation, Vector3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Collider() { role_ = Role::Collider; }
    // Where the volume's centre lies from the transform's position, for this rotation and scale.
    Vector3 CenterOffset(Quaternion rotation, Vector3 scale) const {
        return rotation * Vector3::Scale(scale, center_);
    }
    // Called by the shapes' setters: the world re-reads the volume.
    void ShapeChanged();
    // The world looks at this collider again at its next look: it may be leaving, or re-layered.
    void OnDestroyRequested() override;
    void OnLayerChanged() override;
    void OnTriggerStayWishChanged() override;

  private:
    friend class PhysicsSystem;
    bool isTrigger_ = false;
    Vector3 center_;
    uint32_t shapeVersion_ = 0;
    int32_t slot_ = -1;  // the collider's entry in the world while it is in it
};

}  // namespace engine
