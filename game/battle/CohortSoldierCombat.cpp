// The soldier's blows, throws and wounds: what its clips' events and the enemy's weapons do, the hero
// perks carried by a blow, bleeding, fear and death with the kill reward.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"
#include "game/battle/KillReward.h"
#include "game/battle/MainController.h"
#include "game/battle/RememberedCasts.h"
#include "game/battle/StatusEffectIcon.h"
#include "game/battle/UpgradesController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;
using State = CohortSoldierState;
using Config = ConfigPrefsController;

constexpr const char* kTagJavalineAttack = "JavalineAttack";
constexpr const char* kTagJavalineDefence = "JavalineDefence";
constexpr const char* kTagJavalineGate = "JavalineGate";
constexpr const char* kCriticalParticles = "Particles/ParticlesCriticalHit";
constexpr const char* kBleedParticles = "Particles/ParticlesBleed";
constexpr float kCriticalParticlesLife = 2.0f;
constexpr float kFlashTime = 0.15f;

const engine::Color kDeadGrey{0.45f, 0.45f, 0.45f, 1.0f};
const engine::Color kFlashRed{1.0f, 0.0f, 0.0f, 1.0f};

// Effects are kept as bits of one value, so bleeding is tested by its bit and not by equality,
// which would fail once another effect is set too.
bool HasBleed(CohortSoldierStatusEffect e) {
    return (static_cast<int>(e) & static_cast<int>(CohortSoldierStatusEffect::Bleed)) != 0;
}

// A particle effect placed on the soldier, when the effect exists.
engine::GameObject* PlaceEffect(const char* path, engine::Transform& on, Vector3 offset) {
    if (!engine::Resources::HasTemplate(path)) return nullptr;
    return engine::Instantiate(engine::Resources::Load(path), on.position() + offset,
                               Quaternion::Euler(-90, 0, 0), &on);
}

// Which side's losses pay depends on the screen: attackers pay on the upgrade and defend screens,
// defenders on the attack screens. On other screens nobody pays.
bool RewardedScreen(CohortStance victim) {
    const WorldScreen s = MainController::worldScreen;
    if (victim == CohortStance::Attacker)
        return s == WorldScreen::Upgrade || s == WorldScreen::UpgradeStarted || s == WorldScreen::Defend ||
               s == WorldScreen::DefendStarted;
    return s == WorldScreen::Attack || s == WorldScreen::AttackStarted;
}

}  // namespace

// Returns the addition, not the new total, and zero unless the squad is Roman and the war cry is
// on. With 10 gathered, a base of 0.2 and 0.1 per level, level 3 adds 10 * (0.2 + 0.3) = 5.
float CohortSoldier::WarCryShare(float gathered) const {
    if (!cohortParent || cohortParent->faction != Faction::Roman || !UpgradesController::isWarcryActive)
        return 0.0f;
    return gathered * (Config::generalPowerWarCryDamageBase +
                       Config::generalPowerWarCryDamagePerLevel *
                           static_cast<float>(PlayerPrefsController::GeneralTechPowers_WarCry));
}

// Callers pass the plain attack here, not the gathered sum, so this boost does not multiply the
// other bonuses.
float CohortSoldier::VideoBoostShare(float base) const {
    if (!cohortParent || cohortParent->faction != Faction::Roman || !UpgradesController::isExtraDamageActive)
        return 0.0f;
    return base * UpgradesController::extraDamageAmount;
}

