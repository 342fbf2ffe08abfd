/*
 * Shoots a tower's bolt by physics instead of along a set curve. The bolt waits on the tower until
 * StartShoot frees it and pushes it forward; OnTriggerEnter then deals damage and decides whether
 * it sticks. Update draws the trail and counts down one of two lifetimes, for a bolt in flight or
 * a stuck one. The two templates differ in size, force and whether soldiers stop them.
 */
#include "game/battle/BattleEffects.h"
#include "game/battle/ArrowVoltBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortSoldierArrowReceiver.h"
#include "game/data/ConfigPrefsController.h"

namespace game {

void ArrowVoltBehaviour::Awake() {
    myCollider = GetComponent<engine::BoxCollider>();
    myBody = GetComponent<engine::Rigidbody>();
    trail.myLineRenderer = GetComponent<engine::LineRenderer>();
}

void ArrowVoltBehaviour::Start() {
    trail.Reset(transform().position());
}

// The bolt flies along its own right axis, so it must already be aimed when this is called. The
// ammunition given here settles the damage bonus, while sticking in soldiers is settled by the
// template.
void ArrowVoltBehaviour::StartShoot(TowerAmmoType ammo) {
    ammoType = ammo;
    transform().SetParent(nullptr, true);
    trail.Reset(transform().position());
    launched = true;
    if (myBody) {
        // Must come before the push, since forces do not move a kinematic body.
        myBody->SetIsKinematic(false);
        myBody->AddForce(transform().right() * forceMove);
    }
}

void ArrowVoltBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    if (isStucked) {
        timeToDestroy -= dt;
        if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
        return;
    }
    if (!launched) return;
    trail.Update(transform().position(), transform().position(), dt);
    // Counts from the shot, so a bolt that never sticks still disappears.
    timeToDestroyNotStucked -= dt;
    if (timeToDestroyNotStucked <= 0.0f) engine::Destroy(&gameObject());
}

void ArrowVoltBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (isStucked || !launched || !other) return;
    engine::GameObject& touched = other->gameObject();
    const bool soldier = touched.CompareTag(CohortSoldier::kReceiverTagAttack);
    if (soldier) {
        if (auto* receiver = touched.GetComponent<CohortSoldierArrowReceiver>()) {
            float damage = arrowATK;
            const Cohort* cohort = receiver->soldierScript && receiver->soldierScript->cohortParent
                                       ? receiver->soldierScript->cohortParent.get()
                                       : nullptr;
            // A soldier without a cohort counts as not siege, so small ammunition gets its bonus
            // there too.
            const bool siege = cohort && cohort->type == CohortType::Siege;
            if (siege && ammoType == TowerAmmoType::Big)
                damage *= 1.0f + ConfigPrefsController::bonusBigAmmoVsSiege;
            else if (!siege && ammoType == TowerAmmoType::Small)
                damage *= 1.0f + ConfigPrefsController::bonusSmallAmmoVsSoldier;
            receiver->Hitted(damage);
        }
    }
    // A bolt that does not stick in soldiers flies on after the damage above and can hurt the next
    // one it enters. The floor stops both kinds.
    if (!touched.CompareTag(ProjectileTags::kFloor) && !(soldier && stuckInSoldiers)) return;
    isStucked = true;
    // Stopped before it is attached, so it does not drift from where it struck.
    if (myBody) myBody->SetVelocity({0, 0, 0});
    trail.Remove(0.0f);
    transform().SetParent(&touched.transform(), true);
    if (soldier) {
        // Centred on the soldier it went into.
        const engine::Vector3 local = transform().localPosition();
        // The height is kept, so the bolt stays at the level where it hit.
        transform().SetLocalPosition({0, local.y, 0});
    }
    if (myCollider) engine::Destroy(myCollider);
    // Without a body the bolt simply follows the transform it is attached to.
    if (myBody) engine::Destroy(myBody);
}

namespace {

// The stuck flag also picks the look, big for bolts that stay in soldiers. The contact box is a
// little shorter than the bolt: 0.9 long gives 0.765.
void BuildVolt(engine::GameObject& root, engine::Vector2 size, float force, bool stuck) {
    root.SetLayer(engine::LayerMask::kIgnoreRaycast);
    BattleEffects::DressMissile(root, stuck ? BattleEffects::Missile::BoltBig : BattleEffects::Missile::BoltSmall);
    ProjectileTrail::Add(root, {1.0f, 0.95f, 0.8f, 0.55f}, size.y);
    // Held on the tower until the shot; the physics carries it from then on.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(1.0f);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({size.x * 0.85f, 0.1f, 0.1f});
    auto* volt = root.AddComponent<ArrowVoltBehaviour>();
    volt->forceMove = force;
    volt->stuckInSoldiers = stuck;
}

}  // namespace

void ArrowVoltBehaviour::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kVoltBigPath, [](engine::GameObject& root) {
        BuildVolt(root, {0.9f, 0.08f}, 1500.0f, true);
    });
    engine::Resources::RegisterTemplate(kVoltSmallPath, [](engine::GameObject& root) {
        BuildVolt(root, {0.5f, 0.04f}, 1250.0f, false);
    });
}

}  // namespace game
