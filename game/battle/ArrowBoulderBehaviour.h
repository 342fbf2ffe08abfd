#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/physics/Bounds.h"
#include "engine/resources/Resources.h"
#include "game/data/CatapultAmmoType.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class SphereCollider;
}  // namespace engine

namespace game {

class Cohort;
class UpgradesController;

// A catapult's boulder: it waits on the arm, flies along a slightly bent curve once thrown and, where it
// lands, strikes every soldier inside its blast.
class ArrowBoulderBehaviour : public engine::Behaviour {
  public:
    static constexpr const char* kBoulderBigPath = "Projectiles/CatapultBoulderBig";
    static constexpr const char* kBoulderSmallPath = "Projectiles/CatapultBoulderSmall";
    static constexpr const char* kImpactPath = "Projectiles/BoulderImpact";
    static constexpr float kApexHeight = 4.0f;      // world height of the arc's middle point
    static constexpr float kTimePerMeter = 0.035f;  // seconds of flight per unit to the aim point

    // Editor fields.
    float timeToDestroy = 2.0f;  // seconds a landed boulder and its impact stay
    engine::TemplateRef explosionTemplate;
    engine::Ref<engine::SphereCollider> mySphereCollider;  // its bounds are the blast
    // From the engine's pool: a boulder's list comes and goes with it.
    std::vector<std::shared_ptr<engine::AudioClip>,
                engine::pool::Allocator<std::shared_ptr<engine::AudioClip>>>
        sfxHit;

    engine::Vector3 middlePosition, finalPosition;
    float arrowATK = 0.0f;
    float timeMove = 1.0f;
    CatapultAmmoType ammoType = CatapultAmmoType::Big;
    bool isStucked = false;
    bool isShooted = false;
    engine::Ref<engine::GameObject> tempExplosion;
    engine::Ref<UpgradesController> upgradesController;

    void SetTarget(engine::Vector3 initialPosition, engine::Vector3 middle, engine::Vector3 final,
                   float timeArrow, float atk, CatapultAmmoType ammo);
    // A catapult's throw at a point: over an arc 4 high, 0.035 s per unit of distance.
    void ThrowAt(engine::Vector3 aimPoint, float atk, CatapultAmmoType ammo);
    // The blast: the cohorts under the catapult's fire are struck; the landing is heard in any screen.
    void CheckRadiusEffectCollision(bool isBonusSiege);
    // Every cohort of a list struck by a blast's bounds.
    static void HitCohorts(const std::vector<engine::Ref<Cohort>>& cohorts, const engine::Bounds& blast,
                           float damage, bool isBonusSiege);

    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void Land(engine::Transform* floor);
    engine::Ref<engine::SphereCollider> myCollider;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 startPosition;
    float flown = 0.0f;
};

}  // namespace game
