#pragma once

#include <vector>

#include "game/data/CatapultAmmoType.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"
#include "game/data/TowerAmmoType.h"
#include "game/data/UnitType.h"

namespace game {
// The enemy side of the next map battle: the attacked city in an invasion, the attacking army in a
// colony defence. The map fills it when a city is tapped and the main scene reads it while it
// builds and runs the battle, so it lives for the whole process. Each set-up overwrites only its
// own fields. The arrays are copies of the caller's: the map scene that hands them over is gone by
// the time the battle reads them. Nothing here is saved.
class EnemyPrefsController {
  public:
    // Both kinds of battle.
    static inline int LevelIndex = 0;
    // Invasion: the city's cost index; it multiplies the army card prices.
    static inline int CityCostIndex = 0;
    // Defence: the colony's star count when the defence starts (0 to 2).
    static inline int CityDifficultyIndex = 0;
    static inline CityTerrain TerrainSelected = CityTerrain::Beach;
    static inline Faction FactionSelected = Faction::Roman;
    static inline int WallLvl = 0;
    static inline int WallSkin = 0;
    static inline int TowerLvl = 0;
    static inline int TowerAmmoBigLvl = 0;
    static inline int TowerAmmoSmallLvl = 0;
    static inline std::vector<TowerAmmoType> TowerAmmo;
    static inline int CatapultLvl = 0;
    static inline int CatapultAmmoBigLvl = 0;
    static inline int CatapultAmmoSmallLvl = 0;
    static inline std::vector<CatapultAmmoType> CatapultAmmo;
    static inline bool AreArchersSecondLevel = false;
    static inline int ArchersAmount = 0;
    static inline int ArchersLvl = 0;
    static inline int AllSoldiersStrengthIndex = 0;
    // Invasion: the defending cohorts placed before the battle, one entry each.
    static inline std::vector<bool> ArePreSoldiersSecondLevel;
    static inline std::vector<int> PreSoldiersPerCohort;
    static inline std::vector<UnitType> PreSoldiersPreSpawn;
    // Invasion: the cohorts the city spawns during the battle.
    static inline bool AreSoldiersSecondLevel = false;
    static inline int SoldiersPerCohort = 0;
    static inline float SoldiersSpawnTime = 0.0f;
    // Defence: the attacking army, one entry per slot.
    static inline std::vector<bool> AreArmySoldiersSecondLevel;
    static inline std::vector<int> ArmySoldiersPerCohort;
    static inline std::vector<UnitType> ArmySoldiers;

    // Sets up an invasion; the defence-only fields keep their values.
    static void SetConfigurationInvasion(
        int levelIndex, int costIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl,
        int wallSkin, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
        std::vector<TowerAmmoType> towerAmmo, int catapultLvl, int catapultAmmoBigLvl,
        int catapultAmmoSmallLvl, std::vector<CatapultAmmoType> catapultAmmo, bool areArchersSecondLevel,
        int archersAmount, int archersLvl, int allSoldiersStrengthIndex,
        std::vector<bool> arePreSoldiersSecondLevel, std::vector<int> preSoldierPerCohort,
        std::vector<UnitType> preSoldiersPreSpawn, bool areSoldiersSecondLevel, int soldiersPerCohort,
        float soldiersSpawnTime);
    // Sets up a colony defence; the invasion-only fields keep their values.
    static void SetConfigurationDefendColony(
        int levelIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl, int wallSkin,
        int cityDifficultyIndex, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
        std::vector<TowerAmmoType> towerAmmo, int catapultLvl, int catapultAmmoBigLvl,
        int catapultAmmoSmallLvl, std::vector<CatapultAmmoType> catapultAmmo, bool areArchersSecondLevel,
        int archersAmount, int archersLvl, int allSoldiersStrengthIndex,
        std::vector<bool> areArmySoldiersSecondLevel, std::vector<int> armySoldiersPerCohort,
        std::vector<UnitType> armySoldiers);

    // Back to the state of a fresh process: every field 0, false or empty.
    static void ResetStatics();
};
}  // namespace game
