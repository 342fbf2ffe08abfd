#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "game/battle/CohortStance.h"
#include "game/battle/CohortSubType.h"
#include "game/battle/CohortType.h"
#include "game/data/Faction.h"
#include "game/data/HeroeType.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CohortSoldier;
class GateController;

// One squad on the battlefield: up to eight soldiers that share a side, a kind, a hero perk and one
// set of statistics. Every unit template carries one on its root object; the spawner hands it its
// statistics, stance and perk and then initialises it.
class Cohort : public engine::Behaviour {
  public:
    static constexpr int kSlots = 8;
    static constexpr const char* kBattlefieldEndTag = "BattlefieldEnd";
    static constexpr const char* kBattlefieldStartTag = "BattlefieldStart";

    // Editor fields (template values) and the spawner's settings.
    Faction faction = Faction::Roman;  // Roman marks the player's units
    CohortStance stance = CohortStance::Defender;
    CohortType type = CohortType::Mixed;
    CohortSubType subType = CohortSubType::None;
    HeroeType perk = HeroeType::None;  // the hero's own type, or the hero an escort follows
    bool isMounted = false;            // soldiers have a horse animator too
    bool isHeroe = false;
    float moveSpeed = 1.5f;            // world units per second
    float javalineReloadSpeed = 2.0f;  // seconds after each throw
    int javalinesAmount = 0;           // per soldier of a Mixed squad
    float javalineRange = 8.0f;
    float precisionRadiusError = 0.5f;
    float statsHP = 1.0f;  // per soldier, without defence
    float statsATK = 0.0f;
    float statsRATK = 0.0f;
    float statsDEF = 0.0f;  // added to every soldier's hit points
    float statsATKBonus = 1.0f;
    std::array<engine::Ref<CohortSoldier>, kSlots> soldiersArray;  // filled by the template
    float safeDistance = 0.0f;                                     // a Ranged soldier backs away inside it
    float findTargetDistance = 12.0f;
    float destroyTime = 3.0f;  // seconds from the last soldier's death to the squad's removal
    std::vector<engine::Ref<engine::GameObject>> elephantArchers;
    // A squad's sounds: the lists of the sound pools they come from, shared (null where none).
    using ClipList = std::shared_ptr<const std::vector<std::shared_ptr<engine::AudioClip>>>;
    ClipList sfxAttackMelee, sfxAttackRanged, sfxDie;
    float probSound = 0.3f;

    std::array<bool, kSlots> deadSoldier{};  // dead, fled, or removed at initialisation
    bool allUnitsDead = false;
    engine::Ref<engine::GameObject> warfareObject, warfareStartObject;
    engine::Ref<GateController> gateController;

    float statsMaxHP() const { return statsHP + statsDEF; }
    float syncTime() const { return kSyncTime; }
    bool isElephant() const { return isElephant_; }
    // Null while the scene has none.
    engine::Transform* gateTransform() const;
    engine::Transform* warfareTransform() const;
    engine::Transform* warfareStartTransform() const;

    void SetCohortData(float hp, float atk, float ratk, float def, float atkBonus);
    void SetBonusData(float atkBonus) { statsATKBonus = atkBonus; }
    // Keeps the first unitsAmount soldiers and makes them ready; the rest are removed.
    void InitializeCohort(int unitsAmount);
    // True when some slot holds a soldier that still exists with hit points above 0.
    bool IsAnySoldierAlive() const;
    // Area damage of a boulder: every living soldier whose body's bounds meet the blast is hit; the
    // damage is six-fold when the ammunition suits the target (big against siege, small against others).
    void CheckRadiusCollision(const engine::Bounds& boundsToCheck, float damage, bool isBonusSiege);
    void PlaySoundAttackMelee(engine::AudioSource* audioSource);
    void PlaySoundAttackRanged(engine::AudioSource* audioSource);
    void PlaySoundDie(engine::AudioSource* audioSource);
    void DestroyElephantArchers();
    // Developer operation: kills every soldier of the squad.
    void SetValue();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    static constexpr float kSyncTime = 0.4f;
    void FindGate();
    void FindBattlefield();
    bool isElephant_ = false;
};

}  // namespace game