// Here a is the plain attack and b gathers the additions, and their order matters. With a = 10, a
// commander share of 0.2, a spear bonus of 0.5, a war cry of 0.1 and a boost of 1, b goes 2, 7,
// then 7 + 1.7 = 8.7, then 18.7, so the blow deals 28.7.
void CohortSoldier::HitEnemyMeelee() {
    if (!IsLiving(state) || !cohortParent) return;
    const Cohort& cohort = *cohortParent;
    const float a = statsATK * cohort.statsATKBonus;
    float b = 0.0f;
    // The commander strengthens the squad's ordinary soldiers; a hero squad gets nothing from this
    // perk.
    if (cohort.perk == HeroeType::RomanCommander && !cohort.isHeroe)
        b += a * Config::heroeRomanCommanderAttack;
    if (targetScript && targetScript->cohortParent) {
        const Cohort& enemy = *targetScript->cohortParent;
        if (cohort.subType == CohortSubType::Spear && enemy.subType == CohortSubType::Mounted)
            b += a * Config::bonusDamageSpearVsMounted;
        if (cohort.subType == CohortSubType::Mounted && enemy.subType == CohortSubType::Javaline)
            b += a * Config::bonusDamageMountedVsJavaline;
    }
    b += WarCryShare(a + b);
    b += VideoBoostShare(a);
    cohortParent->PlaySoundAttackMelee(audioSource.get());
    if (targetScript) {
        // The perks may end the target's part in the fight before the blow lands.
        engine::Ref<CohortSoldier> target = targetScript;
        if (cohort.perk == HeroeType::BarbarianCommander)
            target->TryFlee(Config::heroeBarbarianCommanderFear);
        if (target && cohort.perk == HeroeType::Gladiatrix)
            target->TryBleed(Config::heroeGladiatrixBleedChance);
        // The sweep replaces the single blow and searches for its own victims, so it still goes
        // ahead if the target has just gone.
        if (cohort.perk == HeroeType::Ripper && cohort.isHeroe)
            AttackEnemyGroup(a + b, Config::heroeRipperAttackRange, Config::heroeRipperAttackDotRadius);
        else if (target)
            target->Hitted(a + b, true, &gameObject());
    } else if (gateScript) {
        gateScript->Hitted(a + b);
    }
}

// Called by the throw clip at the moment of release. It picks the aim, lays a path through three
// points, adds up the damage and hands all of it to the new javelin.
void CohortSoldier::ShootJavaline() {
    if (!IsLiving(state) || !cohortParent) return;
    const Cohort& cohort = *cohortParent;
    const bool atGate = state == State::ShootingGate;
    engine::Transform* aim = atGate ? cohort.gateTransform() : targetTransform.get();
    if (aim) {
        // Ranged squads do not use up their missiles; the others lose one per throw. Both have to
        // reload.
        if (cohort.type != CohortType::Ranged) --javalinesAmount;
        javalineReloadCounter = cohort.javalineReloadSpeed;
        engine::Transform& from = rangedPositionTransform ? *rangedPositionTransform : transform();
        const Vector3 origin = from.position();
        const Vector3 startPoint = origin + Vector3(0.07f, 0.02f, 0);
        const Vector3 aimPoint = aim->position();
        const Vector3 toAim = aimPoint - origin;
        const Vector3 u = toAim.normalized();
        // The miss is a random point in a disc of this radius, laid flat on the ground: its y is
        // used as z below.
        const engine::Vector2 e = engine::Random::InsideUnitCircle() * precisionRadiusError;
        // The javelin flies on past the aim point down to the ground.
        const Vector3 end =
            Vector3(aimPoint.x, 0, aimPoint.z) + Vector3(u.x, 0, u.z) * 5.0f + Vector3(e.x, 0, e.y);
        // For a throw from (0, 1.5, 0) at (10, 1.5, 0) with no error, the end is (15, 0, 0) and
        // the middle (7.5, 1.5, 0). Keeping the middle at launch height, not at half of it, bows
        // the path above the straight line.
        Vector3 middle = (origin + end) * 0.5f;
        middle.y = origin.y;
        // The flight time grows with distance, 0.1 for each unit, so near and far throws keep the
        // same pace: about 15 units take 1.5.
        const float flight = Vector3::Distance(startPoint, end) * 0.1f;

        const float a = statsRATK * cohort.statsATKBonus;
        float b = 0.0f;
        // A throw at the gate skips this even if a soldier is still held as target, since the
        // bonus depends on whom the javelin is meant for.
        if (!atGate && cohort.subType == CohortSubType::Javaline && targetScript &&
            targetScript->cohortParent && targetScript->cohortParent->subType == CohortSubType::Spear)
            b = a * Config::bonusDamageJavalineVsSpear;
        b += WarCryShare(a + b);
        // The chance is drawn for this perk alone. A critical hit multiplies what is gathered so
        // far, war cry included, but not the video boost, which is added after it.
        if (cohort.perk == HeroeType::Gladiator &&
            engine::Random::Value() < Config::heroeGladiatorCriticalHitChance) {
            b += (a + b) * Config::heroeGladiatorCriticalHitDamage;
            if (auto* effect = PlaceEffect(kCriticalParticles, transform(), Vector3(0, 1.5f, 0)))
                engine::Destroy(effect, kCriticalParticlesLife);
        }
        b += VideoBoostShare(a);

        const Vector3 look = Quaternion::LookRotation(toAim).eulerAngles();
        engine::GameObject* javelin =
            javalineTemplate ? engine::Instantiate(javalineTemplate, startPoint,
                                                   Quaternion::Euler(look.x, look.y - 90.0f, 270.0f))
                             : nullptr;
        if (javelin) {
            // The tag tells apart javelins meant for the gate and, among the rest, the side that
            // threw them.
            javelin->SetTag(atGate ? kTagJavalineGate
                                   : (IsAttacker() ? kTagJavalineAttack : kTagJavalineDefence));
            if (auto* arrow = RememberedComponent<ArrowBehaviour>(*javelin))
                arrow->SetTarget(middle, end, flight, a + b, nullptr);
        }
        cohortParent->PlaySoundAttackRanged(audioSource.get());
    }
    // Reached without an aim too: nothing is thrown or spent then, but the soldier still leaves
    // its shooting state.
    UpdateSituation(State::Idle);
}

