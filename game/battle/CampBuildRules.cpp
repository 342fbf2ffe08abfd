/*
 * Maps levels, slots, peoples and screens to model numbers and template paths, without keeping any
 * state. Most home rules compare the wall level with fixed marks and take the highest step
 * reached, while enemy walls go by people and skin. A model of -1 becomes an empty path or no
 * piece. The numbers end up as path suffixes, so changing a rule's range also calls for templates
 * to match.
 */
#include "game/battle/CampBuildRules.h"

#include <algorithm>
#include <array>

#include "engine/core/Math.h"
#include "game/battle/CampScenery.h"
#include "game/battle/CatapultController.h"
#include "game/battle/GateController.h"
#include "game/battle/TowerController.h"
#include "game/battle/WallArcher.h"
#include "game/battle/WallGeneral.h"

namespace game::camp {

namespace {

constexpr std::array<int, 5> kTavernWallUnlock{12, 40, 80, 120, 150};

// Wall level from which each home tower slot reaches levels 0 to 3; -1: never.
constexpr std::array<std::array<int, 4>, kTowerSlots> kTowerUnlocks{{
    {3, 8, 40, 102},
    {-1, 12, 44, 108},
    {-1, 30, 48, 114},
    {-1, -1, 68, 120},
    {-1, -1, 88, 126},
    {-1, -1, -1, 144},
}};

constexpr WallModel kModels[4] = {{0, 0.0f, 18.5f}, {1, 0.71f, 18.75f}, {2, 1.22f, 19.25f}, {3, 1.92f, 19.65f}};

// Borrows the heights of a home model but keeps the enemy's own skin number as wallLvl, the number
// WallPath puts at the end of the path.
WallModel Heights(int model, int wallLvl) {
    WallModel m = kModels[model];
    m.wallLvl = wallLvl;
    return m;
}

// The last digit of an enemy trench's path; a terrain without a digit of its own shares 0.
int TerrainDigit(CityTerrain terrain) {
    switch (terrain) {
        case CityTerrain::Beach:
        case CityTerrain::Rocky:
            return 1;
        case CityTerrain::MountainSnow:
            return 2;
        case CityTerrain::Cascade:
            return 3;
        case CityTerrain::GreenRiver:
        case CityTerrain::PlainsGreen:
        case CityTerrain::Mountain:
            break;
    }
    return 0;
}

}  // namespace

WallModel HomeWall(int w) {
    // The tests run upwards and the first match wins: levels up to 5 give model 0, 6 to 35 model
    // 1, 36 to 95 model 2, and 96 onwards model 3.
    if (w < 6) return kModels[0];
    if (w < 36) return kModels[1];
    if (w < 96) return kModels[2];
    return kModels[3];
}

std::optional<WallModel> EnemyWall(Faction faction, int skin) {
    switch (faction) {
        case Faction::Italian:
            // Only the heights are limited to models 0 to 2. Skin 5 would get the heights of model
            // 2 and still report wallLvl 5.
            return Heights(skin <= 0 ? 0 : (skin == 1 ? 1 : 2), skin);
        case Faction::Gallic:
            return Heights(2, skin);
        case Faction::Iberian:
            return Heights(skin == 3 ? 3 : 2, skin);
        case Faction::Carthaginian:
            return Heights(3, skin);
        case Faction::Roman:
            break;
    }
    return std::nullopt;
}

std::string WallPath(WorldScreen screen, Faction faction, int wallLvl) {
    const std::string n = std::to_string(wallLvl);
    if (IsHomeScreen(screen)) return GateController::WALL_PATH + n;
    const std::string prefix = GateController::EnemyWallPath(faction);
    // An empty prefix stays empty; with the number added it would no longer read as "not built".
    return prefix.empty() ? prefix : prefix + n;
}

int BackgroundIndex(int w) {
    const float t = std::clamp(static_cast<float>(w) / 170.0f, 0.0f, 1.0f);
    // The fraction is cut off, so a step takes about nine levels: 8 gives 0, 9 gives 1, 85 gives
    // 9, and 19 is reached only at 170.
    return static_cast<int>(engine::Mathf::Lerp(0.0f, 19.0f, t));
}

int TavernBackgroundIndex(int w) {
    int index = 0;
    for (int mark : kTavernWallUnlock) {
        // Each step comes one level before its mark: 38 gives 1 and 39 gives 2. The marks must
        // ascend, because the loop stops at the first one not reached.
        if (w < mark - 1) break;
        ++index;
    }
    return index;
}

int ArcherModel(int level, int slot, int slots) {
    if (slot >= level) return -1;
    // Slots are filled one by one, then raised one by one. With 4 slots, slot 1 is empty up to
    // level 1, has model 0 from 2 to 5 and model 1 from 6 to 9, and is past every model from 22.
    for (int j = 0; j <= 4; ++j)
        if (level < slot + 1 + (j + 1) * slots) return j;
    return kArcherUnchanged;
}

std::string RomanArcherPath(int model) {
    return WallArcher::ROMAN_ARCHER_PATH + std::to_string(model);
}

std::string EnemyArcherPath(Faction faction, bool secondLevel) {
    return "Soldiers/" + FactionName(faction) + "/WallArcher/WallArcher_" + (secondLevel ? "1" : "0");
}

int HomeTowerLevel(int slot, int w) {
    if (slot < 0 || slot >= kTowerSlots) return -1;
    int level = -1;
    for (int l = 0; l < 4; ++l) {
        const int mark = kTowerUnlocks[static_cast<std::size_t>(slot)][static_cast<std::size_t>(l)];
        // A mark of -1 is skipped rather than ending the search, because a slot may begin at a
        // higher level: slot 2 goes from no tower to level 1 at wall level 30, and slot 5 straight
        // to level 3 at 144.
        if (mark >= 0 && w >= mark) level = l;
    }
    return level;
}

std::string HomeTowerPath(int level) {
    return TowerController::TOWER_PATH + std::to_string(level);
}

std::string EnemyTowerPath(Faction faction, int level) {
    const std::string prefix = TowerController::EnemyTowerPath(faction);
    return prefix.empty() ? prefix : prefix + std::to_string(level);
}

std::string TorchPath(int slot, int w) {
    if (w <= 13) return "";
    // Slot 0 has its torch from level 14, slot 1 from 60.
    if (slot == 0 || (slot == 1 && w >= 60)) return CampScenery::TORCH_PATH + std::to_string(slot);
    return "";
}

bool HomeCatapultBuilt(int slot, int w) {
    // The marks are exclusive: the catapults appear at levels 21 and 78.
    return (slot == 0 && w > 20) || (slot == 1 && w > 77);
}

std::string TrenchPath(bool home, int w, CityTerrain terrain) {
    const int model = w < 4 ? 0 : (w < 22 ? 1 : 2);
    const std::string base = CampScenery::TRENCH_PATH + std::to_string(model);
    if (home) return base;
    // An enemy trench at level 10 on a beach ends in "1_Inverted_1": model 1, then the terrain's
    // digit.
    return base + "_Inverted_" + std::to_string(TerrainDigit(terrain));
}

std::string BridgePath(int w) {
    const int model = w >= 138 ? 2 : (w >= 52 ? 1 : (w >= 22 ? 0 : -1));
    return model < 0 ? "" : CampScenery::BRIDGE_PATH + std::to_string(model);
}

std::string BridgeComplementPath(int w) {
    // Each complement comes some levels after the bridge of the same number: 26 against 22, 72
    // against 52, 162 against 138.
    const int model = w >= 162 ? 2 : (w >= 72 ? 1 : (w >= 26 ? 0 : -1));
    return model < 0 ? "" : CampScenery::BRIDGE_PATH + std::to_string(model) + "_Complement";
}

std::string StakePath(int slot, int w) {
    // The slot is checked before it is used as an index, so a slot out of range gives an empty
    // path.
    constexpr std::array<int, kStakeSlots> kFrom{16, 34, 84};
    if (slot < 0 || slot >= kStakeSlots || w < kFrom[static_cast<std::size_t>(slot)]) return "";
    return CampScenery::STAKE_PATH + std::to_string(slot);
}

int GeneralPlace(WorldScreen screen, Faction colonyFaction, int wallLvl, int w) {
    if (IsDefendScreen(screen)) {
        switch (colonyFaction) {
            case Faction::Italian:
                return std::clamp(wallLvl, 0, 2);
            case Faction::Gallic:
                return 2;
            case Faction::Iberian:
                return std::clamp(wallLvl, 2, 3);
            case Faction::Carthaginian:
                return 4;
            case Faction::Roman:
                break;
        }
        return 0;
    }
    // From level 150 the home wall is model 3, so the extra step puts the general on place 4, the
    // last of the five.
    if (IsHomeScreen(screen)) return w >= 150 ? wallLvl + 1 : wallLvl;
    return 0;
}

std::string GeneralPath(int playerLevel) {
    const int model = playerLevel < 15 ? 0 : (playerLevel < 25 ? 1 : (playerLevel < 35 ? 2 : 3));
    return WallGeneral::GENERAL_PATH + std::to_string(model);
}

std::string FactionName(Faction faction) {
    switch (faction) {
        case Faction::Italian:
            return "Italian";
        case Faction::Gallic:
            // The folder name differs from the enumerator here. These strings are parts of
            // template paths, so they must match the registered ones exactly.
            return "Gaul";
        case Faction::Iberian:
            return "Iberian";
        case Faction::Carthaginian:
            return "Carthaginian";
        case Faction::Roman:
            break;
    }
    return "";
}

}  // namespace game::camp
