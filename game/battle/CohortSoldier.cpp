#include "game/battle/CohortSoldier.h"

#include <array>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/Cohort.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/RememberedCasts.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using State = CohortSoldierState;

constexpr const char* kSurrenderParticles = "Particles/ParticlesSurrender";

// The rules' distances, measured along the battlefield's x axis from the gate and the field's two ends.
constexpr float kRangedStayNearGate = 7.0f;  // a ranged defender this close to the gate holds on
constexpr float kRangedAttackerEnteredField = 10.0f;
constexpr float kDefenderLineFront = 8.0f;  // defenders wait between these two offsets
constexpr float kDefenderLineBack = 1.0f;   //   behind "BattlefieldEnd"
constexpr float kFightingReach = 2.0f;      // a melee target farther than this is let go
constexpr float kFledOffField = -10.0f;

const std::string kEnemyOfDefender = CohortSoldier::kTagAttack;
const std::string kEnemyOfAttacker = CohortSoldier::kTagDefence;

const Quaternion kFacingGreaterX = Quaternion::Euler(0, 0, 0);
const Quaternion kFacingSmallerX = Quaternion::Euler(0, 180, 0);

// Turns a soldier only when it faces elsewhere: an unchanged pose leaves the physics nothing to re-read.
void Face(engine::Transform& t, const Quaternion& q) {
    if (std::abs(Quaternion::Dot(t.rotation(), q)) < 0.99999f) t.SetRotation(q);
}

// Each object's soldier, listed as it wakes and taken off as it goes. Kept to the end of the program:
// soldiers of the engine's last scene go after the statics. Its entries come from the engine's pool, as
// the soldiers do.
using ListedSoldiers =
    std::unordered_map<const engine::GameObject*, CohortSoldier*, std::hash<const engine::GameObject*>,
                       std::equal_to<>,
                       engine::pool::Allocator<std::pair<const engine::GameObject* const, CohortSoldier*>>>;
ListedSoldiers& Listed() {
    static auto* listed = [] {
        auto* made = new ListedSoldiers;
        made->reserve(1024);  // a crowded battle's soldiers, without rehashing as they come
        return made;
    }();
    return *listed;
}

// The first animators of an object's tree, active or not, in the order GetComponentsInChildren lists
// them; found without making a list. False once `out` is full.
bool CohortSoldierFirstAnimators(const engine::GameObject& g, std::array<engine::Animator*, 2>& out) {
    for (const auto& c : g.components()) {
        auto* a = RememberedCast<engine::Animator>(*c);
        if (!a || c->destroyRequested()) continue;
        if (!out[0]) {
            out[0] = a;
        } else {
            out[1] = a;
            return false;
        }
    }
    for (const engine::Transform* child : g.transform().children())
        if (!CohortSoldierFirstAnimators(child->gameObject(), out)) return false;
    return true;
}

// The ids of the triggers every change of state clears, taken once.
struct CohortSoldierTriggerIds {
    int run, die, idle, attack, attackB, javaline;
};
const CohortSoldierTriggerIds& CohortSoldierTriggers() {
    static const CohortSoldierTriggerIds ids{
        engine::AnimatorParameterId(CohortSoldier::kRun),    engine::AnimatorParameterId(CohortSoldier::kDie),
        engine::AnimatorParameterId(CohortSoldier::kIdle),   engine::AnimatorParameterId(CohortSoldier::kAttack),
        engine::AnimatorParameterId(CohortSoldier::kAttackB), engine::AnimatorParameterId(CohortSoldier::kJavaline)};
    return ids;
}

// The set-up screen of a map battle: both armies placed, the start button not yet pressed.
bool ArmyAwaitsStart() {
    return MainController::worldScreen == WorldScreen::Attack || MainController::worldScreen == WorldScreen::Defend;
}

bool HomeScreen() {
    return MainController::worldScreen == WorldScreen::Upgrade ||
           MainController::worldScreen == WorldScreen::UpgradeStarted;
}

}  // namespace

const std::vector<std::string> CohortSoldier::attackHitTags{kTagAttack, kWallBoundarieTag};
const std::vector<std::string> CohortSoldier::defenceHitTags{kTagDefence, kWallBoundarieTag};

bool CohortSoldier::IsAttacker() const {
    return cohortParent && cohortParent->stance == CohortStance::Attacker;
}