// The common entry for melee blows, sweeps and missiles. Soldiers no longer living ignore it, so a
// late hit cannot kill twice. The striker is needed just for melee, to give a battering soldier
// someone to turn on.
void CohortSoldier::Hitted(float damage, bool isMelee, engine::GameObject* meleeTarget) {
    if (!IsLiving(state)) return;
    const bool siege = cohortParent && cohortParent->type == CohortType::Siege;
    if (!siege) Flash();
    // However weak the blow, it costs a hit point.
    statsHP -= std::max(damage, 1.0f);
    // Death is settled before the turn to the striker below, so that a soldier killed by this blow
    // is not sent back into a fight.
    CheckUnitDead();
    // Battering attackers turn on whoever strikes them in melee; missiles do not distract them.
    if (state == State::AttackingGate && !siege && isMelee && meleeTarget) SetMeeleeAttack(*meleeTarget);
    // The bar is shown for a killing blow as well, and ShowDamage then keeps it up for a shorter
    // time.
    if (healthBarFront) {
        RotateDamageBar();
        ShowDamage();
    }
}

// The handle is weak, so a tween that has already ended and been freed is simply skipped.
void CohortSoldier::StopTween(std::weak_ptr<engine::Tween>& tween) {
    if (std::shared_ptr<engine::Tween> t = tween.lock()) t->Kill();
    tween.reset();
}

void CohortSoldier::Flash() {
    // A rider flashes with its horse: the horse is most of what shows of a cavalryman.
    const std::array<engine::Ref<engine::SpriteRenderer>, 2> figures{renderer, horseRenderer};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const engine::Ref<engine::SpriteRenderer>& figure = figures[i];
        if (!figure) continue;
        // A second hit may come in mid-flash. The old tween is stopped and the colour put back to
        // white first, or the new flash would start from a half-red figure and return to that.
        StopTween(flashTweens_[i]);
        figure->color = engine::Color::white();
        // Two yoyo loops go to red and back, 0.3 seconds in all. The callbacks test the figure at
        // each use because it may be destroyed while the tween runs.
        flashTweens_[i] = engine::Tweens::ColorTo([figure] { return figure ? figure->color : engine::Color::white(); },
                                                  [figure](engine::Color c) {
                                                      if (figure) figure->color = c;
                                                  },
                                                  kFlashRed, kFlashTime, figure)
                              ->SetLoops(2, engine::LoopType::Yoyo)
                              ->SetEase(engine::Ease::InOutSine);
    }
}

// Shared by direct hits and bleeding, so both deaths take the same path. Exactly zero hit points
// counts as dead.
void CohortSoldier::CheckUnitDead() {
    if (statsHP > 0.0f) return;
    if (cohortParent) cohortParent->PlaySoundDie(audioSource.get());
    KilledSoldier();
}

