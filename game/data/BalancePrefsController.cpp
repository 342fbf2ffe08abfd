/*
 * Builds the price and experience tables from the budget constants. Initialize makes one ramp per
 * kind of upgrade through SetUpgradePrice, then deals the single soldier ramp out to the five unit
 * lines. The tables are static and shared by all callers, so UnitUpgradePrices gives empty spans
 * until Initialize has run. A later Initialize or ResetStatics invalidates spans handed out
 * before.
 */
#include "game/data/BalancePrefsController.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>

#include "engine/platform/Log.h"
#include "game/data/BalanceMath.h"
#include "game/data/UnitType.h"

namespace game {
namespace {

using Balance = BalancePrefsController;

// The unit line that receives each entry of the single unit price ramp, in order.
constexpr std::array<UnitType, 90> MakeSoldierLines() {
    // The numbers are UnitType values, so renumbering that enum would send prices to other lines.
    // The static asserts below notice this only if a line's count changes.
    constexpr std::array<int, 90> kLines{
        2, 2, 2, 1, 1, 2, 1, 2, 2, 1,  //
        1, 1, 0, 2, 0, 0, 2, 2, 1, 0,  //
        2, 2, 0, 1, 0, 2, 1, 3, 2, 3,  //
        3, 2, 2, 1, 1, 4, 1, 4, 4, 2,  //
        2, 2, 1, 0, 4, 2, 3, 1, 0, 4,  //
        2, 3, 1, 0, 4, 2, 3, 2, 2, 2,  //
        1, 0, 4, 2, 3, 1, 0, 4, 2, 3,  //
        1, 0, 4, 2, 3, 1, 0, 4, 2, 3,  //
        1, 0, 4, 2, 3, 1, 0, 4, 2, 3,  //
    };
    std::array<UnitType, 90> lines{};
    for (std::size_t i = 0; i < kLines.size(); ++i) lines[i] = static_cast<UnitType>(kLines[i]);
    return lines;
}
constexpr std::array<UnitType, 90> kSoldierLines = MakeSoldierLines();

constexpr int CountOf(UnitType type) {
    int count = 0;
    for (UnitType t : kSoldierLines) count += t == type ? 1 : 0;
    return count;
}
// Three prices per tier of each line.
static_assert(CountOf(UnitType::Sword) == 3 * RomanUnitTierCount(RomanUnitLine::Melee));
static_assert(CountOf(UnitType::Spear) == 3 * RomanUnitTierCount(RomanUnitLine::Spear));
static_assert(CountOf(UnitType::Archer) == 3 * RomanUnitTierCount(RomanUnitLine::Ranged));
static_assert(CountOf(UnitType::Mounted) == 3 * RomanUnitTierCount(RomanUnitLine::Mounted));
static_assert(CountOf(UnitType::Siege) == 3 * RomanUnitTierCount(RomanUnitLine::Siege));

// Siege leaves the switch and shares the final return, so the function gives a table for any
// value.
std::vector<int>& LineTable(UnitType type) {
    switch (type) {
        case UnitType::Archer:
            return Balance::price_Soldiers_Ranged;
        case UnitType::Spear:
            return Balance::price_Soldiers_Spear;
        case UnitType::Sword:
            return Balance::price_Soldiers_Melee;
        case UnitType::Mounted:
            return Balance::price_Soldiers_Mounted;
        case UnitType::Siege:
            break;
    }
    return Balance::price_Soldiers_Siege;
}

template <std::size_t N>
constexpr std::size_t Sum(const std::array<int, N>& counts) {
    return static_cast<std::size_t>(std::accumulate(counts.begin(), counts.end(), 0));
}

// A new table of the summed counts, filled by the ramp.
std::vector<int> BuildRamp(const std::array<int, 4>& counts, float budgetWeight) {
    std::vector<int> table(Sum(counts));
    Balance::SetUpgradePrice(counts, budgetWeight, table);
    return table;
}

}  // namespace

void BalancePrefsController::SetUpgradePrice(std::span<const int> upgradeIndex, float budgetWeight,
                                             std::vector<int>& priceToSet) {
    if (upgradeIndex.size() != budgetFaction.size()) {
        engine::Log::Error("BalancePrefsController: SetUpgradePrice needs " +
                           std::to_string(budgetFaction.size()) + " bracket counts, got " +
                           std::to_string(upgradeIndex.size()));
        return;
    }
    // The sum is kept in 64 bits so that large counts cannot wrap past the size check. All checks
    // come before the first write, which is what leaves a refused table unchanged.
    std::int64_t total = 0;
    for (int n : upgradeIndex) {
        if (n < 0) {
            engine::Log::Error("BalancePrefsController: SetUpgradePrice refuses the negative count " +
                               std::to_string(n));
            return;
        }
        total += n;
    }
    if (total > static_cast<std::int64_t>(priceToSet.size())) {
        engine::Log::Error("BalancePrefsController: SetUpgradePrice needs " + std::to_string(total) +
                           " entries, the table holds " + std::to_string(priceToSet.size()));
        return;
    }

    std::size_t start = 0;
    for (std::size_t i = 0; i < upgradeIndex.size(); ++i) {
        const int n = upgradeIndex[i];
        if (n < 1) continue;
        // For the first wall bracket this is 0.175 * 265358, cut to 46437 coins.
        std::int64_t budget = TruncateToInt(budgetWeight * budgetFaction[i]);
        int last = 0;
        // A bracket after a non-empty one starts from that bracket's final price. That base is
        // paid on each of the n levels, so it comes off the budget before the rise is worked out.
        // After an empty bracket, the base is 0 again.
        if (i >= 1 && upgradeIndex[i - 1] >= 1) {
            last = priceToSet[start - 1];
            budget -= static_cast<std::int64_t>(n) * last;
        }
        // The rises are 1, 2, up to n steps, which add up to n(n+1)/2 steps. For the 43 walls of
        // the first bracket that is 946, so a step is 46437 / 946, about 49.09.
        const float triangle = static_cast<float>((static_cast<std::int64_t>(n) + 1) * n) * 0.5f;
        const float step = static_cast<float>(budget) / triangle;
        for (int k = 0; k < n; ++k) {
            // Each rise is cut to a whole coin, so the first wall bracket runs from 49 to 2110.
            // The second has 557722 - 43 * 2110 = 466992 coins left, a step of about 493.65, and
            // opens at 493 + 2110 = 2603.
            const int rise = TruncateToInt(step * static_cast<float>(k + 1));
            priceToSet[start + static_cast<std::size_t>(k)] =
                ClampToInt(static_cast<std::int64_t>(rise) + last);
        }
        start += static_cast<std::size_t>(n);
    }
}

void BalancePrefsController::Initialize() {
    price_Walls = BuildRamp(upgrades_Walls, budgetWeight_Walls);
    price_Archers = BuildRamp(upgrades_Archers, budgetWeight_Archers);
    price_Towers = BuildRamp(upgrades_Towers, budgetWeight_Towers);
    price_Catapults = BuildRamp(upgrades_Catapults, budgetWeight_Catapults);
    price_TowerAmmoBig = BuildRamp(upgrades_TowerAmmoBig, budgetWeight_TowerAmmoBig);
    price_TowerAmmoSmall = BuildRamp(upgrades_TowerAmmoSmall, budgetWeight_TowerAmmoSmall);
    price_CatapultAmmoBig = BuildRamp(upgrades_CatapultAmmoBig, budgetWeight_CatapultAmmoBig);
    price_CatapultAmmoSmall = BuildRamp(upgrades_CatapultAmmoSmall, budgetWeight_CatapultAmmoSmall);
    price_Soldiers = BuildRamp(upgrades_Soldiers, budgetWeight_Soldiers);

    // The campaign's experience spread evenly: level j needs j steps.
    const float levelsTriangle = static_cast<float>((experience_Max_Level - 1) * experience_Max_Level) * 0.5f;
    // Rounding up keeps the step whole: 1140750 / 13530 is about 84.3 and becomes 85. Entry 1 is
    // then 85 and entry 164 is 13940, while entry 0 stays 0.
    const int expStep = TruncateToInt(std::ceil(static_cast<float>(experience_AllWaves) / levelsTriangle));
    player_Exp_Levels.assign(static_cast<std::size_t>(experience_Max_Level), 0);
    for (int j = 1; j < experience_Max_Level; ++j)
        player_Exp_Levels[static_cast<std::size_t>(j)] = ClampToInt(static_cast<std::int64_t>(j) * expStep);

    // The first wall and archer levels are cheap whatever the ramp says.
    price_Walls[0] = 15;
    // These overrides must follow the ramps, which would write over them. Only entry 0 changes;
    // the wall price there would otherwise be 49, and later prices still follow the ramp.
    price_Archers[0] = 15;

    // The line tables are filled by appending, so without this a second Initialize would add its
    // prices after the old ones.
    price_Soldiers_Melee = {};
    price_Soldiers_Spear = {};
    price_Soldiers_Ranged = {};
    price_Soldiers_Mounted = {};
    price_Soldiers_Siege = {};
    for (UnitType type :
         {UnitType::Sword, UnitType::Spear, UnitType::Archer, UnitType::Mounted, UnitType::Siege})
        LineTable(type).reserve(static_cast<std::size_t>(CountOf(type)));
    // Going through the ramp in order keeps each line's prices in ramp order. Entries 0 to 2 go to
    // the line numbered 2, and entry 3 is the first price of the line numbered 1. The ramp needs
    // at least 90 entries here, and the soldier counts 22 + 22 + 23 + 23 give exactly that.
    for (std::size_t j = 0; j < kSoldierLines.size(); ++j)
        LineTable(kSoldierLines[j]).push_back(price_Soldiers[j]);
}

std::span<const int> BalancePrefsController::UnitUpgradePrices(RomanUnitLine line) {
    switch (line) {
        case RomanUnitLine::Melee:
            return price_Soldiers_Melee;
        case RomanUnitLine::Spear:
            return price_Soldiers_Spear;
        case RomanUnitLine::Ranged:
            return price_Soldiers_Ranged;
        case RomanUnitLine::Mounted:
            return price_Soldiers_Mounted;
        case RomanUnitLine::Siege:
            return price_Soldiers_Siege;
    }
    // Reached only by a value outside the enum, which gets an empty span.
    return {};
}

void BalancePrefsController::ResetStatics() {
    for (std::vector<int>* table :
         {&price_Walls, &price_Archers, &price_Towers, &price_Catapults, &price_TowerAmmoBig,
          &price_TowerAmmoSmall, &price_CatapultAmmoBig, &price_CatapultAmmoSmall, &price_Soldiers_Melee,
          &price_Soldiers_Spear, &price_Soldiers_Ranged, &price_Soldiers_Mounted, &price_Soldiers_Siege,
          &player_Exp_Levels, &price_Soldiers}) {
        *table = {};
    }
}

}  // namespace game