float CohortSoldier::GateLife() const {
    // Without a gate in the scene there is nothing to batter: attackers walk on as through a broken one.
    if (!cohortParent || !cohortParent->gateController) return 0.0f;
    return cohortParent->gateController->GateLife();
}

CohortSoldier::~CohortSoldier() {
    if (listedOn_) Listed().erase(listedOn_);
}

CohortSoldier* CohortSoldier::Of(const engine::GameObject& object) {
    // Components are only ever added behind the others: the one listed stays the first soldier of its
    // object until it is destroyed.
    const auto& listed = Listed();
    auto it = listed.find(&object);
    if (it != listed.end() && !it->second->destroyRequested()) return it->second;
    return object.GetComponent<CohortSoldier>();
}

void CohortSoldier::Awake() {
    if (!listedOn_ && RememberedComponent<CohortSoldier>(gameObject()) == this &&
        Listed().try_emplace(&gameObject(), this).second)
        listedOn_ = &gameObject();
    audioSource = RememberedComponent<engine::AudioSource>(gameObject());
    // The figure's animator comes first in the soldier's tree, a rider's horse's second.
    std::array<engine::Animator*, 2> animators{};
    CohortSoldierFirstAnimators(gameObject(), animators);
    if (animators[0]) animator = animators[0];
    if (animators[1]) horseAnimationController = animators[1];
    const bool siege = cohortParent && cohortParent->type == CohortType::Siege;
    if (!siege && animator) {
        renderer = RememberedComponentInTree<engine::SpriteRenderer>(animator->gameObject());
        const float offset = engine::Random::Value();
        animator->SetFloat("RandomFrame", offset);
        if (horseAnimationController) horseAnimationController->SetFloat("RandomFrame", offset);
    }
    if (horseAnimationController)
        horseRenderer =
            RememberedComponentInTree<engine::SpriteRenderer>(horseAnimationController->gameObject());
    // The figure leans towards the camera of each screen; a figure drawn on the soldier's own object
    // turns with the soldier instead.
    if (renderer && &renderer->gameObject() != &gameObject()) {
        const float lean = HomeScreen() ? 340.0f : 20.0f;
        renderer->transform().SetLocalEulerAngles({0, lean, 0});
        if (horseRenderer && &horseRenderer->gameObject() != &gameObject())
            horseRenderer->transform().SetLocalRotation(renderer->transform().localRotation());
    }
    if (cohortParent && cohortParent->type == CohortType::Mixed &&
        cohortParent->subType == CohortSubType::Mounted && !spriteHorseRandom.empty()) {
        const auto pick =
            static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spriteHorseRandom.size())));
        if (horseRenderer) horseRenderer->sprite = spriteHorseRandom[pick];
        if (horseAnimationController && pick < animatorHorseRandom.size())
            horseAnimationController->SetController(animatorHorseRandom[pick]);
    }
    // Squads come onto the field together; starting each soldier's periodic check at its own point of
    // the period keeps a whole wave from searching in one frame.
    if (cohortParent) checkSituationTimeCounter = engine::Random::Value() * cohortParent->syncTime();
    rigidbody = RememberedComponent<engine::Rigidbody>(gameObject());
    colliderBox = RememberedComponent<engine::BoxCollider>(gameObject());
    colliderCapsule = RememberedComponent<engine::CapsuleCollider>(gameObject());
}

void CohortSoldier::Start() {
    mainController = ZandoltInjector::the().InjectInstance<MainController>();
    ShowStayWish();  // the squad has its kind and side by now
    if (cohortParent && cohortParent->type != CohortType::Siege) CheckSituation();
}

void CohortSoldier::SetSoldierTags(std::string_view tagName, std::string_view tagNameReciever) {
    gameObject().SetTag(tagName);
    if (arrowReceiverColider) arrowReceiverColider->gameObject().SetTag(tagNameReciever);
    for (auto& extra : extraArrowReceiverColider)
        if (extra) extra->gameObject().SetTag(tagNameReciever);
}

bool CohortSoldier::CheckHitTag(const engine::Transform& transform, const std::vector<std::string>& list) {
    for (const std::string& tag : list)
        if (transform.gameObject().CompareTag(tag)) return true;
    return false;
}

void CohortSoldier::ClearObjective() {
    targetObject.reset();
    targetTransform.reset();
    targetScript.reset();
}

// ---------------------------------------------------------------------------------------------
// Every frame