// The state changes first, so that anything reacting to the steps below already finds the soldier
// dead. Payment comes before the squad's bookkeeping, which may switch off the extra money.
void CohortSoldier::KilledSoldier() {
    UpdateSituation(State::Dead);
    TryToGiveReward();
    DestroyColliders();
    StopBleedEffect();
    if (cohortParent && cohortParent->type != CohortType::Siege) {
        // A flash still running would paint the fallen figure back to white.
        for (std::weak_ptr<engine::Tween>& flash : flashTweens_) StopTween(flash);
        if (renderer) renderer->color = kDeadGrey;
        if (horseRenderer) horseRenderer->color = kDeadGrey;
    }
    if (!cohortParent) return;
    // A soldier without a valid slot still dies and pays, but is not marked in the squad's table.
    if (unitIndex >= 0 && unitIndex < Cohort::kSlots) cohortParent->deadSoldier[unitIndex] = true;
    // The Arcani hero's money bonus ends with his death.
    if (cohortParent->isHeroe && cohortParent->perk == HeroeType::Arcani)
        UpgradesController::isExtraMoneyActive = false;
    if (cohortParent->isElephant()) ZandoltEventHandler::onElephantKill.Dispatch();
}

// Fleeing pays like a kill, but the soldier is neither greyed nor marked dead in its squad, and
// FixedUpdate then carries it away along x.
void CohortSoldier::Surrender() {
    UpdateSituation(State::Flee);
    // The fleeing soldier is out of the fight for good: a wound that went on bleeding would kill it
    // off the field and pay for it a second time.
    StopBleedEffect();
    TryToGiveReward();
    DestroyColliders();
}

// The flag makes the payment happen at most once per soldier. It is set just when something is
// paid, so a call on an unrewarded screen leaves it open.
void CohortSoldier::TryToGiveReward() {
    if (rewardGiven || !cohortParent || !RewardedScreen(cohortParent->stance)) return;
    rewardGiven = true;
    KillReward::Pay(CalculateKillReward(), CalculateKillExp());
}

// The bonuses compound: an income of 100 with 0.1 per level at level 5 becomes 150, and an extra
// money share of 0.5 then makes it 225.
float CohortSoldier::CalculateKillReward() const {
    float income =
        Config::GetUnitsBarbarianIncomeMoney(PlayerPrefsController::playerWave(), KillReward::WaveSoldiers());
    income += income * Config::generalBaseIncomeKillPerLevel *
              static_cast<float>(PlayerPrefsController::GeneralTechBase_IncomeKill);
    if (UpgradesController::isExtraMoneyActive) income += income * Config::heroeArcaniExtraMoney;
    return income;
}

// Built like the money reward, but the Arcani bonus does not apply to experience.
float CohortSoldier::CalculateKillExp() const {
    float exp =
        Config::GetUnitsBarbarianIncomeExp(PlayerPrefsController::playerWave(), KillReward::WaveSoldiers());
    exp += exp * Config::generalBaseExperienceKillPerLevel *
           static_cast<float>(PlayerPrefsController::GeneralTechBase_ExperienceKill);
    return exp;
}

void CohortSoldier::DestroyColliders() {
    // Projectiles, searches and contacts stop finding the soldier from now on.
    engine::Destroy(rigidbody);
    engine::Destroy(colliderBox);
    engine::Destroy(colliderCapsule);
    // The receivers' whole objects go, while the soldier's own object loses just its physics parts
    // and so stays in view.
    if (arrowReceiverColider) engine::Destroy(&arrowReceiverColider->gameObject());
    for (auto& extra : extraArrowReceiverColider)
        if (extra) engine::Destroy(extra);
}

// Heroes and siege units are immune to both fear and bleeding, as are soldiers outside a squad.
bool CohortSoldier::CanBeAffected() const {
    return IsLiving(state) && cohortParent && !cohortParent->isHeroe &&
           cohortParent->type != CohortType::Siege;
}

void CohortSoldier::TryFlee(float fleeChance) {
    if (CanBeAffected() && engine::Random::Value() < fleeChance) Surrender();
}

