// How a soldier finds its way past its comrades and the walls: short rays ahead and to both sides.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/data/ConfigPrefsController.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kRayHeight = 0.5f;
constexpr float kFrontRayOffset = 0.2f;
constexpr float kWideTurn = 70.0f;  // degrees about the vertical axis
constexpr float kNarrowTurn = 35.0f;

Vector3 Turned(Vector3 direction, float degrees) {
    return Quaternion::Euler(0, degrees, 0) * direction;
}

}  // namespace

bool CohortSoldier::RayBlocked(Vector3 origin, Vector3 direction) {
    // Only the first thing met counts: the nearest hit alone is asked for (the same one a list of
    // every hit would start with), so the search stops at it.
    const std::optional<engine::RaycastHit> nearest = engine::Physics::Raycast(
        engine::Ray{origin, direction}, ConfigPrefsController::unitStats_General_ObstacleCastDistance);
    if (!nearest) return false;
    hitResults[0] = *nearest;
    engine::GameObject* first = hitResults[0].gameObject();
    if (!first || first == &gameObject()) return false;
    return CheckHitTag(first->transform(), IsAttacker() ? attackHitTags : defenceHitTags);
}

void CohortSoldier::CheckObstacles(Vector3 direction) {
    // A soldier blocked at its last look is most likely blocked still (in a crowd): the rays go at once.
    const bool blockedBefore = obstacleFront;
    obstacleFront = obstacleLeft = obstacleRight = false;
    const Vector3 centre = transform().position() + Vector3(0, kRayHeight, 0);
    const Vector3 side = Turned(direction, 90.0f).normalized();
    // Most steps nothing at all lies within the rays' reach ahead: one look for that spares the three
    // rays, which would each have found nothing.
    const engine::Ray ahead[] = {{centre, direction},
                                 {centre + side * kFrontRayOffset, direction},
                                 {centre - side * kFrontRayOffset, direction}};
    if (!blockedBefore &&
        !engine::Physics::RaysMayHit(ahead, ConfigPrefsController::unitStats_General_ObstacleCastDistance,
                                     engine::Physics::kDefaultRaycastLayers))
        return;
    obstacleFront = RayBlocked(centre, direction) || RayBlocked(centre + side * kFrontRayOffset, direction) ||
                    RayBlocked(centre - side * kFrontRayOffset, direction);
    // A clear way ahead needs no look aside.
    if (!obstacleFront) return;
    obstacleLeft = RayBlocked(centre, Turned(direction, kWideTurn)) ||
                   RayBlocked(centre, Turned(direction, kNarrowTurn));
    // The walk turns left when it can: the right only matters once the left is blocked too.
    if (!obstacleLeft) return;
    obstacleRight = RayBlocked(centre, Turned(direction, -kWideTurn)) ||
                    RayBlocked(centre, Turned(direction, -kNarrowTurn));
}

void CohortSoldier::TryToMove(Vector3 direction, bool& couldMove) {
    couldMove = false;
    if (!rigidbody) return;
    rigidbody->SetVelocity(Vector3::zero());
    if (obstacleFront) {
        if (!obstacleLeft) {
            direction = Turned(direction, kWideTurn);
        } else if (!obstacleRight) {
            direction = Turned(direction, -kWideTurn);
        } else {
            return;
        }
    }
    rigidbody->SetVelocity(direction.normalized() * moveSpeed);
    couldMove = true;
}

}  // namespace game
