#pragma once
// The enemy battle set-up of one city, beside its CityIcon: the city itself (its walls and defences,
// for an invasion and for a colony defence), the city's own army in an invasion (the pre-spawned
// cohorts stand on the field at the start, the others are spawned during the battle) and, in three
// sets, the army that attacks the colony in a defence, one set per star already won. It only carries
// data; the city table fills it when the map is built.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/CatapultAmmoType.h"
#include "game/data/TowerAmmoType.h"
#include "game/data/UnitType.h"

namespace game {

// The set-up's values, as the city table holds them.
struct CityDefenceData {
    int wallsLvl = 1;
    // The wall's look, 0 to 3.
    int wallSkinIndex = 0;
    int towerLvl = 1;
    // One entry per built tower.
    std::vector<TowerAmmoType> towerAmmo;
    int catapultLvl = 1;
    // One entry per built catapult.
    std::vector<CatapultAmmoType> catapultAmmo;
    bool areArchersSecondLevel = false;
    int archersAmount = 0;
    int archersLvl = 1;
    int towerAmmoBigLvl = 1;
    int towerAmmoSmallLvl = 1;
    int catapultAmmoBigLvl = 1;
    int catapultAmmoSmallLvl = 1;
    // Invasion: the city's soldiers.
    int allSoldiersStrengthIndex = 1;
    // Invasion: one entry per pre-spawned cohort in each of the three.
    std::vector<bool> arePreSoldiersSecondLevel;
    std::vector<int> preSoldiersPerCohort;
    std::vector<UnitType> preSoldiersPreSpawn;
    bool areSoldiersSecondLevel = false;
    int soldiersPerCohort = 1;
    float soldiersSpawnTime = 1.0f;
    // Defence: the attacking army for 0, 1 and 2 stars won, one entry per cohort in each array.
    int armySoldiersStrengthIndex_0 = 1;
    int armySoldiersStrengthIndex_1 = 1;
    int armySoldiersStrengthIndex_2 = 1;
    std::vector<bool> areArmySoldiersSecondLevel_0;
    std::vector<bool> areArmySoldiersSecondLevel_1;
    std::vector<bool> areArmySoldiersSecondLevel_2;
    std::vector<int> armySoldiersPerCohort_0;
    std::vector<int> armySoldiersPerCohort_1;
    std::vector<int> armySoldiersPerCohort_2;
    std::vector<UnitType> armySoldiers_0;
    std::vector<UnitType> armySoldiers_1;
    std::vector<UnitType> armySoldiers_2;
};

class CityConfigurationDefence : public engine::Behaviour, public CityDefenceData {};

}  // namespace game