void CohortSoldier::Update() {
    // Wounds bleed before the soldier decides anything this frame.
    UpdateStatusEffects();
    if (state == State::Dead) return;
    if (state == State::Flee) {
        if (transform().position().x >= kFledOffField && cohortParent)
            cohortParent->deadSoldier[unitIndex] = true;
        return;
    }
    if (!cohortParent || cohortParent->type == CohortType::Siege) return;
    float reload = engine::Time::deltaTime();
    if (cohortParent->perk == HeroeType::Vesta)
        reload *= ConfigPrefsController::heroeVestaAttackspeedMultiplier;
    javalineReloadCounter = std::max(0.0f, javalineReloadCounter - reload);
    // Armies placed before a map battle stand still until it starts.
    if (!ArmyAwaitsStart()) CheckSituation();
    if (colliderBox && !colliderBox->enabled()) colliderBox->SetEnabled(true);
}

void CohortSoldier::CheckSituation() {
    if (!cohortParent) return;
    Cohort& cohort = *cohortParent;
    bool skipToPeriodic = false;
    if (GateLife() <= 0.0f && state == State::AttackingGate && cohort.type != CohortType::Siege) {
        // The gate is down: the battering stops at once, without the Idle entry, so that the periodic
        // check below decides where to go next.
        if (rigidbody) rigidbody->SetIsKinematic(false);
        state = State::Idle;
        ShowStayWish();
        skipToPeriodic = true;
    }
    if (!skipToPeriodic) {
        if (state == State::AttackingGate || !IsLiving(state)) return;
        if (state == State::Fighting || state == State::Shooting) {
            if (targetScript && IsLiving(targetScript->state)) {
                if (cohort.type == CohortType::Mixed && state == State::Fighting &&
                    Vector3::Distance(transform().position(), targetScript->transform().position()) >
                        kFightingReach)
                    UpdateSituation(State::Idle);
            } else if (targetScript) {
                // Switched off for this frame only: an enemy still touching us is reported again when it
                // comes back, so the soldier turns to it instead of standing idle beside it.
                if (colliderBox) colliderBox->SetEnabled(false);
                UpdateSituation(State::Idle);
            } else {
                UpdateSituation(State::Idle);
            }
            return;
        }
    }
    // An army placed for a map battle stands where it was put until the start button: each soldier's
    // first check falls at its own point of the period, and one that came due on the set-up screen
    // would walk off (and, with nothing to check it again, on into the gate).
    if (ArmyAwaitsStart()) return;
    checkSituationTimeCounter += engine::Time::deltaTime();
    if (checkSituationTimeCounter < cohort.syncTime()) return;
    checkSituationTimeCounter = 0.0f;
    SearchEnemies();

    const Vector3 position = transform().position();
    const bool ranged = cohort.type == CohortType::Ranged;
    const bool defender = cohort.stance == CohortStance::Defender;
    engine::Transform* gate = cohort.gateTransform();
    engine::Transform* end = cohort.warfareTransform();
    engine::Transform* start = cohort.warfareStartTransform();
    if (targetTransform) {
        const float d = Vector3::Distance(position, targetTransform->position());
        const bool retreatDefender =
            defender && gate && position.x > gate->position().x + kRangedStayNearGate;
        const bool retreatAttacker =
            !defender && start && end &&
            Vector3::Distance(position, start->position()) > kRangedAttackerEnteredField &&
            position.x < end->position().x + kRangedStayNearGate;
        if (ranged && d < cohort.safeDistance && (retreatDefender || retreatAttacker)) {
            UpdateSituation(State::Retreating);
        } else if (d <= cohort.javalineRange &&
                   (ranged || (cohort.type == CohortType::Mixed && javalinesAmount >= 1))) {
            if (javalineReloadCounter <= 0.0f) UpdateSituation(State::Shooting);
        } else {
            UpdateSituation(State::Predating);
        }
        return;
    }
    if (statsHP <= 0.0f) return;
    if (defender) {
        if (!end) return;
        const float endX = end->position().x;
        if (position.x < endX - kDefenderLineFront) {
            UpdateSituation(State::Advancing);
        } else if (position.x > endX - kDefenderLineBack) {
            UpdateSituation(State::Retreating);
        } else {
            UpdateSituation(State::Idle);
        }
    } else if (!ranged) {
        UpdateSituation(State::Advancing);
    } else if (gate && Vector3::Distance(position, gate->position()) <= cohort.javalineRange) {
        if (javalineReloadCounter <= 0.0f) UpdateSituation(State::ShootingGate);
    } else {
        UpdateSituation(State::Advancing);
    }
}

