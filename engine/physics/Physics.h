#pragma once
// The game-facing physics calls: settings, the layer collision matrix, ray casts and overlap queries.
// Queries see every collider where its transform is now (they re-read what moved since they last looked)
// and never report a collider that is disabled, inactive or being destroyed. Results come nearest first;
// equal distances go by collider instance id, so results never depend on the order of creation in cells.
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class GameObject;

class Physics {
  public:
    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast": what ray casts test unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // (0, −9.81, 0) unless set.
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries report triggers when they are not told (true unless set).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Colliders of these two layers stop meeting: no contacts, no blocking. Symmetric.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // The nearest hit along the ray within maxDistance (infinity allowed). A collider that contains the
    // ray's origin is ignored. A zero or non-finite direction, or a negative distance, hits nothing.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    // The nearest hits into a buffer the caller keeps; returns how many were written (at most its size).
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Whether any of these rays, each cast alone with Raycast(ray, maxDistance, layerMask, q), could hit
    // something: false only when none of them would. Cheaper than the rays themselves when they start
    // from about the same place, as a walker's look ahead does.
    static bool RaysMayHit(std::span<const Ray> rays, float maxDistance, int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping a sphere or an oriented box, in instance-id order. The pointers are valid until
    // game code next runs.
    static std::vector<Collider*> OverlapSphere(
        Vector3 center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(),
                                             int layerMask = kAllLayers,
                                             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

    // The object with the tag whose position is nearest to `point`, no farther than `radius`, among the
    // objects that own a collider (on the mask's layers) reaching into that radius. Equal distances go to
    // the object made first. `accept`, when given, skips the objects it refuses: it is asked about the
    // candidates nearest first until it takes one, and only looks (it moves, re-tags or re-layers nothing).
    static GameObject* FindNearestWithTag(Vector3 point, float radius, const std::string& tag,
                                          int layerMask = kAllLayers,
                                          const std::function<bool(const GameObject&)>& accept = {});

    // Re-reads every collider whose transform changed (queries do it by themselves).
    static void SyncTransforms();
};

}  // namespace engine
