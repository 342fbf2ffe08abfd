/*
 * A static front for the one PhysicsSystem: each call fetches the instance and forwards to it, and
 * no state is kept here. Origin and direction pairs become a Ray on the way, and the overlap calls
 * wrap their volume in a Shape, so sphere and box share one Overlap query.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Shape.h"

namespace engine {

Vector3 Physics::gravity() {
    return PhysicsSystem::Get().gravity();
}
void Physics::SetGravity(Vector3 g) {
    PhysicsSystem::Get().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    return PhysicsSystem::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsSystem::Get().SetQueriesHitTriggers(hit);
}
// a and b are layer indices as NameToLayer gives them, not masks from GetMask: layer 3 is 3 here
// but 8 in a query's layerMask.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem::Get().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsSystem::Get().GetIgnoreLayerCollision(a, b);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction q) {
    return PhysicsSystem::Get().Raycast(ray, maxDistance, layerMask, q);
}
std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction q) {
    return PhysicsSystem::Get().Raycast(Ray{origin, direction}, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return PhysicsSystem::Get().RaycastAll(ray, maxDistance, layerMask, q);
}
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    return PhysicsSystem::Get().RaycastAll(Ray{origin, direction}, maxDistance, layerMask, q);
}
// The caller must read only as many entries as the returned count; a buffer of 3 yields 3 at most,
// however many colliders the ray meets.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
    return PhysicsSystem::Get().RaycastNonAlloc(ray, results, maxDistance, layerMask, q);
}

// A true answer is only a hint, and the rays must still be cast. Pass the same distance, mask and
// trigger choice as those casts will use, or a false says nothing about them.
bool Physics::RaysMayHit(std::span<const Ray> rays, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return PhysicsSystem::Get().RaysMayHit(rays, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    // Written as a negation so that NaN, which fails every ordered comparison, is refused along
    // with negative radii. A radius of 0 still goes through.
    if (!(radius >= 0.0f)) return {};
    return PhysicsSystem::Get().Overlap(Shape::Sphere(center, radius), layerMask, q);
}
// Takes half extents where BoxCollider::SetSize takes the full size: a cube 2 units wide is (1, 1,
// 1) here. Unlike the ray casts, the overlap calls search all layers by default, "Ignore Raycast"
// included.
std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction q) {
    return PhysicsSystem::Get().Overlap(Shape::Box(center, orientation, halfExtents), layerMask, q);
}

GameObject* Physics::FindNearestWithTag(Vector3 point, float radius, const std::string& tag, int layerMask,
                                        const std::function<bool(const GameObject&)>& accept) {
    return PhysicsSystem::Get().FindNearestWithTag(point, radius, tag, layerMask, accept);
}

void Physics::SyncTransforms() {
    PhysicsSystem::Get().SyncTransforms();
}

}  // namespace engine