void CohortSoldier::SearchEnemies() {
    Cohort& cohort = *cohortParent;
    const Vector3 position = transform().position();
    engine::Transform* gate = cohort.gateTransform();
    engine::Transform* start = cohort.warfareStartTransform();
    const bool defender = cohort.stance == CohortStance::Defender;
    // Inside the camp a defender walks out before it looks for anyone; an attacker only looks once it is
    // on the field.
    if ((cohort.type == CohortType::Mixed && defender && gate && position.x < gate->position().x) ||
        (!defender && start && position.x > start->position().x)) {
        ClearObjective();
        return;
    }
    const float startX = start ? start->position().x : engine::Physics::kInfinity;
    // The grid gives what a scan of the tag list in creation order would: the nearest, ties to the first.
    const std::string& enemyTag = defender ? kEnemyOfDefender : kEnemyOfAttacker;
    auto accept = [startX](const engine::GameObject& candidate) {
        const auto* soldier = CohortSoldier::Of(candidate);
        return soldier && IsLiving(soldier->state) && candidate.transform().position().x <= startX;
    };
    // The nearest enemy is never farther than the one aimed at last, while that one still counts: looking
    // no farther than it finds the same soldier, ties included, at a fraction of the cost of the full reach.
    const float reach = cohort.findTargetDistance;
    float first = reach;
    if (targetScript && accept(targetScript->gameObject())) {
        const float last = Vector3::Distance(position, targetScript->transform().position());
        if (last <= reach) first = std::min(reach, last * 1.0001f + 1e-4f);
    }
    const int layers = engine::Physics::kDefaultRaycastLayers;
    engine::GameObject* found =
        engine::Physics::FindNearestWithTag(position, first, enemyTag, layers, accept);
    if (!found && first < reach)
        found = engine::Physics::FindNearestWithTag(position, reach, enemyTag, layers, accept);
    if (!found) {
        ClearObjective();
        return;
    }
    targetObject = found;
    targetTransform = &found->transform();
    targetScript = CohortSoldier::Of(*found);
}

// ---------------------------------------------------------------------------------------------
// States

void CohortSoldier::UpdateSituation(CohortSoldierState newState) {
    const CohortType kind = cohortParent ? cohortParent->type : CohortType::Mixed;
    const CohortSoldierTriggerIds& ids = CohortSoldierTriggers();
    ResetAnimationTriggers(ids.run);
    ResetAnimationTriggers(ids.die);
    ResetAnimationTriggers(ids.idle);
    if (kind != CohortType::Ranged) ResetAnimationTriggers(ids.attack);
    if (kind == CohortType::Mixed) ResetAnimationTriggers(ids.attackB);
    if (!(cohortParent && cohortParent->isMounted) && kind != CohortType::Siege)
        ResetAnimationTriggers(ids.javaline);
    FaceTarget();
    // The bar stays readable whichever way the soldier now faces, not only once it is hit.
    RotateDamageBar();
    // Entry runs again for the same state: that is how the periodic check re-aims a walker.
    state = newState;
    ShowStayWish();
    if (animator) animator->SetSpeed(1.0f);
    switch (newState) {
        case State::Idle:
            EnterIdle();
            break;
        case State::Advancing:
            EnterAdvancing();
            break;
        case State::Fighting:
        case State::AttackingGate:
            EnterAttackAnimation();
            break;
        case State::Shooting:
        case State::ShootingGate:
            EnterShootingAnimation();
            break;
        case State::Dead:
            EnterDead();
            break;
        case State::Retreating:
            EnterRetreating();
            break;
        case State::Predating:
            EnterPredating();
            break;
        case State::Flee:
            EnterFlee();
            break;
    }
}

void CohortSoldier::FaceTarget() {
    if (targetTransform) {
        const float tx = targetTransform->position().x, x = transform().position().x;
        if (tx > x) {
            Face(transform(), kFacingGreaterX);
            fowardVector = {-1, 0, 0};
        } else if (tx < x) {
            Face(transform(), kFacingSmallerX);
            fowardVector = {1, 0, 0};
        }
    } else if (IsAttacker()) {
        Face(transform(), kFacingSmallerX);
        fowardVector = {1, 0, 0};
    } else {
        Face(transform(), kFacingGreaterX);
        fowardVector = {-1, 0, 0};
    }
}

