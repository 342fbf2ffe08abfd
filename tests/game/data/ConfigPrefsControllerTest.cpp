/*
 * Pins the game's balance formulas: which enemies a wave or city sends and how strong they are,
 * what they pay, what the player's units and heroes can do and what upgrades cost.
 * ConfigPrefsController is used through static members; what it needs to know of the player comes
 * from a balance state reader, which a test replaces with a FakeBalanceState and edits between
 * calls. Without a reader it answers as for a fresh player. Unit prices also need the tables of
 * BalancePrefsController, filled by hand here. Floats are compared exactly, so a reordered
 * calculation can fail a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "support/FakeBalanceState.h"

namespace game {
namespace {

using C = ConfigPrefsController;
using testsupport::FakeBalanceState;

// Derives from plain ::testing::Test, so it must do its own cleaning: flags, counters, names, the
// state reader and the price tables are static and would carry over from one test to the next.
// Cleaning in both SetUp and TearDown protects these tests from earlier ones and later ones from
// these. The log is reset too, so Errors() counts from zero in each test.
class ConfigPrefsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        C::ResetRuntimeState();
        BalancePrefsController::ResetStatics();
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        C::ResetRuntimeState();
        BalancePrefsController::ResetStatics();
        engine::Log::SetEchoToStderr(true);
    }
    // The controller and the test share the returned object: a field changed after this call is
    // seen by the next getter, with no need to set the reader again. A second call would install a
    // new state in place of the edited one.
    static std::shared_ptr<FakeBalanceState> UseState() {
        auto state = std::make_shared<FakeBalanceState>();
        C::SetBalanceStateReader(state);
        return state;
    }
    static int Errors() { return engine::Log::Count(engine::LogType::Error); }
};

// Loops over both arrays cover all 12 pairs, including ones that the tables of expected values
// leave out, such as Ranged with None.
constexpr CohortType kTypes[] = {CohortType::Ranged, CohortType::Mixed, CohortType::Siege};
constexpr CohortSubType kSubTypes[] = {CohortSubType::None, CohortSubType::Spear, CohortSubType::Mounted,
                                       CohortSubType::Javaline};

TEST_F(ConfigPrefsControllerTest, FactionFollowsTheWaveBrackets) {
    // Both sides of each border are listed: 100 and 101, 350 and 351, 800 and 801. The outer
    // brackets are open, so wave -5 is still Italian and wave 10000 Carthaginian.
    const std::vector<std::pair<int, Faction>> cases{
        {-5, Faction::Italian},        {0, Faction::Italian},         {1, Faction::Italian},
        {100, Faction::Italian},       {101, Faction::Gallic},        {350, Faction::Gallic},
        {351, Faction::Iberian},       {800, Faction::Iberian},       {801, Faction::Carthaginian},
        {1446, Faction::Carthaginian}, {10000, Faction::Carthaginian}};
    for (const auto& [wave, faction] : cases) EXPECT_EQ(C::GetFaction(wave), faction) << "wave " << wave;
}

TEST_F(ConfigPrefsControllerTest, EnemiesOfAWaveByType) {
    struct Case {
        int wave, normal, army, elephants;
    };
    // In these rows the army count is the normal count with a floor of 18: wave 10 has 12 and 18,
    // wave 30 has 28 for both. Counts don't climb steadily, because they drop when a new faction
    // takes over: 84 at wave 100 becomes 32 at 101, 104 becomes 56 at 351 and 124 becomes 78 at
    // 801.
    const std::vector<Case> cases{
        {1, 4, 18, 1},         {5, 8, 18, 1},    {10, 12, 18, 1},      {30, 28, 28, 1},
        {60, 52, 52, 2},       {90, 76, 76, 3},  {100, 84, 84, 3},     {101, 32, 32, 3},
        {120, 38, 38, 1},      {150, 47, 47, 2}, {350, 104, 104, 5},   {351, 56, 56, 5},
        {800, 124, 124, 8},    {801, 78, 78, 8}, {1446, 139, 139, 12}, {3000, 284, 284, 25},
        {10000, 938, 938, 84},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C::GetUnitsBarbarianAmount(c.wave, C::waveTypeNormal), c.normal) << "wave " << c.wave;
        EXPECT_EQ(C::GetUnitsBarbarianAmount(c.wave, C::waveTypeArmy), c.army) << "wave " << c.wave;
        EXPECT_EQ(C::GetUnitsBarbarianAmount(c.wave, C::waveTypeElephants), c.elephants) << "wave " << c.wave;
        // 3 and -1 are not wave types; they bring no enemies instead of falling back to a normal
        // wave.
        EXPECT_EQ(C::GetUnitsBarbarianAmount(c.wave, 3), 0);
        EXPECT_EQ(C::GetUnitsBarbarianAmount(c.wave, -1), 0);
    }
}

TEST_F(ConfigPrefsControllerTest, BalanceFactorChangesAtEachBound) {
    // Each bracket is given by its first and last wave, so a bound moved by one fails at one of
    // the two. The factor goes up and down along the way: 0.9 at wave 800, 0.775 at 801, 0.825
    // from 1091 on.
    const std::vector<std::pair<int, float>> cases{
        {0, 0.75f},           {2, 0.75f},           {3, 0.899999976f},    {20, 0.899999976f},
        {21, 1.0f},           {100, 1.0f},          {101, 0.949999988f},  {110, 0.949999988f},
        {111, 0.975000024f},  {120, 0.975000024f},  {121, 1.0f},          {350, 1.0f},
        {351, 0.899999976f},  {380, 0.899999976f},  {381, 0.925000012f},  {530, 0.925000012f},
        {531, 0.949999988f},  {570, 0.949999988f},  {571, 0.925000012f},  {650, 0.925000012f},
        {651, 0.915000021f},  {690, 0.915000021f},  {691, 0.899999976f},  {800, 0.899999976f},
        {801, 0.774999976f},  {920, 0.774999976f},  {921, 0.785000026f},  {950, 0.785000026f},
        {951, 0.800000012f},  {970, 0.800000012f},  {971, 0.810000002f},  {1090, 0.810000002f},
        {1091, 0.824999988f}, {1446, 0.824999988f}, {3000, 0.824999988f}, {10000, 0.824999988f},
    };
    for (const auto& [wave, factor] : cases)
        EXPECT_EQ(C::GetBalanceMultiplier(wave), factor) << "wave " << wave;
}

// The expected values fit plain factor x (1.05 + 0.05 x repeats): wave 1 gives 0.75 x 1.05 =
// 0.7875, wave 101 with 3 repeats 0.95 x 1.2 = 1.14, and wave 1446 with 10 repeats 0.825 x 1.55 =
// 1.27875. So the mode adds 5 percent even with no repeats.
TEST_F(ConfigPrefsControllerTest, PandemoniumRaisesTheFactorByTheWavesInARow) {
    struct Case {
        int wave, repeated;
        float factor;
    };
    const std::vector<Case> cases{
        {1, 0, 0.787499964f},
        {101, 3, 1.13999987f},
        {1446, 10, 1.27874994f},
    };
    auto state = UseState();
    for (const Case& c : cases) {
        state->pandemoniumRepeat = c.repeated;
        // The flag is static and left on by the row before, so it must be switched off to read the
        // plain factor.
        C::pandemoniumActivated = false;
        const float plain = C::GetBalanceMultiplier(c.wave);
        C::pandemoniumActivated = true;
        EXPECT_EQ(C::GetBalanceMultiplier(c.wave), c.factor) << "wave " << c.wave;
        EXPECT_GT(C::GetBalanceMultiplier(c.wave), plain);
    }
}

TEST_F(ConfigPrefsControllerTest, PandemoniumAppliesToEveryEnemyButTheElephants) {
    auto state = UseState();
    state->pandemoniumRepeat = 2;
    C::pandemoniumActivated = true;
    // Two repeats make 1.05 + 0.10 = 1.15. The plain values are those of the wave 801 rows in the
    // camp table: health 175.785889 x 1.15 = 202.15 and attack 63.7487 x 1.15 = 73.31. Siege with
    // Mounted keeps its plain 192.79744, as it takes no balance factor.
    EXPECT_EQ(C::GetUnitsBarbarianHealth(CohortType::Mixed, CohortSubType::None, 801, 78), 202.153763f);
    EXPECT_EQ(C::GetUnitsBarbarianAttack(CohortType::Mixed, CohortSubType::None, 801, 78), 73.3110199f);
    EXPECT_EQ(C::GetUnitsBarbarianHealth(CohortType::Siege, CohortSubType::Mounted, 801, 78), 192.79744f);
}

TEST_F(ConfigPrefsControllerTest, EnemySoldierStatsInCampWaves) {
    struct Case {
        CohortType type;
        CohortSubType subType;
        int wave, enemies;
        float health, attack, rangedAttack;
    };
    // Health and attack belong to the whole wave and are shared out. The rows fit (70 + 22 x wave)
    // x factor / enemies and (8 + 8 x wave) x factor / enemies: wave 1 with 4 enemies gives 92 x
    // 0.75 / 4 = 17.25 and 16 x 0.75 / 4 = 3. Mixed units shoot with 0.7 of their attack, 2.1.
    // Siege with None has 7 times the health and 5 times the attack, 120.75 and 15.
    const std::vector<Case> cases{
        {CohortType::Mixed, CohortSubType::None, 1, 4, 17.25f, 3.0f, 2.0999999f},
        {CohortType::Mixed, CohortSubType::Spear, 1, 4, 17.25f, 3.0f, 2.0999999f},
        {CohortType::Mixed, CohortSubType::Mounted, 1, 4, 17.25f, 3.0f, 2.0999999f},
        {CohortType::Ranged, CohortSubType::Javaline, 1, 4, 17.25f, 2.0999999f, 2.0999999f},
        {CohortType::Siege, CohortSubType::None, 1, 4, 120.75f, 15.0f, 15.0f},
        {CohortType::Siege, CohortSubType::Mounted, 1, 4, 19.5500011f, 1.60000002f, 1.60000002f},
        {CohortType::Siege, CohortSubType::Javaline, 1, 4, 17.25f, 0.479999989f, 0.479999989f},
        {CohortType::Mixed, CohortSubType::None, 10, 18, 14.499999f, 4.39999962f, 3.07999992f},
        {CohortType::Mixed, CohortSubType::Spear, 10, 18, 14.499999f, 4.39999962f, 3.07999992f},
        {CohortType::Mixed, CohortSubType::Mounted, 10, 18, 14.499999f, 4.39999962f, 3.07999992f},
        {CohortType::Ranged, CohortSubType::Javaline, 10, 18, 14.499999f, 3.07999992f, 3.07999992f},
        {CohortType::Siege, CohortSubType::None, 10, 18, 101.499992f, 22.0f, 22.0f},
        {CohortType::Siege, CohortSubType::Mounted, 10, 18, 13.6944447f, 1.95555556f, 1.95555556f},
        {CohortType::Siege, CohortSubType::Javaline, 10, 18, 14.499999f, 0.586666644f, 0.586666644f},
        {CohortType::Mixed, CohortSubType::None, 30, 1, 730.0f, 248.0f, 173.599991f},
        {CohortType::Mixed, CohortSubType::Spear, 30, 1, 730.0f, 248.0f, 173.599991f},
        {CohortType::Mixed, CohortSubType::Mounted, 30, 1, 730.0f, 248.0f, 173.599991f},
        {CohortType::Ranged, CohortSubType::Javaline, 30, 1, 730.0f, 173.599991f, 173.599991f},
        {CohortType::Siege, CohortSubType::None, 30, 1, 5110.0f, 1240.0f, 1240.0f},
        {CohortType::Siege, CohortSubType::Mounted, 30, 1, 620.5f, 99.2000046f, 99.2000046f},
        {CohortType::Siege, CohortSubType::Javaline, 30, 1, 730.0f, 29.7600002f, 29.7600002f},
        {CohortType::Mixed, CohortSubType::None, 100, 84, 27.0238094f, 9.61904716f, 6.73333311f},
        {CohortType::Mixed, CohortSubType::Spear, 100, 84, 27.0238094f, 9.61904716f, 6.73333311f},
        {CohortType::Mixed, CohortSubType::Mounted, 100, 84, 27.0238094f, 9.61904716f, 6.73333311f},
        {CohortType::Ranged, CohortSubType::Javaline, 100, 84, 27.0238094f, 6.73333311f, 6.73333311f},
        {CohortType::Siege, CohortSubType::None, 100, 84, 189.166672f, 48.0952377f, 48.0952377f},
        {CohortType::Siege, CohortSubType::Mounted, 100, 84, 22.9702377f, 3.84761882f, 3.84761882f},
        {CohortType::Siege, CohortSubType::Javaline, 100, 84, 27.0238094f, 1.15428567f, 1.15428567f},
        {CohortType::Mixed, CohortSubType::None, 101, 32, 68.0437469f, 24.2250004f, 16.9575005f},
        {CohortType::Mixed, CohortSubType::Spear, 101, 32, 68.0437469f, 24.2250004f, 16.9575005f},
        {CohortType::Mixed, CohortSubType::Mounted, 101, 32, 68.0437469f, 24.2250004f, 16.9575005f},
        {CohortType::Ranged, CohortSubType::Javaline, 101, 32, 68.0437469f, 16.9575005f, 16.9575005f},
        {CohortType::Siege, CohortSubType::None, 101, 32, 476.306244f, 121.125f, 121.125f},
        {CohortType::Siege, CohortSubType::Mounted, 101, 32, 60.8812523f, 10.1999998f, 10.1999998f},
        {CohortType::Siege, CohortSubType::Javaline, 101, 32, 68.0437469f, 3.05999994f, 3.05999994f},
        {CohortType::Mixed, CohortSubType::None, 350, 104, 74.7115402f, 27.0f, 18.8999996f},
        {CohortType::Mixed, CohortSubType::Spear, 350, 104, 74.7115402f, 27.0f, 18.8999996f},
        {CohortType::Mixed, CohortSubType::Mounted, 350, 104, 74.7115402f, 27.0f, 18.8999996f},
        {CohortType::Ranged, CohortSubType::Javaline, 350, 104, 74.7115402f, 18.8999996f, 18.8999996f},
        {CohortType::Siege, CohortSubType::None, 350, 104, 522.980774f, 135.0f, 135.0f},
        {CohortType::Siege, CohortSubType::Mounted, 350, 104, 63.5048103f, 10.8000002f, 10.8000002f},
        {CohortType::Siege, CohortSubType::Javaline, 350, 104, 74.7115402f, 3.24000001f, 3.24000001f},
        {CohortType::Mixed, CohortSubType::None, 351, 56, 125.228561f, 45.2571411f, 31.6800003f},
        {CohortType::Mixed, CohortSubType::Spear, 351, 56, 125.228561f, 45.2571411f, 31.6800003f},
        {CohortType::Mixed, CohortSubType::Mounted, 351, 56, 125.228561f, 45.2571411f, 31.6800003f},
        {CohortType::Ranged, CohortSubType::Javaline, 351, 56, 125.228561f, 31.6800003f, 31.6800003f},
        {CohortType::Siege, CohortSubType::None, 351, 56, 876.599976f, 226.28569f, 226.28569f},
        {CohortType::Siege, CohortSubType::Mounted, 351, 56, 118.271431f, 20.1142864f, 20.1142864f},
        {CohortType::Siege, CohortSubType::Javaline, 351, 56, 125.228561f, 6.03428555f, 6.03428555f},
        {CohortType::Mixed, CohortSubType::None, 800, 124, 128.25f, 46.5096741f, 32.5567741f},
        {CohortType::Mixed, CohortSubType::Spear, 800, 124, 128.25f, 46.5096741f, 32.5567741f},
        {CohortType::Mixed, CohortSubType::Mounted, 800, 124, 128.25f, 46.5096741f, 32.5567741f},
        {CohortType::Ranged, CohortSubType::Javaline, 800, 124, 128.25f, 32.5567741f, 32.5567741f},
        {CohortType::Siege, CohortSubType::None, 800, 124, 897.75f, 232.54837f, 232.54837f},
        {CohortType::Siege, CohortSubType::Mounted, 800, 124, 121.125f, 20.6709671f, 20.6709671f},
        {CohortType::Siege, CohortSubType::Javaline, 800, 124, 128.25f, 6.20129013f, 6.20129013f},
        {CohortType::Mixed, CohortSubType::None, 801, 78, 175.785889f, 63.7487144f, 44.6240997f},
        {CohortType::Mixed, CohortSubType::Spear, 801, 78, 175.785889f, 63.7487144f, 44.6240997f},
        {CohortType::Mixed, CohortSubType::Mounted, 801, 78, 175.785889f, 63.7487144f, 44.6240997f},
        {CohortType::Ranged, CohortSubType::Javaline, 801, 78, 175.785889f, 44.6240997f, 44.6240997f},
        {CohortType::Siege, CohortSubType::None, 801, 78, 1230.50122f, 318.743561f, 318.743561f},
        {CohortType::Siege, CohortSubType::Mounted, 801, 78, 192.79744f, 32.902565f, 32.902565f},
        {CohortType::Siege, CohortSubType::Javaline, 801, 78, 175.785889f, 9.87076855f, 9.87076855f},
        {CohortType::Mixed, CohortSubType::None, 1446, 139, 189.227707f, 68.7064743f, 48.094532f},
        {CohortType::Mixed, CohortSubType::Spear, 1446, 139, 189.227707f, 68.7064743f, 48.094532f},
        {CohortType::Mixed, CohortSubType::Mounted, 1446, 139, 189.227707f, 68.7064743f, 48.094532f},
        {CohortType::Ranged, CohortSubType::Javaline, 1446, 139, 189.227707f, 48.094532f, 48.094532f},
        {CohortType::Siege, CohortSubType::None, 1446, 139, 1324.59387f, 343.532379f, 343.532379f},
        {CohortType::Siege, CohortSubType::Mounted, 1446, 139, 194.961884f, 33.312233f, 33.312233f},
        {CohortType::Siege, CohortSubType::Javaline, 1446, 139, 189.227707f, 9.99366951f, 9.99366951f},
        {CohortType::Mixed, CohortSubType::None, 3000, 25, 2180.31006f, 792.263977f, 554.584778f},
        {CohortType::Mixed, CohortSubType::Spear, 3000, 25, 2180.31006f, 792.263977f, 554.584778f},
        {CohortType::Mixed, CohortSubType::Mounted, 3000, 25, 2180.31006f, 792.263977f, 554.584778f},
        {CohortType::Ranged, CohortSubType::Javaline, 3000, 25, 2180.31006f, 554.584778f, 554.584778f},
        {CohortType::Siege, CohortSubType::None, 3000, 25, 15262.1699f, 3961.32007f, 3961.32007f},
        {CohortType::Siege, CohortSubType::Mounted, 3000, 25, 2246.38013f, 384.128021f, 384.128021f},
        {CohortType::Siege, CohortSubType::Javaline, 3000, 25, 2180.31006f, 115.238396f, 115.238396f},
        {CohortType::Mixed, CohortSubType::None, 10000, 938, 193.558365f, 70.3695068f, 49.2586517f},
        {CohortType::Mixed, CohortSubType::Spear, 10000, 938, 193.558365f, 70.3695068f, 49.2586517f},
        {CohortType::Mixed, CohortSubType::Mounted, 10000, 938, 193.558365f, 70.3695068f, 49.2586517f},
        {CohortType::Ranged, CohortSubType::Javaline, 10000, 938, 193.558365f, 49.2586517f, 49.2586517f},
        {CohortType::Siege, CohortSubType::None, 10000, 938, 1354.90857f, 351.847534f, 351.847534f},
        {CohortType::Siege, CohortSubType::Mounted, 10000, 938, 199.423782f, 34.1185493f, 34.1185493f},
        {CohortType::Siege, CohortSubType::Javaline, 10000, 938, 193.558365f, 10.2355642f, 10.2355642f},
    };
    // Two pairs differ. Siege with Mounted leaves the balance factor out: wave 1 gives 92 / 4 x
    // 0.85 = 19.55 health and 16 / 4 x 0.4 = 1.6 attack. Siege with Javaline has the common
    // health, factor included, but its attack is 0.3 of that 1.6, or 0.48. The count passed in
    // need not be the wave's own: wave 30 is asked with a single enemy, which then carries all 730
    // health.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " sub "
                                        << static_cast<int>(c.subType) << " wave " << c.wave);
        EXPECT_EQ(C::GetUnitsBarbarianHealth(c.type, c.subType, c.wave, c.enemies), c.health);
        EXPECT_EQ(C::GetUnitsBarbarianAttack(c.type, c.subType, c.wave, c.enemies), c.attack);
        EXPECT_EQ(C::GetUnitBarbarianRangedAttack(c.type, c.subType, c.wave, c.enemies), c.rangedAttack);
    }
}

TEST_F(ConfigPrefsControllerTest, CitySoldierStatsInMapBattles) {
    struct Case {
        CohortType type;
        CohortSubType subType;
        int strength;
        float health, attack, rangedAttack;
    };
    // Strength takes the place of the wave, with no sharing among soldiers and no balance factor:
    // the rows fit 7 + 2.2 x strength for health and 0.8 + 0.8 x strength for attack. Strength 7
    // gives 7 + 15.4 = 22.4 and 0.8 + 5.6 = 6.4, with 0.7 x 6.4 = 4.48 at range. Siege with None
    // again gets 7 times the health and 5 times the attack, and the siege pairs keep their full
    // attack at range.
    const std::vector<Case> cases{
        {CohortType::Mixed, CohortSubType::None, 0, 7.0f, 0.800000012f, 0.560000002f},
        {CohortType::Mixed, CohortSubType::Spear, 0, 7.0f, 0.800000012f, 0.560000002f},
        {CohortType::Mixed, CohortSubType::Mounted, 0, 7.0f, 0.800000012f, 0.560000002f},
        {CohortType::Ranged, CohortSubType::Javaline, 0, 7.0f, 0.560000002f, 0.560000002f},
        {CohortType::Siege, CohortSubType::None, 0, 49.0f, 4.0f, 4.0f},
        {CohortType::Siege, CohortSubType::Mounted, 0, 7.0f, 0.800000012f, 0.800000012f},
        {CohortType::Siege, CohortSubType::Javaline, 0, 7.0f, 0.800000012f, 0.800000012f},
        {CohortType::Mixed, CohortSubType::None, 1, 9.19999981f, 1.60000002f, 1.12f},
        {CohortType::Mixed, CohortSubType::Spear, 1, 9.19999981f, 1.60000002f, 1.12f},
        {CohortType::Mixed, CohortSubType::Mounted, 1, 9.19999981f, 1.60000002f, 1.12f},
        {CohortType::Ranged, CohortSubType::Javaline, 1, 9.19999981f, 1.12f, 1.12f},
        {CohortType::Siege, CohortSubType::None, 1, 64.4000015f, 8.0f, 8.0f},
        {CohortType::Siege, CohortSubType::Mounted, 1, 9.19999981f, 1.60000002f, 1.60000002f},
        {CohortType::Siege, CohortSubType::Javaline, 1, 9.19999981f, 1.60000002f, 1.60000002f},
        {CohortType::Mixed, CohortSubType::None, 7, 22.3999996f, 6.4000001f, 4.48000002f},
        {CohortType::Mixed, CohortSubType::Spear, 7, 22.3999996f, 6.4000001f, 4.48000002f},
        {CohortType::Mixed, CohortSubType::Mounted, 7, 22.3999996f, 6.4000001f, 4.48000002f},
        {CohortType::Ranged, CohortSubType::Javaline, 7, 22.3999996f, 4.48000002f, 4.48000002f},
        {CohortType::Siege, CohortSubType::None, 7, 156.800003f, 32.0f, 32.0f},
        {CohortType::Siege, CohortSubType::Mounted, 7, 22.3999996f, 6.4000001f, 6.4000001f},
        {CohortType::Siege, CohortSubType::Javaline, 7, 22.3999996f, 6.4000001f, 6.4000001f},
        {CohortType::Mixed, CohortSubType::None, 20, 51.0f, 16.7999992f, 11.7600002f},
        {CohortType::Mixed, CohortSubType::Spear, 20, 51.0f, 16.7999992f, 11.7600002f},
        {CohortType::Mixed, CohortSubType::Mounted, 20, 51.0f, 16.7999992f, 11.7600002f},
        {CohortType::Ranged, CohortSubType::Javaline, 20, 51.0f, 11.7600002f, 11.7600002f},
        {CohortType::Siege, CohortSubType::None, 20, 357.0f, 84.0f, 84.0f},
        {CohortType::Siege, CohortSubType::Mounted, 20, 51.0f, 16.7999992f, 16.7999992f},
        {CohortType::Siege, CohortSubType::Javaline, 20, 51.0f, 16.7999992f, 16.7999992f},
        {CohortType::Mixed, CohortSubType::None, 119, 268.799988f, 96.0f, 67.1999969f},
        {CohortType::Mixed, CohortSubType::Spear, 119, 268.799988f, 96.0f, 67.1999969f},
        {CohortType::Mixed, CohortSubType::Mounted, 119, 268.799988f, 96.0f, 67.1999969f},
        {CohortType::Ranged, CohortSubType::Javaline, 119, 268.799988f, 67.1999969f, 67.1999969f},
        {CohortType::Siege, CohortSubType::None, 119, 1881.59985f, 480.0f, 480.0f},
        {CohortType::Siege, CohortSubType::Mounted, 119, 268.799988f, 96.0f, 96.0f},
        {CohortType::Siege, CohortSubType::Javaline, 119, 268.799988f, 96.0f, 96.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " sub "
                                        << static_cast<int>(c.subType) << " strength " << c.strength);
        EXPECT_EQ(C::GetUnitsScenarioBarbarianHealth(c.type, c.subType, c.strength), c.health);
        EXPECT_EQ(C::GetUnitsScenarioBarbarianAttack(c.type, c.subType, c.strength), c.attack);
        EXPECT_EQ(C::GetUnitsScenarioBarbarianRangedAttack(c.type, c.subType, c.strength), c.rangedAttack);
    }
}

TEST_F(ConfigPrefsControllerTest, KillWaveVideoAndRateIncome) {
    struct Case {
        int wave, enemies;
        float killCoins, killExp, waveCoins;
        int video, rate;
    };
    // The rows fit 36 x wave + 3 coins and 10 + wave experience for a whole wave, and a kill is
    // its share: wave 10 pays 363 coins and 20 experience, so 363 / 18 = 20.17 and 20 / 18 = 1.11
    // a soldier. The video income is 0.9 of the wave's coins with the fraction dropped, 326.7
    // becoming 326, and the rate income is twice the coins, 726.
    const std::vector<Case> cases{
        {1, 4, 9.75f, 2.75f, 39.0f, 35, 78},
        {10, 18, 20.166666f, 1.11111116f, 363.0f, 326, 726},
        {30, 1, 1083.0f, 40.0f, 1083.0f, 974, 2166},
        {100, 84, 42.8928566f, 1.30952382f, 3603.0f, 3242, 7206},
        {101, 32, 113.71875f, 3.46875f, 3639.0f, 3275, 7278},
        {350, 104, 121.182693f, 3.46153855f, 12603.0f, 11342, 25206},
        {351, 56, 225.696426f, 6.44642878f, 12639.0f, 11375, 25278},
        {800, 124, 232.282257f, 6.53225803f, 28803.0f, 25922, 57606},
        {801, 78, 369.730774f, 10.3974361f, 28839.0f, 25955, 57678},
        {1446, 139, 374.525177f, 10.4748201f, 52059.0f, 46853, 104118},
        {3000, 25, 4320.12012f, 120.400002f, 108003.0f, 97202, 216006},
        {10000, 938, 383.798492f, 10.6716413f, 360003.0f, 324002, 720006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        EXPECT_EQ(C::GetUnitsBarbarianIncomeMoney(c.wave, c.enemies), c.killCoins);
        EXPECT_EQ(C::GetUnitsBarbarianIncomeExp(c.wave, c.enemies), c.killExp);
        EXPECT_EQ(C::GetWaveBarbarianIncomeMoney(c.wave, c.enemies), c.waveCoins);
        // The wave total does not depend on the number of enemies, so a count of 0 gives the same
        // coins.
        EXPECT_EQ(C::GetWaveBarbarianIncomeMoney(c.wave, 0), c.waveCoins);
        EXPECT_EQ(C::GetVideosIncome(c.wave), c.video);
        EXPECT_EQ(C::GetRateIncome(c.wave), c.rate);
    }
}

// The soldier count of the running home wave is 0 until one starts: per-soldier values then
// share among one soldier instead of dividing by zero.
TEST_F(ConfigPrefsControllerTest, PerSoldierValuesShareAmongAtLeastOneSoldier) {
    // A check for zero alone would not do: -7 must also count as one, or health and coins would
    // turn negative.
    for (int enemies : {0, -7}) {
        for (CohortType type : kTypes) {
            for (CohortSubType subType : kSubTypes) {
                EXPECT_EQ(C::GetUnitsBarbarianHealth(type, subType, 120, enemies),
                          C::GetUnitsBarbarianHealth(type, subType, 120, 1));
                EXPECT_EQ(C::GetUnitsBarbarianAttack(type, subType, 120, enemies),
                          C::GetUnitsBarbarianAttack(type, subType, 120, 1));
                EXPECT_EQ(C::GetUnitBarbarianRangedAttack(type, subType, 120, enemies),
                          C::GetUnitBarbarianRangedAttack(type, subType, 120, 1));
            }
        }
        // One soldier takes the whole wave: 36 x 120 + 3 = 4323 coins and 10 + 120 = 130
        // experience.
        EXPECT_EQ(C::GetUnitsBarbarianIncomeMoney(120, enemies), 4323.0f);
        EXPECT_EQ(C::GetUnitsBarbarianIncomeExp(120, enemies), 130.0f);
    }
}

// Converting a float beyond the int range is undefined in C++, so these results have to be clamped
// before they become whole numbers. Video, rate and colony income stop at INT_MAX or INT_MIN,
// while a result that fits is returned as computed: a cost index of INT_MAX at level 0 gives
// 94489280.
TEST_F(ConfigPrefsControllerTest, WholeNumbersSaturateInsteadOfOverflowing) {
    EXPECT_EQ(C::GetVideosIncome(INT_MAX), INT_MAX);
    EXPECT_EQ(C::GetRateIncome(INT_MIN), INT_MIN);
    EXPECT_EQ(C::GetColonyIncome(0, INT_MAX), INT_MAX);
    EXPECT_EQ(C::GetColonyIncome(INT_MAX, 0), 94489280);
    EXPECT_TRUE(
        std::isfinite(C::GetUnitsRomanHealth(CohortType::Siege, CohortSubType::None, INT_MAX, INT_MAX)));
    EXPECT_EQ(C::GetUnitsBarbarianAmount(INT_MAX, C::waveTypeElephants), 17895698);
}

TEST_F(ConfigPrefsControllerTest, EveryWaveUpTo3000HasSoundValues) {
    auto state = UseState();
    // Twenty repeats multiply the factor by 1.05 + 20 x 0.05 = 2.05, beyond the 10 repeats tried
    // elsewhere.
    state->pandemoniumRepeat = 20;
    for (bool pandemonium : {false, true}) {
        C::pandemoniumActivated = pandemonium;
        // ASSERT rather than EXPECT: the first unsound value ends the sweep instead of starting a
        // flood of repeated failures, and the trace tells which wave and mode it was.
        for (int wave = 1; wave <= 3000; ++wave) {
            SCOPED_TRACE(testing::Message() << "wave " << wave << " pandemonium " << pandemonium);
            const float factor = C::GetBalanceMultiplier(wave);
            ASSERT_TRUE(std::isfinite(factor) && factor > 0.0f);
            ASSERT_GE(C::GetUnitsBarbarianAmount(wave, C::waveTypeNormal), 4);
            ASSERT_GE(C::GetUnitsBarbarianAmount(wave, C::waveTypeArmy), 18);
            ASSERT_GE(C::GetUnitsBarbarianAmount(wave, C::waveTypeElephants), 1);
            for (int waveType : {C::waveTypeNormal, C::waveTypeArmy, C::waveTypeElephants}) {
                // Feeding the wave's own count back in ties the functions together: health, attack
                // and kill income are divided by this number, so they are checked with the counts
                // that the wave really produces.
                const int enemies = C::GetUnitsBarbarianAmount(wave, waveType);
                for (CohortType type : kTypes) {
                    for (CohortSubType subType : kSubTypes) {
                        // Each value is tested for all 12 pairs, so a pair that fell through to a
                        // default of 0 would show up.
                        for (float v : {C::GetUnitsBarbarianHealth(type, subType, wave, enemies),
                                        C::GetUnitsBarbarianAttack(type, subType, wave, enemies),
                                        C::GetUnitBarbarianRangedAttack(type, subType, wave, enemies)}) {
                            ASSERT_TRUE(std::isfinite(v) && v > 0.0f) << v;
                        }
                    }
                }
                for (float v : {C::GetUnitsBarbarianIncomeMoney(wave, enemies),
                                C::GetUnitsBarbarianIncomeExp(wave, enemies),
                                C::GetWaveBarbarianIncomeMoney(wave, enemies)}) {
                    ASSERT_TRUE(std::isfinite(v) && v > 0.0f) << v;
                }
            }
            ASSERT_GT(C::GetVideosIncome(wave), 0);
            ASSERT_GT(C::GetRateIncome(wave), 0);
        }
    }
}

TEST_F(ConfigPrefsControllerTest, ColonyIncomeByCostIndexAndLevel) {
    struct Case {
        int costIndex, level, income;
    };
    // The level multiplies the income: cost index 0 earns 1, 2 and 4 at levels 0, 1 and 3. The
    // fraction is dropped after that step, not before: index 119 earns 6 at level 0 but 25 at
    // level 3, more than 4 x 6 = 24. A level of -1 still earns 1, as level 0 does.
    const std::vector<Case> cases{
        {0, 0, 1},   {0, 1, 2},   {0, 3, 4},    {4, 0, 1},  {5, 0, 1},
        {54, 2, 10}, {119, 0, 6}, {119, 3, 25}, {60, 1, 7}, {0, -1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C::GetColonyIncome(c.costIndex, c.level), c.income) << c.costIndex << " " << c.level;
    }
}

TEST_F(ConfigPrefsControllerTest, ColoniesIncomeSumsConqueredCitiesWithoutTheCapital) {
    EXPECT_EQ(C::GetColoniesIncome(), 0);  // a fresh player

    auto state = UseState();
    state->conquered[0] = true;
    state->cityLevels[0] = 3;
    state->baseTech[static_cast<std::size_t>(BaseUpgrades::IncomeColony)] = 25;
    EXPECT_EQ(C::GetColoniesIncome(), 0);  // the capital alone earns nothing, whatever the technology

    // Cities 1, 56, 100 and 120 have cost indices 0, 64, 55 and 119.
    for (const auto& [city, level] : std::vector<std::pair<int, int>>{{1, 0}, {56, 2}, {100, 1}, {120, 3}}) {
        // The cost index of a city is entry city - 1 of colonyCostIndex_hardcoded: entry 55 holds
        // 64 for city 56, and entry 99 holds 55 for city 100.
        state->conquered[static_cast<std::size_t>(city)] = true;
        state->cityLevels[static_cast<std::size_t>(city)] = level;
    }
    // The technology is a percentage on the sum, with the fraction dropped: 43 x 1.03 = 44.29
    // gives 44 and 43 x 1.25 = 53.75 gives 53. Of the 43, city 1 brings 1 and city 120 brings 25;
    // the other two add the remaining 17.
    const std::vector<std::pair<int, int>> techCases{{0, 43}, {3, 44}, {25, 53}};
    for (const auto& [tech, income] : techCases) {
        state->baseTech[static_cast<std::size_t>(BaseUpgrades::IncomeColony)] = tech;
        EXPECT_EQ(C::GetColoniesIncome(), income) << "technology " << tech;
    }

    // Filling the array marks the capital too, which must still stay out of the sum. The colonies
    // at level 3 bring 1698, and 25 percent more is 2122.5, cut to 2122.
    state->conquered.fill(true);
    state->cityLevels.fill(3);
    state->baseTech[static_cast<std::size_t>(BaseUpgrades::IncomeColony)] = 0;
    EXPECT_EQ(C::GetColoniesIncome(), 1698);
    state->baseTech[static_cast<std::size_t>(BaseUpgrades::IncomeColony)] = 25;
    EXPECT_EQ(C::GetColoniesIncome(), 2122);
}

TEST_F(ConfigPrefsControllerTest, HeroPriceByLevelBracket) {
    auto state = UseState();
    // The price is 1 + level / 20 in whole numbers, held between 1 and 5: level 59 gives 1 + 2 =
    // 3, level 100 stays at 5 instead of reaching 6, and -3 gives 1.
    const std::vector<std::pair<int, int>> cases{{0, 1},  {19, 1}, {20, 2}, {39, 2},  {40, 3}, {59, 3},
                                                 {60, 4}, {79, 4}, {80, 5}, {100, 5}, {-3, 1}};
    for (const auto& [level, price] : cases) {
        state->heroLevels[4] = level;
        EXPECT_EQ(C::GetHeroPrice(4), price) << "level " << level;
        // Hero 0 is left at its starting level, so a price read from the wrong hero would show
        // once hero 4 passes level 19.
        EXPECT_EQ(C::GetHeroPrice(0), 1);
    }
    EXPECT_EQ(Errors(), 0);
    // With all heroes at level 100 a valid index would cost 5, so the 1 returned for 7 and -1 is
    // the fallback for a refused index and not a price read from the state. Each refusal logs one
    // error, hence 2.
    state->heroLevels.fill(100);
    EXPECT_EQ(C::GetHeroPrice(7), 1);
    EXPECT_EQ(C::GetHeroPrice(-1), 1);
    EXPECT_EQ(Errors(), 2);
}

// One expected row for the four stat getters; unitIndex is the tier and upgradeLevel the step
// within it.
struct RomanCase {
    CohortType type;
    CohortSubType subType;
    int unitIndex, upgradeLevel;
    float health, attack, rangedAttack, defence;
};

// Shared by the tests with and without technologies, which set up the state before calling it.
// Failures are reported at the lines below, so the trace is what tells the row.
void ExpectRomanStats(const std::vector<RomanCase>& cases) {
    for (const RomanCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " sub " << static_cast<int>(c.subType)
                     << " tier " << c.unitIndex << " upgrade " << c.upgradeLevel);
        EXPECT_EQ(C::GetUnitsRomanHealth(c.type, c.subType, c.unitIndex, c.upgradeLevel), c.health);
        EXPECT_EQ(C::GetUnitsRomanAttack(c.type, c.subType, c.unitIndex, c.upgradeLevel), c.attack);
        EXPECT_EQ(C::GetUnitsRomanRangedAttack(c.type, c.subType, c.unitIndex, c.upgradeLevel),
                  c.rangedAttack);
        EXPECT_EQ(C::GetUnitsRomanDefence(c.type, c.subType, c.unitIndex, c.upgradeLevel), c.defence);
    }
}

TEST_F(ConfigPrefsControllerTest, RomanUnitStatsWithoutTechnologies) {
    // Stats grow by a fixed amount for each of tier x 3 + upgrade steps. Tier 1 with upgrade 2 is
    // 5 steps: Mixed with None goes from 20 health to 20 + 5 x 7 = 55, and its attack, ranged
    // attack and defence each gain 5. Siege with None gains 150 health, 10 attack and 5 defence a
    // step, so 1750, 80 and 75. Siege with Mounted has the values of Mixed with Mounted, and Siege
    // with Javaline those of Ranged with Javaline.
    ExpectRomanStats({
        {CohortType::Mixed, CohortSubType::None, 0, 0, 20.0f, 3.0f, 1.0f, 0.0f},
        {CohortType::Mixed, CohortSubType::None, 1, 2, 55.0f, 8.0f, 6.0f, 5.0f},
        {CohortType::Mixed, CohortSubType::None, 3, 3, 104.0f, 15.0f, 13.0f, 12.0f},
        {CohortType::Mixed, CohortSubType::Spear, 0, 0, 41.0f, 4.0f, 0.0f, 3.0f},
        {CohortType::Mixed, CohortSubType::Spear, 1, 2, 86.0f, 9.0f, 5.0f, 8.0f},
        {CohortType::Mixed, CohortSubType::Spear, 3, 3, 149.0f, 16.0f, 12.0f, 15.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 0, 0, 122.0f, 13.0f, 0.0f, 12.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 1, 2, 167.0f, 18.0f, 5.0f, 17.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 3, 3, 230.0f, 25.0f, 12.0f, 24.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 0, 0, 68.0f, 0.0f, 3.0f, 6.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 1, 2, 113.0f, 5.0f, 8.0f, 11.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 3, 3, 176.0f, 12.0f, 15.0f, 18.0f},
        {CohortType::Siege, CohortSubType::None, 0, 0, 1000.0f, 30.0f, 0.0f, 50.0f},
        {CohortType::Siege, CohortSubType::None, 1, 2, 1750.0f, 80.0f, 5.0f, 75.0f},
        {CohortType::Siege, CohortSubType::None, 3, 3, 2800.0f, 150.0f, 12.0f, 110.0f},
        {CohortType::Siege, CohortSubType::Mounted, 0, 0, 122.0f, 13.0f, 0.0f, 12.0f},
        {CohortType::Siege, CohortSubType::Mounted, 1, 2, 167.0f, 18.0f, 5.0f, 17.0f},
        {CohortType::Siege, CohortSubType::Mounted, 3, 3, 230.0f, 25.0f, 12.0f, 24.0f},
        {CohortType::Siege, CohortSubType::Javaline, 0, 0, 68.0f, 0.0f, 3.0f, 6.0f},
        {CohortType::Siege, CohortSubType::Javaline, 1, 2, 113.0f, 5.0f, 8.0f, 11.0f},
        {CohortType::Siege, CohortSubType::Javaline, 3, 3, 176.0f, 12.0f, 15.0f, 18.0f},
    });
    // 4 is not one of the named sub types; such a pair gets 0 for each stat rather than the values
    // of another unit.
    const auto unknown = static_cast<CohortSubType>(4);
    EXPECT_EQ(C::GetUnitsRomanHealth(CohortType::Mixed, unknown, 0, 0), 0.0f);
    EXPECT_EQ(C::GetUnitsRomanAttack(CohortType::Mixed, unknown, 0, 0), 0.0f);
    EXPECT_EQ(C::GetUnitsRomanRangedAttack(CohortType::Mixed, unknown, 0, 0), 0.0f);
    EXPECT_EQ(C::GetUnitsRomanDefence(CohortType::Mixed, unknown, 0, 0), 0.0f);
}

TEST_F(ConfigPrefsControllerTest, RomanUnitStatsWithArmyTechnologies) {
    auto state = UseState();
    // Technology levels act as percentages on the finished value, upgrades included: Siege with
    // None at 1750 health gets 1750 x 1.2 = 2100, and its attack 80 x 1.05 = 84.
    state->SetArmyTech(ArmyUpgrades::SiegeHealth, 20);
    state->SetArmyTech(ArmyUpgrades::SiegeDamage, 5);
    state->SetArmyTech(ArmyUpgrades::MeleeDamage, 25);
    state->SetArmyTech(ArmyUpgrades::RangedDamage, 10);
    state->SetArmyTech(ArmyUpgrades::HeroHealth, 7);  // technologies of other units change nothing
    state->SetArmyTech(ArmyUpgrades::HeroDamage, 7);
    // Which technology applies depends on the pair, not on the type alone: Siege with Mounted
    // takes the melee 25 percent, 13 x 1.25 = 16.25, and not the siege 5. The ranged technology
    // raises the ranged attack, 6 x 1.1 = 6.6, but for Siege with None the siege one covers that
    // too, 5 x 1.05 = 5.25. Defence is the same as without technologies, and so is the health of
    // the other pairs.
    ExpectRomanStats({
        {CohortType::Mixed, CohortSubType::None, 0, 0, 20.0f, 3.75f, 1.10000002f, 0.0f},
        {CohortType::Mixed, CohortSubType::None, 1, 2, 55.0f, 10.0f, 6.5999999f, 5.0f},
        {CohortType::Mixed, CohortSubType::None, 3, 3, 104.0f, 18.75f, 14.3000002f, 12.0f},
        {CohortType::Mixed, CohortSubType::Spear, 0, 0, 41.0f, 5.0f, 0.0f, 3.0f},
        {CohortType::Mixed, CohortSubType::Spear, 1, 2, 86.0f, 11.25f, 5.5f, 8.0f},
        {CohortType::Mixed, CohortSubType::Spear, 3, 3, 149.0f, 20.0f, 13.1999998f, 15.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 0, 0, 122.0f, 16.25f, 0.0f, 12.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 1, 2, 167.0f, 22.5f, 5.5f, 17.0f},
        {CohortType::Mixed, CohortSubType::Mounted, 3, 3, 230.0f, 31.25f, 13.1999998f, 24.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 0, 0, 68.0f, 0.0f, 3.29999995f, 6.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 1, 2, 113.0f, 6.25f, 8.80000019f, 11.0f},
        {CohortType::Ranged, CohortSubType::Javaline, 3, 3, 176.0f, 15.0f, 16.5f, 18.0f},
        {CohortType::Siege, CohortSubType::None, 0, 0, 1200.0f, 31.5f, 0.0f, 50.0f},
        {CohortType::Siege, CohortSubType::None, 1, 2, 2100.0f, 84.0f, 5.25f, 75.0f},
        {CohortType::Siege, CohortSubType::None, 3, 3, 3360.0f, 157.5f, 12.6000004f, 110.0f},
        {CohortType::Siege, CohortSubType::Mounted, 0, 0, 122.0f, 16.25f, 0.0f, 12.0f},
        {CohortType::Siege, CohortSubType::Mounted, 1, 2, 167.0f, 22.5f, 5.5f, 17.0f},
        {CohortType::Siege, CohortSubType::Mounted, 3, 3, 230.0f, 31.25f, 13.1999998f, 24.0f},
        {CohortType::Siege, CohortSubType::Javaline, 0, 0, 68.0f, 0.0f, 3.29999995f, 6.0f},
        {CohortType::Siege, CohortSubType::Javaline, 1, 2, 113.0f, 6.25f, 8.80000019f, 11.0f},
        {CohortType::Siege, CohortSubType::Javaline, 3, 3, 176.0f, 15.0f, 16.5f, 18.0f},
    });
}

TEST_F(ConfigPrefsControllerTest, HeroStatsByLevelAndTechnologies) {
    struct Case {
        int base, level, healthTech, damageTech;
        float health, attack, rangedAttack, defence;
    };
    // A hero gains 3.5 health, 0.75 attack and 0.25 defence a level on top of one base number
    // shared by the stats: base 50 at level 10 gives 85, 57.5 and 52.5. The technologies then work
    // as percentages, 85 x 1.25 = 106.25 and 57.5 x 1.12 = 64.4, while defence is left alone. Base
    // 0 at level 0 stays 0 whatever the technology, since there is nothing to multiply.
    const std::vector<Case> cases{
        {0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {0, 0, 25, 12, 0.0f, 0.0f, 0.0f, 0.0f},
        {50, 10, 0, 0, 85.0f, 57.5f, 57.5f, 52.5f},
        {50, 10, 25, 12, 106.25f, 64.4000015f, 64.4000015f, 52.5f},
        {120, 100, 0, 0, 470.0f, 195.0f, 195.0f, 145.0f},
        {120, 100, 25, 12, 587.5f, 218.399994f, 218.399994f, 145.0f},
        {7, 33, 0, 0, 122.5f, 31.75f, 31.75f, 15.25f},
        {7, 33, 25, 12, 153.125f, 35.5600014f, 35.5600014f, 15.25f},
        {0, 3, 6, 9, 11.1300001f, 2.45249987f, 2.45249987f, 0.75f},
        {0, 6, 19, 6, 24.9899998f, 4.76999998f, 4.76999998f, 1.5f},
    };
    auto state = UseState();
    state->SetArmyTech(ArmyUpgrades::MeleeDamage, 9);  // not a hero technology
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " level " << c.level);
        state->SetArmyTech(ArmyUpgrades::HeroHealth, c.healthTech);
        state->SetArmyTech(ArmyUpgrades::HeroDamage, c.damageTech);
        EXPECT_EQ(C::GetUnitsRomanHeroHealth(c.base, c.level), c.health);
        EXPECT_EQ(C::GetUnitsRomanHeroAttack(c.base, c.level), c.attack);
        EXPECT_EQ(C::GetUnitsRomanHeroRangedAttack(c.base, c.level), c.rangedAttack);
        EXPECT_EQ(C::GetUnitsRomanHeroDefence(c.base, c.level), c.defence);
    }
}

TEST_F(ConfigPrefsControllerTest, UnitUpgradePriceReadsTheLineAtItsTierAndLevel) {
    auto state = UseState();
    // Prices that tell line and position apart: line x 1000 + index.
    const std::array<std::vector<int>*, 5> tables{
        &BalancePrefsController::price_Soldiers_Melee, &BalancePrefsController::price_Soldiers_Spear,
        &BalancePrefsController::price_Soldiers_Ranged, &BalancePrefsController::price_Soldiers_Mounted,
        &BalancePrefsController::price_Soldiers_Siege};
    // A tier takes three entries, so these lengths hold 10, 7, 5, 4 and 4 tiers.
    const std::array<int, 5> lengths{30, 21, 15, 12, 12};
    for (std::size_t line = 0; line < lengths.size(); ++line) {
        // push_back counts on the tables being empty, which ResetStatics in SetUp provides;
        // leftovers would shift the index that the price encodes.
        for (int i = 0; i < lengths[line]; ++i) tables[line]->push_back(static_cast<int>(line) * 1000 + i);
    }
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Melee)][2] = 1;
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Spear)][6] = 2;
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Ranged)][4] = 2;
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Mounted)][1] = 1;
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Siege)][3] = 2;
    struct Case {
        CohortType type;
        CohortSubType subType;
        int unitIndex, price;
    };
    // The entry is tier x 3 + level: melee tier 2 at level 1 gives 7, spear tier 6 at level 2
    // gives 20 and so 1020, siege tier 3 at level 2 gives 11 and so 4011. Pairs that stand for the
    // same line must agree: Ranged and Siege with Javaline both read 2014, Mixed and Siege with
    // Mounted both 3004.
    const std::vector<Case> cases{
        {CohortType::Mixed, CohortSubType::None, 2, 7},
        {CohortType::Mixed, CohortSubType::None, 0, 0},
        {CohortType::Mixed, CohortSubType::Spear, 6, 1020},
        {CohortType::Ranged, CohortSubType::Javaline, 4, 2014},
        {CohortType::Siege, CohortSubType::Javaline, 4, 2014},
        {CohortType::Mixed, CohortSubType::Mounted, 1, 3004},
        {CohortType::Siege, CohortSubType::Mounted, 1, 3004},
        {CohortType::Siege, CohortSubType::None, 3, 4011},
        {CohortType::Siege, CohortSubType::None, 0, 4000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(C::GetUpgradeUnitPrice(c.type, c.subType, c.unitIndex), c.price)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.subType) << " tier " << c.unitIndex;
    }
    // An unknown sub type belongs to no line and costs 0 without an error, unlike an index outside
    // a known line's table.
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, static_cast<CohortSubType>(9), 0), 0);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(ConfigPrefsControllerTest, UnitUpgradePriceOutsideTheTablesIsRefused) {
    auto state = UseState();
    // Only melee gets prices, all 50, so a refused call that still read the table would return 50
    // instead of 0.
    BalancePrefsController::price_Soldiers_Melee.assign(30, 50);
    // Tier 9 at level 3 asks for entry 9 x 3 + 3 = 30, and the last index is 29.
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Melee)][9] = 3;  // past the last price
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 9), 0);
    // A negative level can point before the table: tier 1 at level -5 asks for 3 - 5 = -2.
    state->unitTech[static_cast<std::size_t>(RomanUnitLine::Melee)][1] = -5;
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 1), 0);
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 10), 0);
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Siege, CohortSubType::None, -1), 0);
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::Spear, 0), 0);  // no table
    EXPECT_EQ(Errors(), 5);
    // Entry 8 x 3 + 0 = 24 is in range, so the earlier refusals have not spoiled the table for
    // valid calls.
    EXPECT_EQ(C::GetUpgradeUnitPrice(CohortType::Mixed, CohortSubType::None, 8), 50);
}

TEST_F(ConfigPrefsControllerTest, TranslatedUnitNames) {
    EXPECT_EQ(C::unitsStats_Soldier_Name[0], "");
    EXPECT_EQ(C::unitsStats_Mercenary_Name[8], "");
    // Wrapping the term in brackets shows which term was asked for and that the translator's
    // answer was stored, with no language data needed.
    const C::Translator translate = [](const std::string& term) { return "<" + term + ">"; };

    C::PrepareTranslations(translate);
    // The slot order is fixed and does not follow the numbers in the terms: ranged comes first
    // among the soldiers, and italian1 stands before italian0.
    const std::array<std::string, 5> soldiers{
        "<MAP/invasion_unit_romanranged>", "<MAP/invasion_unit_romanspear>", "<MAP/invasion_unit_romanmelee>",
        "<MAP/invasion_unit_romancavalry>", "<MAP/invasion_unit_romansiege>"};
    const std::array<std::string, 9> mercenaries{
        "<MAP/invasion_unit_italian1>", "<MAP/invasion_unit_italian0>", "<MAP/invasion_unit_italian2>",
        "<MAP/invasion_unit_gaul0>",    "<MAP/invasion_unit_gaul1>",    "<MAP/invasion_unit_iberian0>",
        "<MAP/invasion_unit_iberian1>", "<MAP/invasion_unit_cart0>",    "<MAP/invasion_unit_cart1>"};
    EXPECT_EQ(C::unitsStats_Soldier_Name, soldiers);
    EXPECT_EQ(C::unitsStats_Mercenary_Name, mercenaries);
    // GetMercenaryName must keep the order of the stored array, although it is handed a translator
    // of its own. An index of 9 or -1 gives an empty name with no error logged, while a null
    // translator does log one.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(C::GetMercenaryName(i, translate), mercenaries[static_cast<std::size_t>(i)]);
    EXPECT_EQ(C::GetMercenaryName(9, translate), "");
    EXPECT_EQ(C::GetMercenaryName(-1, translate), "");
    EXPECT_EQ(Errors(), 0);

    C::PrepareTranslations(nullptr);  // refused; the names stay
    EXPECT_EQ(C::unitsStats_Soldier_Name, soldiers);
    EXPECT_EQ(C::GetMercenaryName(0, nullptr), "");
    EXPECT_EQ(Errors(), 2);
}

TEST_F(ConfigPrefsControllerTest, ResetClearsTheRunTimeState) {
    // These fields get values different from the reset ones, so a field that the reset forgets
    // keeps its value and fails below.
    C::adsVideoCounter = 3;
    C::adsVideoDamageCounter = -2;
    C::adsVideoDamageCounterSeen = 1;
    C::adsInterstitialCounter = 5;
    C::pandemoniumActivated = true;
    C::unitsStats_Soldier_Name[1] = "x";
    // The temporary pointer dies at the end of this statement; the controller's own share keeps
    // the state alive. Level 50 would price hero 0 at 1 + 50 / 20 = 3, so the 1 expected after the
    // reset shows that the reader was dropped too.
    UseState()->heroLevels[0] = 50;
    C::ResetRuntimeState();
    EXPECT_EQ(C::adsVideoCounter, 0);
    EXPECT_EQ(C::adsVideoDamageCounter, 0);
    EXPECT_EQ(C::adsVideoDamageCounterSeen, 0);
    EXPECT_EQ(C::adsInterstitialCounter, 0);
    EXPECT_FALSE(C::pandemoniumActivated);
    EXPECT_EQ(C::unitsStats_Soldier_Name[1], "");
    EXPECT_EQ(C::GetHeroPrice(0), 1);  // back to a fresh player
}

TEST_F(ConfigPrefsControllerTest, ColonyCostIndicesArePermutationInSixRuns) {
    std::vector<int> sorted(C::colonyCostIndex_hardcoded.begin(), C::colonyCostIndex_hardcoded.end());
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the table must read 0 to 119, which holds only if each of these indices appears
    // exactly once.
    for (int i = 0; i < 120; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
    // Pairs give the first and last entry of each run, between which entry and value advance by
    // the same amount: entries 55 to 76 run from 64 to 85, 22 of each. The first and last runs
    // start and end on their own entry number; the four between them are out of order, so entry 98
    // holds 113 and entry 99 goes back to 55.
    const std::vector<std::pair<int, int>> runStarts{{0, 0},    {54, 54},  {55, 64},   {76, 85},
                                                     {77, 92},  {98, 113}, {99, 55},   {107, 63},
                                                     {108, 86}, {113, 91}, {114, 114}, {119, 119}};
    for (const auto& [entry, value] : runStarts) {
        EXPECT_EQ(C::colonyCostIndex_hardcoded[static_cast<std::size_t>(entry)], value) << "entry " << entry;
    }
}

}  // namespace
}  // namespace game
