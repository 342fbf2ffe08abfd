// How a soldier meets the world in the physics step: enemies and the gate it touches, the run of a
// soldier who fled, and the slow walk of rams and war elephants.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"

namespace game {
namespace {

using engine::Vector3;
using State = CohortSoldierState;

constexpr float kBatteringReach = 2.0f;   // how close to the gate an attacker starts battering
constexpr float kElephantSpacing = 5.0f;  // an elephant waits this far behind the one ahead

bool BattleRunning() {
    const WorldScreen screen = MainController::worldScreen;
    return screen == WorldScreen::UpgradeStarted || screen == WorldScreen::AttackStarted ||
           screen == WorldScreen::DefendStarted;
}

}  // namespace

void CohortSoldier::FixedUpdate() {
    if (state == State::Dead) return;
    const float step = engine::Time::fixedDeltaTime();
    if (state == State::Flee) {
        transform().SetPosition(transform().position() + Vector3(moveSpeed * step, 0, 0));
        return;
    }
    if (cohortParent && cohortParent->type == CohortType::Siege && state != State::AttackingGate &&
        BattleRunning())
        SiegeFixedStep();
}

void CohortSoldier::SiegeFixedStep() {
    if (cohortParent->isElephant() && ElephantAhead()) {
        if (siegeAlreadyAdvancing) {
            siegeAlreadyAdvancing = false;
            SetAnimationTriggers(kIdle);
        }
        return;
    }
    if (!siegeAlreadyAdvancing) {
        siegeAlreadyAdvancing = true;
        SetAnimationTriggers(kRun);
        return;
    }
    if (!rigidbody) return;
    const float step = engine::Time::fixedDeltaTime();
    const float z = transform().position().z;
    // Back to the middle lane while walking on.
    const float lane = z < -0.75f ? -1.0f : (z > 0.75f ? 1.0f : 0.0f);
    rigidbody->MovePosition(rigidbody->position() - Vector3(moveSpeed * step, 0, lane * step * 0.5f));
}

bool CohortSoldier::ElephantAhead() const {
    const float mine = transform().localPosition().x;
    bool ahead = false;
    engine::GameObject::ForEachWithTag(kTagAttack, [&](engine::GameObject* other) {
        if (ahead || other == &gameObject()) return;
        // The place first: most attackers are nowhere near, and it is the cheaper look.
        const float gap = other->transform().localPosition().x - mine;
        if (!(gap > 0.0f && gap < kElephantSpacing)) return;
        const auto* soldier = Of(*other);
        if (soldier && soldier->cohortParent && soldier->cohortParent->isElephant() && soldier->statsHP > 0.0f)
            ahead = true;
    });
    return ahead;
}

// ---------------------------------------------------------------------------------------------
// Contacts

void CohortSoldier::OnTriggerEnter(engine::Collider* other) {
    if (!IsLiving(state) || !cohortParent || !other) return;
    engine::GameObject& touched = other->gameObject();
    const Cohort& cohort = *cohortParent;
    const bool attacker = cohort.stance == CohortStance::Attacker;
    if (cohort.type == CohortType::Mixed) {
        if (touched.CompareTag(attacker ? kTagDefence : kTagAttack)) {
            SetMeeleeAttack(touched);
        } else if (attacker && state != State::AttackingGate &&
                   touched.CompareTag(GateController::kGateTag)) {
            SetGateAttack(touched);
        }
    } else if (cohort.type == CohortType::Siege && state != State::AttackingGate &&
               touched.CompareTag(GateController::kGateTag)) {
        SetGateAttack(touched);
    }
}

void CohortSoldier::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->gameObject().CompareTag(GateController::kGateTag)) return;
    if (state == State::Fighting || state == State::AttackingGate || !IsLiving(state) || !cohortParent)
        return;
    engine::Transform* gate = cohortParent->gateTransform();
    if (cohortParent->type == CohortType::Mixed && IsAttacker() && gate &&
        transform().position().x <= gate->position().x + kBatteringReach)
        SetGateAttack(other->gameObject());
}

void CohortSoldier::SetMeeleeAttack(engine::GameObject& target) {
    gateScript.reset();
    targetObject = &target;
    targetTransform = &target.transform();
    targetScript = target.GetComponent<CohortSoldier>();
    UpdateSituation(State::Fighting);
}

void CohortSoldier::SetGateAttack(engine::GameObject& gateObject) {
    UpdateSituation(State::AttackingGate);
    ClearObjective();
    gateScript = gateObject.GetComponentInParent<GateController>();
}

}  // namespace game
