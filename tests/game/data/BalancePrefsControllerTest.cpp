/*
 * Checks the price and experience tables that Initialize builds into static vectors, the ramp that
 * SetUpgradePrice writes, and the lookup that ConfigPrefsController makes in the finished tables.
 * The expected prices are exact, so a change in the ramp's arithmetic or rounding shows up here.
 * The tables are shared by the whole process; the tests count on finding them empty and call
 * Initialize where they need them filled. A refused call is seen in two ways: the data stays as it
 * was and the log's error count goes up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "support/FakeBalanceState.h"
#include "support/GameTest.h"

namespace game {
namespace {

using B = BalancePrefsController;

// Echo is off because some tests provoke errors on purpose; the log still counts them, which is
// what Errors() reads. TearDown turns it back on for later tests.
class BalancePrefsControllerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    static int Errors() { return engine::Log::Count(engine::LogType::Error); }
};

TEST_F(BalancePrefsControllerTest, TablesAreEmptyUntilInitialized) {
    EXPECT_TRUE(B::price_Walls.empty());
    EXPECT_TRUE(B::price_Soldiers_Melee.empty());
    EXPECT_TRUE(B::player_Exp_Levels.empty());
    B::Initialize();
    EXPECT_FALSE(B::price_Walls.empty());
    B::ResetStatics();
    EXPECT_TRUE(B::price_Walls.empty());
    EXPECT_TRUE(B::price_CatapultAmmoSmall.empty());
    EXPECT_TRUE(B::price_Soldiers_Siege.empty());
    EXPECT_TRUE(B::player_Exp_Levels.empty());
}

TEST_F(BalancePrefsControllerTest, PriceRampsAtTheirFirstMiddleAndLastEntries) {
    B::Initialize();
    struct Case {
        const char* name;
        const std::vector<int>* table;
        std::size_t length;
        std::array<int, 3> first;
        std::size_t middle;
        int middlePrice;
        int lastPrice;
    };
    // The middle index is half the length, for example 174 / 2 = 87 and 99 / 2 = 49. The towers,
    // the catapults and the four ammo tables have the same 99-entry ramp.
    const std::vector<Case> cases{
        {"walls", &B::price_Walls, 174, {15, 98, 147}, 87, 26834, 312618},
        {"archers", &B::price_Archers, 100, {15, 285, 428}, 50, 45045, 544829},
        {"towers", &B::price_Towers, 99, {44, 88, 132}, 49, 12835, 155633},
        {"catapults", &B::price_Catapults, 99, {44, 88, 132}, 49, 12835, 155633},
        {"tower ammo big", &B::price_TowerAmmoBig, 99, {44, 88, 132}, 49, 12835, 155633},
        {"tower ammo small", &B::price_TowerAmmoSmall, 99, {44, 88, 132}, 49, 12835, 155633},
        {"catapult ammo big", &B::price_CatapultAmmoBig, 99, {44, 88, 132}, 49, 12835, 155633},
        {"catapult ammo small", &B::price_CatapultAmmoSmall, 99, {44, 88, 132}, 49, 12835, 155633},
        {"soldiers", &B::price_Soldiers, 90, {367, 734, 1101}, 45, 114662, 1185601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int>& t = *c.table;
        ASSERT_EQ(t.size(), c.length);
        EXPECT_EQ((std::array<int, 3>{t[0], t[1], t[2]}), c.first);
        EXPECT_EQ(t[c.middle], c.middlePrice);
        EXPECT_EQ(t.back(), c.lastPrice);
        EXPECT_TRUE(std::is_sorted(t.begin(), t.end()));
    }
    // A new bracket climbs on from the previous bracket's final price.
    EXPECT_EQ(B::price_Walls[42], 2110);
    EXPECT_EQ(B::price_Walls[43], 2603);
    // Entry 23 closes one bracket and 24 opens the next: the price rises by 1469 - 1061 = 408
    // here, while the first entries rise by 44.
    EXPECT_EQ(B::price_Towers[23], 1061);
    EXPECT_EQ(B::price_Towers[24], 1469);
}

TEST_F(BalancePrefsControllerTest, UnitPricesAreDealtToTheFiveLines) {
    B::Initialize();
    struct Case {
        RomanUnitLine line;
        const std::vector<int>* table;
        std::size_t length;
        int first, last;
    };
    // The lengths add up to the soldiers table: 30 + 21 + 15 + 12 + 12 = 90. Melee opens with the
    // ramp's first three prices and spear with 1468, which is 4 x 367.
    const std::vector<Case> cases{
        {RomanUnitLine::Melee, &B::price_Soldiers_Melee, 30, 367, 1150470},
        {RomanUnitLine::Spear, &B::price_Soldiers_Spear, 21, 1468, 1045079},
        {RomanUnitLine::Ranged, &B::price_Soldiers_Ranged, 15, 4772, 1080209},
        {RomanUnitLine::Mounted, &B::price_Soldiers_Mounted, 12, 30315, 1185601},
        {RomanUnitLine::Siege, &B::price_Soldiers_Siege, 12, 59968, 1115340},
    };
    std::vector<int> dealt;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.line));
        ASSERT_EQ(c.table->size(), c.length);
        EXPECT_EQ(c.table->front(), c.first);
        EXPECT_EQ(c.table->back(), c.last);
        // Comparing addresses proves that the lookup hands out the table itself and not a copy
        // with equal prices.
        EXPECT_EQ(B::UnitUpgradePrices(c.line).data(), c.table->data());
        dealt.insert(dealt.end(), c.table->begin(), c.table->end());
    }
    EXPECT_EQ((std::vector<int>(B::price_Soldiers_Melee.begin(), B::price_Soldiers_Melee.begin() + 3)),
              (std::vector<int>{367, 734, 1101}));
    // Sorting undoes the dealing; it can be compared directly because the soldiers table is in
    // ascending order.
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt, B::price_Soldiers);  // every entry dealt once
}

TEST_F(BalancePrefsControllerTest, ExperienceTableClimbsBy85) {
    B::Initialize();
    ASSERT_EQ(B::player_Exp_Levels.size(), 165u);
    EXPECT_EQ(B::player_Exp_Levels[0], 0);
    EXPECT_EQ(B::player_Exp_Levels[1], 85);
    EXPECT_EQ(B::player_Exp_Levels[82], 6970);
    EXPECT_EQ(B::player_Exp_Levels[164], 13940);
    for (std::size_t j = 0; j < B::player_Exp_Levels.size(); ++j)
        EXPECT_EQ(B::player_Exp_Levels[j], static_cast<int>(85 * j)) << "level " << j;
}

TEST_F(BalancePrefsControllerTest, InitializeAgainRebuildsTheSameTables) {
    B::Initialize();
    const std::vector<int> walls = B::price_Walls;
    const std::vector<int> siege = B::price_Soldiers_Siege;
    const std::vector<int> experience = B::player_Exp_Levels;
    // A changed entry and an extra one must both be gone afterwards, so a rebuild has to replace
    // the contents and not append to them.
    B::price_Walls[5] = -1;
    B::price_Soldiers_Siege.push_back(7);
    B::Initialize();
    EXPECT_EQ(B::price_Walls, walls);
    EXPECT_EQ(B::price_Soldiers_Siege, siege);
    EXPECT_EQ(B::player_Exp_Levels, experience);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BalancePrefsControllerTest, RampSkipsEmptyBracketsAndStartsAfreshAfterOne) {
    std::vector<int> table(6, -1);
    // The counts fill 0 + 2 + 0 + 3 = 5 of 6 slots, so the last keeps its -1. The bracket of 3
    // follows an empty one and starts from zero: its first price is one step, 437638, and not
    // 106232 + 437638 = 543870.
    B::SetUpgradePrice(std::array<int, 4>{0, 2, 0, 3}, 0.05f, table);
    EXPECT_EQ(table, (std::vector<int>{53116, 106232, 437638, 875277, 1312916, -1}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BalancePrefsControllerTest, RampRefusesCountsThatDoNotFitTheTable) {
    const std::vector<int> untouched(5, -1);
    struct Case {
        const char* name;
        std::vector<int> counts;
    };
    // Fitting the table is not enough. The first row needs 6 slots of 5, but the five brackets add
    // up to 5 and the row with -1 to 4; these are refused because there must be exactly four
    // counts and none below zero.
    const std::vector<Case> cases{
        {"too long for the table", {2, 2, 1, 1}},
        {"three brackets", {1, 1, 1}},
        {"five brackets", {1, 1, 1, 1, 1}},
        {"negative count", {3, -1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log makes the count below belong to this row alone.
        engine::Log::Reset();
        std::vector<int> table = untouched;
        B::SetUpgradePrice(c.counts, 0.05f, table);
        EXPECT_EQ(table, untouched);
        EXPECT_EQ(Errors(), 1);
    }
}

TEST_F(BalancePrefsControllerTest, UnitUpgradePriceReadsTheBuiltLines) {
    auto state = std::make_shared<testsupport::FakeBalanceState>();
    ConfigPrefsController::SetBalanceStateReader(state);
    EXPECT_EQ(ConfigPrefsController::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 0), 0);
    EXPECT_EQ(Errors(), 1);  // no table yet
    B::Initialize();
    EXPECT_EQ(ConfigPrefsController::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 0), 367);
    // The table index is tier x 3 + level: tier 0 at level 2 reads entry 2, and siege tier 3 at
    // level 2 reads entry 11, the last of 12.
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Melee)][0] = 2;
    EXPECT_EQ(ConfigPrefsController::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 0), 1101);
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Siege)][3] = 2;
    EXPECT_EQ(ConfigPrefsController::GetUpgradeUnitPrice(CohortType::Siege, CohortSubType::None, 3), 1115340);
    EXPECT_EQ(ConfigPrefsController::GetUpgradeUnitPrice(CohortType::Ranged, CohortSubType::Javaline, 0),
              4772);
    EXPECT_EQ(Errors(), 1);
}

}  // namespace
}  // namespace game
