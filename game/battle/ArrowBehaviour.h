#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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
    engine::Ref<CohortSoldier> wallArcherTarget;

    // Launches it along a curve from where it is through middlePosition to finalPosition.
    void SetTarget(engine::Vector3 middle, engine::Vector3 final, float timeArrow, float atk,
                   CohortSoldier* archerTarget);

    static void RegisterTemplates();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void Stick(engine::Transform* into);
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Vector3 startPosition;
    float flown = 0.0f;
    bool launched = false;
};

}  // namespace game
