/*
 * Watches a boulder that the physics body moves and settles how its fall ends. Either
 * OnTriggerEnter meets the floor and sets off the blast, or Update gives up on a boulder that fell
 * too low or too long. Both paths go through MarkStucked, which blocks a second ending and reports
 * to the shower.
 */
#include "game/battle/PowerBoulderBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/ProjectileFlight.h"
#include "game/battle/UpgradesController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

using engine::Vector3;

constexpr float kImpactLife = 2.0f;

}  // namespace

void PowerBoulderBehaviour::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    collider = GetComponent<engine::SphereCollider>();
}

void PowerBoulderBehaviour::Start() {
    upgradesController = ZandoltInjector::the().InjectInstance<UpgradesController>();
    // Read once at the start, so a later level change does not alter this boulder.
    arrowATK = ConfigPrefsController::generalPowerBouldersDamageBase +
               ConfigPrefsController::generalPowerBouldersDamagePerLevel *
                   static_cast<float>(PlayerPrefsController::GeneralTechPowers_CatapultsShower);
}

void PowerBoulderBehaviour::Update() {
    if (isStucked_) return;
    falling += engine::Time::deltaTime();
    if (transform().position().y < kKillHeight || falling > kMaxFallTime) {
        // It missed the floor: gone without a blast, and its shower no longer waits for it.
        MarkStucked();
        engine::Destroy(&gameObject());
    }
}

void PowerBoulderBehaviour::MarkStucked() {
    isStucked_ = true;
    // The index tells the shower which of its boulders has ended.
    if (boulderShower) boulderShower->IsStucked(boulderIndex, true);
}

void PowerBoulderBehaviour::OnTriggerEnter(engine::Collider* other) {
    // Contacts with anything but the floor are ignored, so soldiers do not stop a boulder in
    // mid-air; they are hurt by the blast.
    if (isStucked_ || !other || !other->gameObject().CompareTag(ProjectileTags::kFloor)) return;
    if (boulderShower) boulderShower->PlaySfxHit();
    // The blast bounds are taken before the boulder is moved to ground height below.
    if (upgradesController && mySphereCollider)
        ArrowBoulderBehaviour::HitCohorts(upgradesController->cohortsEnemyArray, mySphereCollider->bounds(),
                                          arrowATK, true);
    MarkStucked();
    Vector3 at = transform().position();
    // A contact at height 0.4 rests the boulder at 0 and puts the explosion at 0.025, just above
    // it.
    at.y = 0.0f;
    transform().SetPosition(at);
    if (explosionTemplate) {
        tempExplosion = engine::Instantiate(explosionTemplate, at + Vector3(0, 0.025f, 0),
                                            engine::Quaternion::Euler(90, 0, 0));
        // The explosion is a separate object, so it needs its own timed removal.
        if (tempExplosion) engine::Destroy(tempExplosion.get(), kImpactLife);
    }
    if (particlesToDestroy) engine::Destroy(particlesToDestroy.get());
    if (collider) engine::Destroy(collider);
    // Without this, gravity would go on pulling the landed boulder down.
    if (rigidbody) engine::Destroy(rigidbody);
}

}  // namespace game