void CohortSoldier::EnterIdle() {
    if (!rigidbody) return;
    rigidbody->SetIsKinematic(false);
    rigidbody->SetVelocity(Vector3::zero());
    SetAnimationTriggers(kIdle);
}

void CohortSoldier::EnterAdvancing() {
    Vector3 direction{-1, 0, 0};
    if (IsAttacker()) {
        engine::Transform* gate = cohortParent->gateTransform();
        if (gate && GateLife() > 0.0f) direction = gate->position() - transform().position();
    } else {
        engine::Transform* end = cohortParent ? cohortParent->warfareTransform() : nullptr;
        if (!end) return;
        direction = end->position() - transform().position();
    }
    SteerAndMove(direction);
}

void CohortSoldier::EnterPredating() {
    if (!targetTransform) return;
    SteerAndMove(targetTransform->position() - transform().position());
}

void CohortSoldier::SteerAndMove(Vector3 direction) {
    // The soldiers walk on the ground: only the way across it counts.
    direction.y = 0.0f;
    CheckObstacles(direction);
    bool couldMove = false;
    TryToMove(direction, couldMove);
    SetAnimationTriggers(couldMove ? kRun : kIdle);
}

void CohortSoldier::EnterAttackAnimation() {
    if (animator && cohortParent && cohortParent->perk == HeroeType::Vesta)
        animator->SetSpeed(ConfigPrefsController::heroeVestaAttackspeedMultiplier);
    if (rigidbody) rigidbody->SetIsKinematic(true);
    const bool second =
        cohortParent && cohortParent->type == CohortType::Mixed && engine::Random::Range(0, 2) > 0;
    SetAnimationTriggers(second ? kAttackB : kAttack, kIdle);
}

void CohortSoldier::EnterShootingAnimation() {
    if (animator && cohortParent && cohortParent->perk == HeroeType::Vesta)
        animator->SetSpeed(ConfigPrefsController::heroeVestaAttackspeedMultiplier);
    // A thrower stands still for its throw: walking on through the clip would carry it past the range it
    // stopped at.
    if (rigidbody) rigidbody->SetVelocity(Vector3::zero());
    SetAnimationTriggers(kJavaline, kIdle);
}

void CohortSoldier::EnterDead() {
    SetAnimationTriggers(kDie);
    if (rigidbody) rigidbody->SetVelocity(Vector3::zero());
}

void CohortSoldier::EnterRetreating() {
    SetAnimationTriggers(kRun);
    if (targetTransform) {
        const float tx = targetTransform->position().x, x = transform().position().x;
        if (tx > x)
            Face(transform(), kFacingSmallerX);
        else if (tx < x)
            Face(transform(), kFacingGreaterX);
    } else {
        Face(transform(), IsAttacker() ? kFacingGreaterX : kFacingSmallerX);
    }
    RotateDamageBar();
    if (rigidbody) rigidbody->SetVelocity(transform().right() * moveSpeed);
}

void CohortSoldier::EnterFlee() {
    SetAnimationTriggers(kRun);
    Face(transform(), kFacingGreaterX);
    RotateDamageBar();
    if (engine::Resources::HasTemplate(kSurrenderParticles))
        engine::Instantiate(engine::Resources::Load(kSurrenderParticles),
                            transform().position() + Vector3(0, 0.5f, 0), Quaternion::Euler(-90, 0, 0),
                            &transform());
}

void CohortSoldier::SetAnimationTriggers(const std::string& unitTriggerName,
                                         const std::string& horseTriggerName) {
    if (animator) animator->SetTrigger(unitTriggerName);
    if (cohortParent && cohortParent->isMounted && horseAnimationController)
        horseAnimationController->SetTrigger(horseTriggerName.empty() ? unitTriggerName : horseTriggerName);
}

void CohortSoldier::ResetAnimationTriggers(const std::string& unitTriggerName,
                                           const std::string& horseTriggerName) {
    if (animator) animator->ResetTrigger(unitTriggerName);
    if (cohortParent && cohortParent->isMounted && horseAnimationController)
        horseAnimationController->ResetTrigger(horseTriggerName.empty() ? unitTriggerName : horseTriggerName);
}

void CohortSoldier::ResetAnimationTriggers(int triggerId) {
    if (animator) animator->ResetTrigger(triggerId);
    if (cohortParent && cohortParent->isMounted && horseAnimationController)
        horseAnimationController->ResetTrigger(triggerId);
}

}  // namespace game
