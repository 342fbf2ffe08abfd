/*
 * Fills and clears the process-wide record of the enemy from which the next battle is built. The
 * two set-up methods send the fields common to both battles through one helper, then write the
 * fields of their own kind of battle. Everything lands in static members, so one configuration
 * exists at a time and a later set-up replaces the shared part of an earlier one. ResetStatics
 * covers the fields of both kinds, which makes it the step that drops leftovers from the other
 * kind of battle.
 */
#include "game/data/EnemyPrefsController.h"

#include <utility>

namespace game {
namespace {

using Enemy = EnemyPrefsController;

// The city's defences, the same fields in both kinds of battle.
void SetCityDefences(int levelIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl,
                     int wallSkin, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
                     std::vector<TowerAmmoType> towerAmmo, int catapultLvl, int catapultAmmoBigLvl,
                     int catapultAmmoSmallLvl, std::vector<CatapultAmmoType> catapultAmmo,
                     bool areArchersSecondLevel, int archersAmount, int archersLvl,
                     int allSoldiersStrengthIndex) {
    Enemy::LevelIndex = levelIndex;
    Enemy::TerrainSelected = terrainSelected;
    Enemy::FactionSelected = factionSelected;
    Enemy::WallLvl = wallLvl;
    Enemy::WallSkin = wallSkin;
    Enemy::TowerLvl = towerLvl;
    Enemy::TowerAmmoBigLvl = towerAmmoBigLvl;
    Enemy::TowerAmmoSmallLvl = towerAmmoSmallLvl;
    // The list arrives by value, so the move hands over this function's own buffer instead of
    // copying it again. What the static list held before is replaced, not appended to.
    Enemy::TowerAmmo = std::move(towerAmmo);
    Enemy::CatapultLvl = catapultLvl;
    Enemy::CatapultAmmoBigLvl = catapultAmmoBigLvl;
    Enemy::CatapultAmmoSmallLvl = catapultAmmoSmallLvl;
    Enemy::CatapultAmmo = std::move(catapultAmmo);
    Enemy::AreArchersSecondLevel = areArchersSecondLevel;
    Enemy::ArchersAmount = archersAmount;
    Enemy::ArchersLvl = archersLvl;
    Enemy::AllSoldiersStrengthIndex = allSoldiersStrengthIndex;
}

}  // namespace

void EnemyPrefsController::SetConfigurationInvasion(
    int levelIndex, int costIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl,
    int wallSkin, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
    std::vector<TowerAmmoType> towerAmmo, int catapultLvl, int catapultAmmoBigLvl, int catapultAmmoSmallLvl,
    std::vector<CatapultAmmoType> catapultAmmo, bool areArchersSecondLevel, int archersAmount, int archersLvl,
    int allSoldiersStrengthIndex, std::vector<bool> arePreSoldiersSecondLevel,
    std::vector<int> preSoldierPerCohort, std::vector<UnitType> preSoldiersPreSpawn,
    bool areSoldiersSecondLevel, int soldiersPerCohort, float soldiersSpawnTime) {
    // Many of these arguments are plain ints, so two swapped ones still compile. Their order must
    // follow the helper's parameters, which do not include the cost index.
    SetCityDefences(levelIndex, terrainSelected, factionSelected, wallLvl, wallSkin, towerLvl,
                    towerAmmoBigLvl, towerAmmoSmallLvl, std::move(towerAmmo), catapultLvl, catapultAmmoBigLvl,
                    catapultAmmoSmallLvl, std::move(catapultAmmo), areArchersSecondLevel, archersAmount,
                    archersLvl, allSoldiersStrengthIndex);
    CityCostIndex = costIndex;
    // The three lists describe the same cohorts by position: with sizes {10, 20}, entry 1 of each
    // list belongs to the cohort of 20. Lengths are stored as given, so the caller must pass equal
    // ones.
    ArePreSoldiersSecondLevel = std::move(arePreSoldiersSecondLevel);
    PreSoldiersPerCohort = std::move(preSoldierPerCohort);
    PreSoldiersPreSpawn = std::move(preSoldiersPreSpawn);
    AreSoldiersSecondLevel = areSoldiersSecondLevel;
    SoldiersPerCohort = soldiersPerCohort;
    SoldiersSpawnTime = soldiersSpawnTime;
}

void EnemyPrefsController::SetConfigurationDefendColony(
    int levelIndex, CityTerrain terrainSelected, Faction factionSelected, int wallLvl, int wallSkin,
    int cityDifficultyIndex, int towerLvl, int towerAmmoBigLvl, int towerAmmoSmallLvl,
    std::vector<TowerAmmoType> towerAmmo, int catapultLvl, int catapultAmmoBigLvl, int catapultAmmoSmallLvl,
    std::vector<CatapultAmmoType> catapultAmmo, bool areArchersSecondLevel, int archersAmount, int archersLvl,
    int allSoldiersStrengthIndex, std::vector<bool> areArmySoldiersSecondLevel,
    std::vector<int> armySoldiersPerCohort, std::vector<UnitType> armySoldiers) {
    SetCityDefences(levelIndex, terrainSelected, factionSelected, wallLvl, wallSkin, towerLvl,
                    towerAmmoBigLvl, towerAmmoSmallLvl, std::move(towerAmmo), catapultLvl, catapultAmmoBigLvl,
                    catapultAmmoSmallLvl, std::move(catapultAmmo), areArchersSecondLevel, archersAmount,
                    archersLvl, allSoldiersStrengthIndex);
    // CityCostIndex is left alone here: after an invasion with cost index 3 it still reads 3
    // during a defence.
    CityDifficultyIndex = cityDifficultyIndex;
    AreArmySoldiersSecondLevel = std::move(areArmySoldiersSecondLevel);
    ArmySoldiersPerCohort = std::move(armySoldiersPerCohort);
    ArmySoldiers = std::move(armySoldiers);
}

void EnemyPrefsController::ResetStatics() {
    // Each static field of the class needs a line in this method; one added to the header alone
    // would carry its old value through a reset.
    LevelIndex = 0;
    CityCostIndex = 0;
    CityDifficultyIndex = 0;
    // These two match the initialisers in the header, so change both places together.
    TerrainSelected = CityTerrain::Beach;
    FactionSelected = Faction::Roman;
    WallLvl = 0;
    WallSkin = 0;
    TowerLvl = 0;
    TowerAmmoBigLvl = 0;
    TowerAmmoSmallLvl = 0;
    TowerAmmo.clear();
    CatapultLvl = 0;
    CatapultAmmoBigLvl = 0;
    CatapultAmmoSmallLvl = 0;
    CatapultAmmo.clear();
    AreArchersSecondLevel = false;
    ArchersAmount = 0;
    ArchersLvl = 0;
    AllSoldiersStrengthIndex = 0;
    ArePreSoldiersSecondLevel.clear();
    PreSoldiersPerCohort.clear();
    PreSoldiersPreSpawn.clear();
    AreSoldiersSecondLevel = false;
    SoldiersPerCohort = 0;
    SoldiersSpawnTime = 0.0f;
    AreArmySoldiersSecondLevel.clear();
    ArmySoldiersPerCohort.clear();
    ArmySoldiers.clear();
}

}  // namespace game
