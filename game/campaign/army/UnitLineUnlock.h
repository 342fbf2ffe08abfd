#pragma once
// The troop technology's tiers, read from the saved technology arrays: which tier a line stands at,
// whether it is at its maximum, and the chain of tiers that opens the spear, ranged, mounted and
// siege lines. The troop window, the invasion army window and the elite-troops panel read these, so
// that they never disagree on what the player has unlocked.
#include <span>

#include "game/data/RomanUnitLine.h"

namespace game {

// Every tier holds 0 to 3 steps; a tier is complete at 3, and the last tier stops at 2.
inline constexpr int kTierSteps = 3;

// The line's saved tier array in the player state.
std::span<int> UnitTechTiers(RomanUnitLine line);
// The number of complete tiers counted from tier 0 until the first incomplete one, at most the last
// tier (a saved last tier of 3 stays on the last tier rather than run past the array).
int UnitLineTier(RomanUnitLine line);
// The steps bought in the current tier.
int UnitLineTierValue(RomanUnitLine line);
// The last tier holds its final 2 steps: nothing more can be bought.
bool UnitLineAtMaximum(RomanUnitLine line);
// One more than the highest complete tier, at most the last tier: the level and picture of the
// line's unit in the invasion army.
int UnitLineArmyTier(RomanUnitLine line);
// Whether a tier of a line is complete; false outside the line's tiers.
bool UnitTierComplete(RomanUnitLine line, int tier);

// The unlock chain: the spear line opens with melee tier 0 complete, the ranged line with spear
// tier 1, the mounted line with spear tier 2 and the siege line with ranged tier 1. Melee is always
// open.
bool UnitLineUnlocked(RomanUnitLine line);

}  // namespace game
