// The soldier's blows, throws and wounds: what its clips' events and the enemy's weapons do.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using State = CohortSoldierState;

constexpr const char* kTagJavalineAttack = "JavalineAttack";
constexpr const char* kTagJavalineDefence = "JavalineDefence";
constexpr const char* kTagJavalineGate = "JavalineGate";

const engine::Color kDeadGrey{0.45f, 0.45f, 0.45f, 1.0f};

}  // namespace

void CohortSoldier::InitializeCohort() {
    // The figures carry no health bar of their own yet; heroes and siege units will show theirs here.
}

void CohortSoldier::HitEnemyMeelee() {
    if (!IsLiving(state) || !cohortParent) return;
    const float damage = statsATK * cohortParent->statsATKBonus;
    cohortParent->PlaySoundAttackMelee(audioSource.get());
    if (targetScript) {
        targetScript->Hitted(damage, true, &gameObject());
    } else if (gateScript) {
        gateScript->Hitted(damage);
    }
}

void CohortSoldier::ShootJavaline() {
    if (!IsLiving(state) || !cohortParent) return;
    const Cohort& cohort = *cohortParent;
    const bool atGate = state == State::ShootingGate;
    engine::Transform* aim = atGate ? cohort.gateTransform() : targetTransform.get();
    if (aim) {
        if (cohort.type != CohortType::Ranged) --javalinesAmount;
        javalineReloadCounter = cohort.javalineReloadSpeed;
        engine::Transform& from = rangedPositionTransform ? *rangedPositionTransform : transform();
        const Vector3 origin = from.position();
        const Vector3 startPoint = origin + Vector3(0.07f, 0.02f, 0);
        const Vector3 aimPoint = aim->position();
        const Vector3 toAim = aimPoint - origin;
        const Vector3 u = toAim.normalized();
        const engine::Vector2 e = engine::Random::InsideUnitCircle() * precisionRadiusError;
        // The javelin flies on past the aim point down to the ground.
        const Vector3 end =
            Vector3(aimPoint.x, 0, aimPoint.z) + Vector3(u.x, 0, u.z) * 5.0f + Vector3(e.x, 0, e.y);
        Vector3 middle = (origin + end) * 0.5f;
        middle.y = origin.y;
        const float flight = Vector3::Distance(startPoint, end) * 0.1f;
        const Vector3 look = Quaternion::LookRotation(toAim).eulerAngles();
        engine::GameObject* javelin =
            javalineTemplate ? engine::Instantiate(javalineTemplate, startPoint,
                                                   Quaternion::Euler(look.x, look.y - 90.0f, 270.0f))
                             : nullptr;
        if (javelin) {
            javelin->SetTag(atGate ? kTagJavalineGate
                                   : (IsAttacker() ? kTagJavalineAttack : kTagJavalineDefence));
            if (auto* arrow = javelin->GetComponent<ArrowBehaviour>())
                arrow->SetTarget(middle, end, flight, statsRATK * cohort.statsATKBonus, nullptr);
        }
        cohortParent->PlaySoundAttackRanged(audioSource.get());
    }
    UpdateSituation(State::Idle);
}

void CohortSoldier::Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget) {
    if (!IsLiving(state)) return;
    statsHP -= std::max(damage, 1.0f);
    CheckUnitDead();
    // Battering attackers turn on whoever strikes them in melee; missiles do not distract them.
    if (state == State::AttackingGate && cohortParent && cohortParent->type != CohortType::Siege && isMelee &&
        meleeTarget)
        SetMeeleeAttack(*meleeTarget);
}

void CohortSoldier::CheckUnitDead() {
    if (statsHP > 0.0f) return;
    if (cohortParent) cohortParent->PlaySoundDie(audioSource.get());
    KilledSoldier();
}

void CohortSoldier::KilledSoldier() {
    UpdateSituation(State::Dead);
    // The kill reward goes through MainController's kill handler here.
    DestroyColliders();
    if (cohortParent && cohortParent->type != CohortType::Siege) {
        if (renderer) renderer->color = kDeadGrey;
        if (horseRenderer) horseRenderer->color = kDeadGrey;
    }
    if (cohortParent && unitIndex >= 0 && unitIndex < Cohort::kSlots)
        cohortParent->deadSoldier[unitIndex] = true;
}

void CohortSoldier::DestroyColliders() {
    // Projectiles, searches and contacts stop finding the soldier from now on.
    engine::Destroy(rigidbody);
    engine::Destroy(colliderBox);
    engine::Destroy(colliderCapsule);
    if (arrowReceiverColider) engine::Destroy(&arrowReceiverColider->gameObject());
    for (auto& extra : extraArrowReceiverColider)
        if (extra) engine::Destroy(extra);
}

}  // namespace game
