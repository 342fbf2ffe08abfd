#pragma once
// The camp's building rules: which template each piece of the camp (or of the enemy city) loads for
// the current levels. An empty path means the piece is not built.
#include <optional>
#include <string>

#include "game/battle/WorldScreen.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"

namespace game::camp {

struct WallModel {
    int wallLvl = 0;
    float wallAltitude = 0.0f;
    float cameraAltitude = 18.5f;
};

constexpr int kTowerSlots = 6;
constexpr int kCatapultSlots = 2;
constexpr int kTorchSlots = 2;
constexpr int kStakeSlots = 3;
constexpr int kGeneralPlaces = 5;
// An archer slot's model when the rule leaves it as it is.
constexpr int kArcherUnchanged = -2;

// The home wall's model and heights by wall level.
WallModel HomeWall(int wallLevel);
// The enemy wall's heights by people and skin; none for a people without walls.
std::optional<WallModel> EnemyWall(Faction faction, int wallSkin);
std::string WallPath(WorldScreen screen, Faction enemyFaction, int wallLvl);
int BackgroundIndex(int wallLevel);
int TavernBackgroundIndex(int wallLevel);
// The model of archer slot `slot` of `slots` at archer level `archersLevel`: -1 no archer,
// kArcherUnchanged when the level is past every model.
int ArcherModel(int archersLevel, int slot, int slots);
std::string RomanArcherPath(int model);
std::string EnemyArcherPath(Faction faction, bool secondLevel);
// The home tower level of a slot by wall level; -1 no tower.
int HomeTowerLevel(int slot, int wallLevel);
std::string HomeTowerPath(int level);
std::string EnemyTowerPath(Faction faction, int level);
std::string TorchPath(int slot, int wallLevel);
bool HomeCatapultBuilt(int slot, int wallLevel);
std::string TrenchPath(bool home, int wallLevel, CityTerrain terrain);
std::string BridgePath(int wallLevel);
std::string BridgeComplementPath(int wallLevel);
std::string StakePath(int slot, int wallLevel);
// The general's place on the wall, 0 to 4, and his model by player level.
int GeneralPlace(WorldScreen screen, Faction colonyFaction, int wallLvl, int wallLevel);
std::string GeneralPath(int playerLevel);
// A people's name in the wall archers' and towers' folders.
std::string FactionName(Faction faction);

}  // namespace game::camp
