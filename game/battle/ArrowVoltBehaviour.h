#pragma once

#include "engine/core/Component.h"
#include "game/battle/ProjectileFlight.h"
#include "game/data/TowerAmmoType.h"

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// A ballista tower's bolt: pushed once along its right axis, then carried by the physics (gravity
// included). It hurts every attacker it passes through, or stops in the first when it is a heavy bolt
// made to stick in soldiers, and lies where it hits the floor.
class ArrowVoltBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* kVoltBigPath = "Projectiles/VoltBig";
    static constexpr const char* kVoltSmallPath = "Projectiles/VoltSmall";

    // Editor fields.
    float timeToDestroy = 2.0f;            // seconds a stuck bolt stays
    float forceMove = 900.0f;              // the launch push
    float timeToDestroyNotStucked = 4.0f;  // seconds a bolt may fly
    bool stuckInSoldiers = false;          // stops in the first soldier it hits

    TowerAmmoType ammoType = TowerAmmoType::Big;
    bool isStucked = false;
    ProjectileTrail trail;

    float ArrowATK() const { return arrowATK; }
    void ArrowATK(float value) { arrowATK = value; }
    void StartShoot(TowerAmmoType ammo);

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    float arrowATK = 0.0f;
    bool launched = false;
    engine::Ref<engine::BoxCollider> myCollider;
    engine::Ref<engine::Rigidbody> myBody;
};

}  // namespace game
