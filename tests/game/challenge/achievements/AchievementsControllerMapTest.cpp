// The campaign achievements, as a map check hands them to the games service.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../../ui/WindowStackFixture.h"
#include "engine/core/GameObject.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngineGPG.h"

namespace {

using game::AchievementsController;
using Player = game::PlayerPrefsController;

struct MapCase {
    const char* name;
    // Held as a function so that it runs inside the test, after the fixture is set up, and not
    // when the table is built.
    std::function<void()> state;
    std::vector<int> unlocked;  // in the check's order
};
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.name;
}

// Both ends are included. Index 0, the capital, is left out by the callers here, whose ranges
// start at 1 or later.
void ConquerRange(int first, int last) {
    for (int i = first; i <= last; ++i) Player::CitiesConquered[static_cast<std::size_t>(i)] = true;
}

// Through the real engine object, whose play-games stand-in records each unlock.
class AchievementsControllerMapTest : public uitest::WindowStackTest,
                                      public ::testing::WithParamInterface<MapCase> {};

TEST_P(AchievementsControllerMapTest, UnlocksWhatHoldsEveryTime) {
    // A reference to the live record, not a copy. It is cleared between the two checks, so the
    // second comparison sees just what the second check unlocked.
    std::vector<int>& unlocked = CloudHost().unlockedAchievements;
    GetParam().state();
    auto* controller = engine::GameObject::Create("Achievements")->AddComponent<AchievementsController>();
    controller->CheckAchievementsMap();
    EXPECT_EQ(unlocked, GetParam().unlocked);
    unlocked.clear();
    controller->CheckAchievementsMap();
    EXPECT_EQ(unlocked, GetParam().unlocked);  // nothing is remembered
}

// The lists are compared in order, so 5 and 6 must come before 3 and 4. The regions split cities 1
// to 120: Italy is 1-33, Gaul 34-55 and 100-108, Iberia 56-77 and 109-114, Carthage 78-99 and
// 115-120. A region unlocks only when all its cities are held.
INSTANTIATE_TEST_SUITE_P(
    Map, AchievementsControllerMapTest,
    ::testing::Values(MapCase{"FreshPlayer", [] {}, {}},
                      MapCase{"CapitalAtLevelFourDoesNotCount", [] { Player::CitiesLevel[0] = 4; }, {}},
                      MapCase{"ColonyAtLevelFour", [] { Player::CitiesLevel[40] = 4; }, {0}},
                      MapCase{"OneHero", [] { Player::heroeLvl[3] = 1; }, {5}},
                      MapCase{"EveryHeroAndMercenary",
                              [] {
                                  // Level 2 is used here and level 1 in the last case, with the
                                  // same unlocks: owning a hero is what counts, not a particular
                                  // level.
                                  Player::heroeLvl.fill(2);
                                  Player::UnitsTechMercenary.fill(true);
                              },
                              {5, 6, 3, 4}},
                      MapCase{"ItalyWhateverTheRest", [] { ConquerRange(1, 33); }, {7}},
                      MapCase{"GaulNeedsBothItsRanges", [] { ConquerRange(34, 55); }, {}},
                      MapCase{"GaulIberiaAndCarthage",
                              [] {
                                  ConquerRange(34, 55);
                                  ConquerRange(100, 108);
                                  ConquerRange(56, 77);
                                  ConquerRange(109, 114);
                                  ConquerRange(78, 99);
                                  ConquerRange(115, 120);
                              },
                              {8, 9, 10}},
                      MapCase{"ColonyAtLevelThree", [] { Player::CitiesLevel[40] = 3; }, {}},
                      MapCase{"ItalyLessOneCity", [] { ConquerRange(1, 32); }, {}},
                      MapCase{"CarthageLessTheLastCity",
                              [] {
                                  ConquerRange(78, 99);
                                  // City 120 is left out, and that one gap is enough to withhold
                                  // the whole region.
                                  ConquerRange(115, 119);
                              },
                              {}},
                      MapCase{"EverythingInTheChecksOrder",
                              [] {
                                  // Level 5 unlocks the same achievement as level 4, while level 3
                                  // does not, so 4 is a minimum and not an exact match.
                                  Player::CitiesLevel[1] = 5;
                                  Player::heroeLvl.fill(1);
                                  Player::UnitsTechMercenary.fill(true);
                                  // Covers both ranges of every region at once, which gives 7, 8,
                                  // 9 and 10 in a single check.
                                  ConquerRange(1, 120);
                              },
                              {0, 5, 6, 3, 4, 7, 8, 9, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
