#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/data/RomanUnitLine.h"

namespace game {
// The coin prices of every camp upgrade level and Roman unit upgrade, and the experience of each
// player level, built from a few budget constants. Within each faction bracket the prices climb
// linearly from the previous bracket's final price, so that the levels bought during a bracket
// cost about that bracket's share of its budget.
class BalancePrefsController {
  public:
    // Built tables: empty until the first Initialize, rebuilt by every later one.
    // Wall and archer prices are indexed by the saved level; the other camp tables by level - 1.
    static inline std::vector<int> price_Walls;
    static inline std::vector<int> price_Archers;
    static inline std::vector<int> price_Towers;
    static inline std::vector<int> price_Catapults;
    static inline std::vector<int> price_TowerAmmoBig;
    static inline std::vector<int> price_TowerAmmoSmall;
    static inline std::vector<int> price_CatapultAmmoBig;
    static inline std::vector<int> price_CatapultAmmoSmall;
    // Unit upgrade prices by line, three per tier.
    static inline std::vector<int> price_Soldiers_Melee;
    static inline std::vector<int> price_Soldiers_Spear;
    static inline std::vector<int> price_Soldiers_Ranged;
    static inline std::vector<int> price_Soldiers_Mounted;
    static inline std::vector<int> price_Soldiers_Siege;
    // Experience needed to pass player level i.
    static inline std::vector<int> player_Exp_Levels;
    // Every unit upgrade price in one ramp, before they are dealt to the lines.
    static inline std::vector<int> price_Soldiers;

    // Levels bought in each faction bracket (Italian, Gallic, Iberian, Carthaginian).
    static constexpr std::array<int, 4> upgrades_Walls{43, 43, 44, 44};
    static constexpr std::array<int, 4> upgrades_Archers{25, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_Towers{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_Catapults{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_TowerAmmoBig{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_TowerAmmoSmall{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_CatapultAmmoBig{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_CatapultAmmoSmall{24, 25, 25, 25};
    static constexpr std::array<int, 4> upgrades_Soldiers{22, 22, 23, 23};
    // Coin budget of each faction bracket and the share of it spent on each kind of upgrade.
    static constexpr std::array<float, 4> budgetFaction{265358.0f, 3186984.0f, 15762982.0f, 52516648.0f};
    static constexpr float budgetWeight_Walls = 0.175f;
    static constexpr float budgetWeight_Archers = 0.175f;
    static constexpr float budgetWeight_Towers = 0.05f;
    static constexpr float budgetWeight_Catapults = 0.05f;
    static constexpr float budgetWeight_TowerAmmoBig = 0.05f;
    static constexpr float budgetWeight_TowerAmmoSmall = 0.05f;
    static constexpr float budgetWeight_CatapultAmmoBig = 0.05f;
    static constexpr float budgetWeight_CatapultAmmoSmall = 0.05f;
    static constexpr float budgetWeight_Soldiers = 0.35f;
    // Player levels in the experience table (no level-up at or above it) and the experience of the
    // whole campaign spread over it.
    static constexpr int experience_Max_Level = 165;
    static constexpr int experience_AllWaves = 1140750;

    // (Re)builds every table with new arrays in place of the old ones.
    static void Initialize();
    // Fills priceToSet with the ramp of the four per-bracket counts upgradeIndex and the budget share
    // budgetWeight. The table must hold at least the summed counts; a shorter table, a count list of
    // another length or a negative count is refused with an error line and the table is left as is.
    static void SetUpgradePrice(std::span<const int> upgradeIndex, float budgetWeight,
                                std::vector<int>& priceToSet);
    // The upgrade price table of a unit line; valid until the next Initialize or reset.
    static std::span<const int> UnitUpgradePrices(RomanUnitLine line);

    // Back to the state of a fresh process: every built table empty.
    static void ResetStatics();
};
}  // namespace game
