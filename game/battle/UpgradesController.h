#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/battle/CohortStance.h"
#include "game/data/Faction.h"
#include "game/data/UnitType.h"

namespace game {
class Cohort;
class HeroUnitData;

// The main scene's camp builder and cohort spawner. It keeps the battle's cohort lists, the spawn
// meter and the towers' shared reload. So far it holds the spawner's core: every cohort the wave
// schedule hands over is made from its unit template, given its stats, side and soldiers, and
// listed; the camp builder, the heroes in the camp and the powers come with the camp's own work.
class UpgradesController : public engine::Behaviour {
  public:
    // Read by the soldiers and wall archers.
    static inline bool isWarcryActive = false;
    // The hero Arcani is selected: kill income rises.
    static inline bool isExtraMoneyActive = false;
    // The damage bonus bought with a rewarded video after a lost wave; cleared when a home wave ends.
    static inline bool isExtraDamageActive = false;
    static inline float extraDamageAmount = 0.0f;

    // Spawn points (editor). Empty: the scene's origin.
    engine::Ref<engine::Transform> attackTransform;
    engine::Ref<engine::Transform> attackInvasionTransform;
    engine::Ref<engine::Transform> defenceTransform;

    // The towers' shared reload, in seconds.
    float towerTimeReload = 5.0f;
    float towerTimeReloadCounter = 0.0f;
    // The spawn meter, 0 to 1.
    float timeSpawn = 0.0f;
    // Every cohort of the battle, in creation order. A cohort stays listed after its soldiers die.
    std::vector<engine::Ref<Cohort>> cohortsEnemyArray;
    std::vector<engine::Ref<Cohort>> cohortsFriendArray;

    // Soldiers per cohort at most.
    static constexpr int kMaxSoldiers = 8;

    void Awake() override;
    void OnDestroy() override;

    // Builds the camp from the saved levels; with heroes, the heroes are spawned again.
    void SetInitialStructure(bool heroes);
    // The spawn meter's starting value: full in the player's own defence, empty in an invasion.
    void StartWave();

    // One Roman cohort (a mercenary cohort in an invasion). Hero data: the hero whose escort this is.
    void SpawnUnitRoman(bool isInitialArmy, int attackPosition, CohortStance stance, Faction faction,
                        UnitType unitType, int level, std::shared_ptr<HeroUnitData> heroData);
    // One enemy cohort.
    void SpawnUnitBarbarian(bool isInitialArmy, CohortStance stance, Faction faction, UnitType unitType,
                            int level, int soldierCount, int attackPosition, bool isHero);
    // A hero and its escort; the index is into the configured hero list.
    void SpawnHeroAndUnits(bool isInitialArmy, int heroIndex, int heroPosition, CohortStance stance);

    // The unit templates' paths.
    static std::string RomanUnitPath(Faction faction, UnitType unitType, int level);
    static std::string BarbarianUnitPath(Faction faction, UnitType unitType, int level, bool isHero);

    // Soldiers of a Roman cohort: an escort by its hero's level (none below 12, 8 from 96), else 2 to
    // 8 by the player's level.
    static int GetSoldierAmmount(int heroLevel);
    // True at the first listed cohort that still has a living soldier.
    static bool IsAnyCohortAlive(const std::vector<engine::Ref<Cohort>>& cohorts);
    // Destroys every listed cohort's object and empties both lists.
    void DestroyAllCohorts();

    static void ResetStatics();

  private:
    engine::Vector3 AttackPlace(int attackPosition, bool romanLanes, bool secondRow,
                                bool isInitialArmy) const;
    engine::Ref<Cohort> MakeCohort(const std::string& path, engine::Vector3 position, float yaw);
};
}  // namespace game
