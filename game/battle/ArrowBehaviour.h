#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/Resources.h"
#include "game/battle/ProjectileFlight.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

namespace game {

class CohortSoldier;

// A javelin or arrow in flight: it follows the curve its thrower set and, on touching what its tag may
// hurt, sticks there and deals its damage.
class ArrowBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* kJavalinePath = "Projectiles/Javaline";
    static constexpr const char* kArrowPath = "Projectiles/Arrow";  // the wall archers'

    float timeToDestroy = 2.0f;  // seconds a stuck projectile stays
    engine::Vector3 middlePosition, finalPosition;
    float arrowATK = 0.0f;
    float timeMove = 1.0f;
    bool isStucked = false;
    ProjectileTrail trail;
    engine::Ref<CohortSoldier> wallArcherTarget;

    // Launches it along a curve from where it is through middlePosition to finalPosition.
    void SetTarget(engine::Vector3 middle, engine::Vector3 final, float timeArrow, float atk,
                   CohortSoldier* archerTarget);

    // A wall archer's (or an elephant archer's) shot from its bow at a soldier, or at the origin without
    // one: the arrow leads a walking target by one unit, lands 1.5 beyond the aim and rises 1 above the
    // bow. Returns the arrow, empty without a template.
    static engine::Ref<ArrowBehaviour> SpawnArrow(const engine::TemplateRef& arrowTemplate,
                                                  engine::Vector3 bowPosition, CohortSoldier* target,
                                                  float precisionRadiusError, float timeArrowPerMeter,
                                                  float damage, const char* tag);

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void Stick(engine::Transform* into);
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    float flown = 0.0f;
    float tilt = 0.0f;  // degrees about the forward axis over the whole tip-over
    bool launched = false;
};

}  // namespace game
