/*
 * Runs one squad from setup to removal. Awake and SetCohortData copy the squad's statistics into
 * its soldiers, Start gives them the tags of their side, and InitializeCohort drops surplus slots,
 * applies the hero perk and readies the rest. SetCohortData has to come before InitializeCohort,
 * which builds on the hit points it sets. From then on the squad passes boulder damage to its
 * soldiers and plays their sounds, while Update watches the deadSoldier flags and removes the
 * squad some time after the last one is set.
 */
#include "game/battle/Cohort.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"

namespace game {
namespace {

// Followed by the perk's enum value less one: a perk of value 3 uses "Particles/ParticlesHero_2".
constexpr const char* kHeroParticlesPrefix = "Particles/ParticlesHero_";
constexpr const char* kInvokeDestroyArchers = "DestroyElephantArchers";

// Unlike the clip choice, the volume is the caller's business: it must arrive already scaled for
// battle.
void PlayOneOf(const Cohort::ClipList& clips, engine::AudioSource* audioSource, float volume) {
    if (!PlayerPrefsController::isSfx || !clips || clips->empty() || !audioSource) return;
    audioSource->PlayOneShot((*clips)[engine::Random::Range(0, static_cast<int>(clips->size()))], volume);
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) {
    return object ? &object->transform() : nullptr;
}

}  // namespace

engine::Transform* Cohort::gateTransform() const {
    return gateController ? &gateController->transform() : nullptr;
}
engine::Transform* Cohort::warfareTransform() const {
    return TransformOf(warfareObject);
}
engine::Transform* Cohort::warfareStartTransform() const {
    return TransformOf(warfareStartObject);
}

void Cohort::Awake() {
    // Remembered apart from the list, because DestroyElephantArchers empties it and the squad
    // would otherwise stop counting as an elephant.
    isElephant_ = !elephantArchers.empty();
    for (auto& soldier : soldiersArray) {
        if (!soldier) continue;
        soldier->moveSpeed = moveSpeed;
        soldier->javalinesAmount = javalinesAmount;
        soldier->precisionRadiusError = precisionRadiusError;
        soldier->statsHP = statsMaxHP();
        soldier->statsATK = statsATK;
        soldier->statsRATK = statsRATK;
        soldier->cohortParent = this;
    }
    FindGate();
    FindBattlefield();
}

void Cohort::FindGate() {
    gateController = ZandoltInjector::the().InjectInstance<GateController>();
}

// Looks up only what is still unset, so objects assigned beforehand are kept and repeated calls
// are harmless to them.
void Cohort::FindBattlefield() {
    if (!warfareObject) warfareObject = engine::GameObject::FindWithTag(kBattlefieldEndTag);
    if (!warfareStartObject) warfareStartObject = engine::GameObject::FindWithTag(kBattlefieldStartTag);
}

// Tags and layer follow the stance as it is now; the stance has to be set before Start, and a
// later change does not retag the soldiers.
void Cohort::Start() {
    const bool defender = stance == CohortStance::Defender;
    const char* tag = defender ? CohortSoldier::kTagDefence : CohortSoldier::kTagAttack;
    const char* receiver = defender ? CohortSoldier::kReceiverTagDefence : CohortSoldier::kReceiverTagAttack;
    const int layer = defender ? BattleLayers::Layer(BattleLayers::DEFENDERS) : engine::LayerMask::kDefault;
    for (auto& soldier : soldiersArray) {
        if (!soldier) continue;
        soldier->SetSoldierTags(tag, receiver);
        // The defenders' bodies pass the gate they came out of (the attackers' stay on the default layer).
        if (defender) soldier->gameObject().SetLayer(layer);
    }
}

// The squad keeps hit points and defence apart, while each soldier gets their sum: hp 100 and def
// 20 give 120. Calling this later overwrites the soldiers' current hit points, wiping out both
// wounds and an escort's bonus. The attack bonus stays on the squad alone.
void Cohort::SetCohortData(float hp, float atk, float ratk, float def, float atkBonus) {
    statsHP = hp;
    statsATK = atk;
    statsRATK = ratk;
    statsDEF = def;
    statsATKBonus = atkBonus;
    for (auto& soldier : soldiersArray) {
        if (!soldier) continue;
        soldier->statsHP = hp + def;
        soldier->statsATK = atk;
        soldier->statsRATK = ratk;
    }
}

void Cohort::InitializeCohort(int unitsAmount) {
    deadSoldier.fill(false);
    // Walks down from the last slot: for 5 units, slots 7, 6 and 5 go and 0 to 4 stay. A negative
    // amount counts as 0 and empties the squad; 8 or more removes nothing. The flag is needed
    // because the destroyed soldier's entry stays in soldiersArray and the loop below must pass
    // over it.
    for (int i = kSlots - 1; i >= std::max(unitsAmount, 0); --i) {
        if (soldiersArray[i]) engine::Destroy(&soldiersArray[i]->gameObject());
        deadSoldier[i] = true;
    }
    // The hero itself carries the same perk value, so isHeroe keeps the bonus to the followers.
    // The raise adds to the present value, so a second call would raise it again.
    const bool escort = perk == HeroeType::RomanCommander && !isHeroe;
    // Raised once for the whole squad, before the soldiers, so that each escort's bar reads full.
    if (escort) statsHP += statsMaxHP() * ConfigPrefsController::heroeRomanCommanderHealth;
    for (int i = 0; i < kSlots; ++i) {
        if (deadSoldier[i]) continue;
        CohortSoldier* soldier = soldiersArray[i].get();
        if (!soldier) {
            // A template with fewer soldiers than asked for: the empty slot counts as gone.
            deadSoldier[i] = true;
            continue;
        }
        // Ties the soldier to its place in soldiersArray and deadSoldier.
        soldier->unitIndex = i;
        if (perk != HeroeType::None && !isHeroe) {
            const std::string path = kHeroParticlesPrefix + std::to_string(static_cast<int>(perk) - 1);
            // A perk may have no effect of its own; the test lets such a squad go without one.
            if (engine::Resources::HasTemplate(path)) {
                engine::Transform& at = soldier->transform();
                // Parented to the soldier so that the effect moves with it, and lifted by 0.05
                // from the soldier's position.
                engine::Instantiate(engine::Resources::Load(path),
                                    at.position() + engine::Vector3(0, 0.05f, 0),
                                    engine::Quaternion::Euler(90, 0, 0), &at);
            }
        }
        if (escort)
            soldier->statsHP +=
                (soldier->statsHP + statsDEF) * ConfigPrefsController::heroeRomanCommanderHealth;
        // Comes last, once the index and the final hit points are set.
        soldier->InitializeCohort();
    }
}

// Judges by the soldiers' own hit points, not by deadSoldier, which Update uses. A soldier at 0
// therefore stops counting whatever its slot's flag says.
bool Cohort::IsAnySoldierAlive() const {
    return std::any_of(soldiersArray.begin(), soldiersArray.end(), [](const engine::Ref<CohortSoldier>& s) {
        // A slot removed this frame is gone already, though its object lingers.
        return s && !s->gameObject().destroyRequested() && s->statsHP > 0.0f;
    });
}

void Cohort::CheckRadiusCollision(const engine::Bounds& boundsToCheck, float damage, bool isBonusSiege) {
    // True when both sides agree: big ammunition on a siege squad, or small on any other. With a
    // bonus of 5, a damage of 10 becomes 10 * (1 + 5) = 60 when suited and stays 10 otherwise.
    const bool suited = isBonusSiege == (type == CohortType::Siege);
    const float dealt = suited ? damage * (1.0f + ConfigPrefsController::bonusBigAmmoVsSiege) : damage;
    for (auto& soldier : soldiersArray) {
        if (!soldier || !IsLiving(soldier->state)) continue;
        if (!soldier->colliderCapsule) continue;
        // Compares bounds with bounds, so a soldier is hit even if only the edge of its box
        // touches the blast. Everyone hit takes the full amount, without falloff or sharing.
        if (boundsToCheck.Intersects(soldier->colliderCapsule->bounds()))
            soldier->Hitted(dealt, false, nullptr);
    }
}

void Cohort::PlaySoundAttackMelee(engine::AudioSource* audioSource) {
    // A ram's every blow is heard; soldiers' blows only now and then, or a melee would be one noise.
    const bool siege = type == CohortType::Siege;
    // The siege test comes first, so a ram skips the random draw altogether.
    if (siege || engine::Random::Value() < probSound)
        PlayOneOf(sfxAttackMelee, audioSource,
                  AudioPrefsController::Battle(siege ? AudioPrefsController::volumeBattleSiegeAttack
                                                     : AudioPrefsController::volumeBattleMelee));
}

void Cohort::PlaySoundAttackRanged(engine::AudioSource* audioSource) {
    // No exception for siege here: shots of every squad type sound only with chance probSound.
    if (engine::Random::Value() < probSound)
        PlayOneOf(sfxAttackRanged, audioSource,
                  AudioPrefsController::Battle(AudioPrefsController::volumeBattleRanged));
}

// Deaths are not thinned out by probSound; each call plays a clip if sound is on and the squad has
// one.
void Cohort::PlaySoundDie(engine::AudioSource* audioSource) {
    PlayOneOf(sfxDie, audioSource, AudioPrefsController::Battle(AudioPrefsController::volumeBattleDie));
}

void Cohort::DestroyElephantArchers() {
    for (auto& archer : elephantArchers) engine::Destroy(archer);
    // Emptied so that a second call finds nothing left to destroy.
    elephantArchers.clear();
}

// Sets hit points directly instead of going through Hitted and leaves deadSoldier alone.
// IsAnySoldierAlive turns false at once, while Update still waits for the flags.
void Cohort::SetValue() {
    for (auto& soldier : soldiersArray) {
        engine::Log::Info("aaaaaaaaaaaaaaa");
        if (soldier) soldier->statsHP = 0.0f;
    }
}

void Cohort::Update() {
    // The gate may not exist yet when the squad wakes, or may go later, so the search is repeated
    // each frame until one is found.
    if (!gateController) FindGate();
    if (!warfareStartObject) FindBattlefield();
    // The return keeps the check below from running again, so the archers' removal is scheduled
    // only once. The countdown starts on the frame after the last flag was seen.
    if (allUnitsDead) {
        destroyTime -= engine::Time::deltaTime();
        if (destroyTime <= 0.0f) engine::Destroy(&gameObject());
        return;
    }
    if (std::all_of(deadSoldier.begin(), deadSoldier.end(), [](bool dead) { return dead; })) {
        allUnitsDead = true;
        // The archers outlast the squad's end by a second. With the default destroyTime of 3 they
        // go about two seconds before the squad object; a destroyTime below 1 would remove the
        // squad first.
        if (isElephant_) Invoke(kInvokeDestroyArchers, 1.0f, [this] { DestroyElephantArchers(); });
    }
}

}  // namespace game