// A soldier already bleeding is passed over, so wounds do not stack and bleedParticles does not
// lose track of a running effect.
void CohortSoldier::TryBleed(float bleedChance) {
    if (!HasBleed(statusEffect) && CanBeAffected() && engine::Random::Value() < bleedChance)
        StartBleedEffect();
}

// The bit alone drives the damage; without a particle template the soldier bleeds unseen.
void CohortSoldier::StartBleedEffect() {
    statusEffect = static_cast<CohortSoldierStatusEffect>(static_cast<int>(statusEffect) |
                                                          static_cast<int>(CohortSoldierStatusEffect::Bleed));
    bleedParticles = PlaceEffect(kBleedParticles, transform(), Vector3(0, 1, 0));
}

// Clears the bleed bit and leaves other effects as they are. It may be called on a soldier that is
// not bleeding, as death and flight both do.
void CohortSoldier::StopBleedEffect() {
    statusEffect = static_cast<CohortSoldierStatusEffect>(
        static_cast<int>(statusEffect) & ~static_cast<int>(CohortSoldierStatusEffect::Bleed));
    // The effect loses its emitter at once; its icon fades out and then takes the effect away.
    if (engine::GameObject* effect = bleedParticles.get()) {
        if (auto* emitter = effect->GetComponent<engine::ParticleSystem>()) engine::Destroy(emitter);
        if (auto* icon = effect->GetComponentInChildren<StatusEffectIcon>())
            icon->FadeOut();
        else
            engine::Destroy(effect);
    }
    // Letting go of the effect here keeps a later call from fading it a second time.
    bleedParticles.reset();
}

// The loss is a share of full health per second, whatever is left: 0.05 of 200 takes 10 a second,
// or 0.2 in a step of 0.02. It bypasses Hitted, so there is no flash and no minimum of one point.
void CohortSoldier::UpdateStatusEffects() {
    if (!HasBleed(statusEffect) || state == State::Dead || !cohortParent) return;
    statsHP -=
        Config::heroeGladiatrixBleedDPSPercentage * cohortParent->statsMaxHP() * engine::Time::deltaTime();
    if (healthBarFront) {
        // The bar may have been hidden after the last wound, so it is switched on again, and its
        // width is set directly instead of by a tween restarted at each step.
        healthBarFront->SetEnabled(true);
        if (healthBarBack) healthBarBack->SetEnabled(true);
        RefreshHealthbar();
    }
    CheckUnitDead();
}

// Strikes enemies around the soldier with the full damage each; it is not divided among them.
void CohortSoldier::AttackEnemyGroup(float damage, float range, float dotRadius) {
    if (!cohortParent) return;
    const char* enemyTag = IsAttacker() ? kTagDefence : kTagAttack;
    const Vector3 here = transform().position();
    const float reach = std::min(range, cohortParent->findTargetDistance);
    // Collect first: a hit may end a soldier and change what the physics layer reports.
    std::vector<engine::Ref<CohortSoldier>> struck;
    for (engine::Collider* c : engine::Physics::OverlapSphere(here, reach)) {
        engine::GameObject& g = c->gameObject();
        if (!g.CompareTag(enemyTag)) continue;
        auto* soldier = g.GetComponent<CohortSoldier>();
        if (!soldier || !IsLiving(soldier->state)) continue;
        const Vector3 to = g.transform().position() - here;
        // The sphere finds colliders that merely reach into it, so the distance is measured again
        // to the soldier's own position.
        if (to.magnitude() >= range || to.magnitude() > cohortParent->findTargetDistance) continue;
        // The offset keeps its length, so this product depends on distance as well as on
        // direction.
        if (Vector3::Dot(to, fowardVector) >= dotRadius) continue;
        bool seen = false;
        // A soldier may be reported once for each of its colliders; without this check it would be
        // struck several times by one blow.
        for (auto& s : struck) seen = seen || s.get() == soldier;
        if (!seen) struck.emplace_back(soldier);
    }
    // Each reference is tested again, as an earlier hit may have removed a soldier. No striker is
    // passed, so a sweep does not draw battering soldiers off the gate.
    for (auto& soldier : struck)
        if (soldier) soldier->Hitted(damage, true, nullptr);
}

}  // namespace game
