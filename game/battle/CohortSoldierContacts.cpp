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

// The attackers that are war elephants, for the elephants' look ahead: each elephant asked every
// attacker in turn at every fixed step. An object can only join them by taking the attackers' tag, by a
// soldier coming onto it or by one going (a squad sets its soldiers' cohort before it tags them), so the
// list is made again only after a tag, a component or a destruction changed anywhere; where they stand,
// whether they live, and all the rest is read at each look.
struct CohortSoldierElephantRoster {
    std::vector<engine::Ref<engine::GameObject>> listed;
    uint64_t tags = ~uint64_t{0}, components = 0, destroys = 0;
};

const std::vector<engine::Ref<engine::GameObject>>& ElephantRoster() {
    // Kept to the end of the program, as the soldiers' own table is.
    static auto* roster = new CohortSoldierElephantRoster;
    const uint64_t tags = engine::GameObject::anyTagChangeCount();
    const uint64_t components = engine::GameObject::anyComponentsChangeCount();
    const uint64_t destroys = engine::Object::anyDestroyRequestCount();
    if (roster->tags == tags && roster->components == components && roster->destroys == destroys)
        return roster->listed;
    roster->tags = tags;
    roster->components = components;
    roster->destroys = destroys;
    roster->listed.clear();
    // Live or not: an attacker switched off now may be back on at the next look.
    for (engine::GameObject* g : engine::GameObject::TaggedList(CohortSoldier::kTagAttack)) {
        if (g->destroyRequested()) continue;
        const auto* soldier = CohortSoldier::Of(*g);
        if (soldier && soldier->cohortParent && soldier->cohortParent->isElephant()) roster->listed.emplace_back(g);
    }
    return roster->listed;
}

}  // namespace

void CohortSoldier::FixedUpdate() {
    // The squad's kind and side are set by the spawners from outside the soldier: looked at again before
    // each physics step, which is where the wish is read.
    ShowStayWish();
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
    for (const engine::Ref<engine::GameObject>& ref : ElephantRoster()) {
        const engine::GameObject* other = ref.get();
        // What a walk over the attackers' tag would weigh, asked again of each listed one as it is now.
        if (!other || other == &gameObject() || !other->activeInHierarchy() || other->destroyRequested() ||
            !other->CompareTag(kTagAttack))
            continue;
        const float gap = other->transform().localPosition().x - mine;
        if (!(gap > 0.0f && gap < kElephantSpacing)) continue;
        const auto* soldier = Of(*other);
        if (soldier && soldier->cohortParent && soldier->cohortParent->isElephant() && soldier->statsHP > 0.0f)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Contacts

void CohortSoldier::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject& touched = other->gameObject();
    // Counted whatever the soldier does now: a stay call on the gate may matter later.
    if (touched.CompareTag(GateController::kGateTag)) {
        ++gateTouches_;
        ShowStayWish();
    }
    if (!IsLiving(state) || !cohortParent) return;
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

bool CohortSoldier::MayBatterOnTouch() const {
    return state != State::Fighting && state != State::AttackingGate && IsLiving(state) && cohortParent &&
           cohortParent->type == CohortType::Mixed && IsAttacker();
}

void CohortSoldier::ShowStayWish() {
    SetWantsTriggerStay(gateTouches_ > 0 && MayBatterOnTouch());
}

void CohortSoldier::OnTriggerStay(engine::Collider* other) {
    // The soldier's own state first: most soldiers touching something are fighting, and they need not
    // look at what they touch (nor, while ShowStayWish says so, be called at all).
    if (!MayBatterOnTouch()) return;
    if (!other || !other->gameObject().CompareTag(GateController::kGateTag)) return;
    engine::Transform* gate = cohortParent->gateTransform();
    if (gate && transform().position().x <= gate->position().x + kBatteringReach)
        SetGateAttack(other->gameObject());
}

void CohortSoldier::OnTriggerExit(engine::Collider* other) {
    if (!other || gateTouches_ == 0 || !other->gameObject().CompareTag(GateController::kGateTag)) return;
    --gateTouches_;
    ShowStayWish();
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
