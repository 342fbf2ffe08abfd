/*
 * Turns the saved technology steps of each troop line into tiers, limits and unlocks. Every query
 * reaches the saved steps through UnitTechTiers, whose span refers to the player state itself, so
 * results follow each purchase at once and a write through the span would change the saved values.
 * A line outside the enumeration yields an empty span.
 */
#include "game/campaign/army/UnitLineUnlock.h"

#include <cstddef>

#include "game/data/PlayerPrefsController.h"

namespace game {

using Player = PlayerPrefsController;

std::span<int> UnitTechTiers(RomanUnitLine line) {
    switch (line) {
        case RomanUnitLine::Melee:
            return Player::UnitsTechMelee;
        case RomanUnitLine::Spear:
            return Player::UnitsTechSpear;
        case RomanUnitLine::Ranged:
            return Player::UnitsTechRanged;
        case RomanUnitLine::Mounted:
            return Player::UnitsTechMounted;
        case RomanUnitLine::Siege:
            return Player::UnitsTechSiege;
    }
    return {};
}

bool UnitTierComplete(RomanUnitLine line, int tier) {
    const std::span<int> tiers = UnitTechTiers(line);
    return tier >= 0 && tier < static_cast<int>(tiers.size()) &&
           tiers[static_cast<std::size_t>(tier)] >= kTierSteps;
}

// Counting stops at the first gap: steps of 3, 1, 3, 0 give tier 1, while UnitLineArmyTier gives 3
// for them.
int UnitLineTier(RomanUnitLine line) {
    const int last = static_cast<int>(UnitTechTiers(line).size()) - 1;
    int tier = 0;
    while (tier < last && UnitTierComplete(line, tier)) ++tier;
    return tier;
}

int UnitLineTierValue(RomanUnitLine line) {
    const std::span<int> tiers = UnitTechTiers(line);
    if (tiers.empty()) return 0;
    return tiers[static_cast<std::size_t>(UnitLineTier(line))];
}

bool UnitLineAtMaximum(RomanUnitLine line) {
    const int last = static_cast<int>(UnitTechTiers(line).size()) - 1;
    return UnitLineTier(line) == last && UnitLineTierValue(line) >= kTierSteps - 1;
}

// Gaps below the highest complete tier do not matter here. With no complete tier the result is 0.
int UnitLineArmyTier(RomanUnitLine line) {
    const int last = static_cast<int>(UnitTechTiers(line).size()) - 1;
    int highest = -1;
    for (int tier = 0; tier <= last; ++tier)
        if (UnitTierComplete(line, tier)) highest = tier;
    return highest + 1 > last ? last : highest + 1;
}

// Each case tests a single tier and does not ask whether the line owning that tier is itself
// unlocked.
bool UnitLineUnlocked(RomanUnitLine line) {
    switch (line) {
        case RomanUnitLine::Melee:
            return true;
        case RomanUnitLine::Spear:
            return UnitTierComplete(RomanUnitLine::Melee, 0);
        case RomanUnitLine::Ranged:
            return UnitTierComplete(RomanUnitLine::Spear, 1);
        case RomanUnitLine::Mounted:
            return UnitTierComplete(RomanUnitLine::Spear, 2);
        case RomanUnitLine::Siege:
            return UnitTierComplete(RomanUnitLine::Ranged, 1);
    }
    return false;
}

}  // namespace game
