/*
 * Checks how soldier lines advance through their tiers and open one another. The functions under
 * test read static tech arrays, which the tests write either directly or through the tier view, so
 * a change shows in the next call. A tier is complete at 3 and moves the line on to the next,
 * except for the last tier, which already stops at 2.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/campaign/army/UnitLineUnlock.h"
#include "game/data/PlayerPrefsController.h"
#include "support/GameTest.h"

namespace {

using game::RomanUnitLine;
using Player = game::PlayerPrefsController;

class UnitLineUnlockTest : public testsupport::GameTest {};

struct MaximumCase {
    const char* name;
    RomanUnitLine line;
    // Three steps for each tier but the last, plus two for the last. Melee has ten tiers, so 9 x 3
    // + 2 = 29; siege has four, so 3 x 3 + 2 = 11.
    int purchases;
};
void PrintTo(const MaximumCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so these cases get the same setup
// as the plain tests.
class UnitLineMaximum : public UnitLineUnlockTest, public ::testing::WithParamInterface<MaximumCase> {};

// Buying as the troop window does, one step at the current tier, until the line stops.
TEST_P(UnitLineMaximum, TheLastTierStopsAtTwo) {
    const MaximumCase& c = GetParam();
    int bought = 0;
    // The limit of 100 ends the loop if a line never reports its maximum; the purchase count then
    // fails instead of the test hanging.
    while (!game::UnitLineAtMaximum(c.line) && bought < 100) {
        // The increment has to reach the stored tiers through the returned view, since
        // UnitLineTier and UnitLineAtMaximum read them again on the next pass.
        ++game::UnitTechTiers(c.line)[static_cast<std::size_t>(game::UnitLineTier(c.line))];
        ++bought;
    }
    EXPECT_EQ(bought, c.purchases);
    const auto tiers = game::UnitTechTiers(c.line);
    EXPECT_EQ(tiers.back(), 2);
    EXPECT_EQ(game::UnitLineTier(c.line), static_cast<int>(tiers.size()) - 1);
    EXPECT_EQ(game::UnitLineArmyTier(c.line), static_cast<int>(tiers.size()) - 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, UnitLineMaximum,
                         ::testing::Values(MaximumCase{"Melee", RomanUnitLine::Melee, 29},
                                           MaximumCase{"Spear", RomanUnitLine::Spear, 20},
                                           MaximumCase{"Ranged", RomanUnitLine::Ranged, 14},
                                           MaximumCase{"Mounted", RomanUnitLine::Mounted, 11},
                                           MaximumCase{"Siege", RomanUnitLine::Siege, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitLineUnlockTest, EachLineOpensWithItsTierOfTheLineBefore) {
    using game::UnitLineUnlocked;
    EXPECT_TRUE(UnitLineUnlocked(RomanUnitLine::Melee));
    for (RomanUnitLine line :
         {RomanUnitLine::Spear, RomanUnitLine::Ranged, RomanUnitLine::Mounted, RomanUnitLine::Siege})
        EXPECT_FALSE(UnitLineUnlocked(line)) << static_cast<int>(line);

    // From here each step adds to the tiers before it: melee tier 0 opens spear, spear tier 1
    // opens ranged, spear tier 2 opens mounted and ranged tier 1 opens siege.
    Player::UnitsTechMelee[0] = 2;
    EXPECT_FALSE(UnitLineUnlocked(RomanUnitLine::Spear)) << "a tier opens the next line only when complete";
    Player::UnitsTechMelee[0] = 3;
    EXPECT_TRUE(UnitLineUnlocked(RomanUnitLine::Spear));
    Player::UnitsTechSpear = {3, 3, 0, 0, 0, 0, 0};
    EXPECT_TRUE(UnitLineUnlocked(RomanUnitLine::Ranged));
    EXPECT_FALSE(UnitLineUnlocked(RomanUnitLine::Mounted));
    Player::UnitsTechSpear[2] = 3;
    EXPECT_TRUE(UnitLineUnlocked(RomanUnitLine::Mounted));
    EXPECT_FALSE(UnitLineUnlocked(RomanUnitLine::Siege));
    Player::UnitsTechRanged[1] = 3;
    EXPECT_TRUE(UnitLineUnlocked(RomanUnitLine::Siege)) << "siege follows ranged tier 1, not ranged tier 0";
}

TEST_F(UnitLineUnlockTest, ASavedLastTierOfThreeStaysOnTheLastTier) {
    // Play stops the last tier at 2, so a 3 there can only come from saved data. The tier must
    // stay at index 3, since 4 would lie past the end of the four tiers.
    Player::UnitsTechSiege = {3, 3, 3, 3};
    EXPECT_EQ(game::UnitLineTier(RomanUnitLine::Siege), 3);
    EXPECT_TRUE(game::UnitLineAtMaximum(RomanUnitLine::Siege));
    EXPECT_EQ(game::UnitLineArmyTier(RomanUnitLine::Siege), 3);
}

}  // namespace
