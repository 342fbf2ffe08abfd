#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/PlayerPrefsController.h"
#include "support/GameTest.h"

namespace game {
namespace {

using T = TavernController;

class TavernControllerTest : public testsupport::GameTest {};

TEST_F(TavernControllerTest, OpensAtWallLevelElevenUntilThreeWeeksAreDone) {
    struct Case {
        int wall;
        int weeks;
        bool open;
    };
    for (const Case& c : {Case{10, 0, false}, Case{11, 0, true}, Case{40, 2, true}, Case{40, 3, false}}) {
        PlayerPrefsController::WallLvl = c.wall;
        T::weekliesCompleted(c.weeks);
        EXPECT_EQ(T::CheckCondition(), c.open) << "wall " << c.wall << ", weeks " << c.weeks;
    }
}

TEST_F(TavernControllerTest, GemRewardsByQuestAndWeek) {
    // Quests 1 to 4 of each week; the rewards are priced after the claim raised the count.
    const int expected[3][4] = {{1, 2, 2, 3}, {3, 4, 4, 5}, {5, 6, 6, 7}};
    for (int week = 0; week < 3; ++week) {
        T::weekliesCompleted(week);
        for (int quest = 1; quest <= 4; ++quest) {
            T::dailiesCompleted(quest);
            EXPECT_EQ(T::GetGemReward(), expected[week][quest - 1]) << "week " << week << " quest " << quest;
        }
        T::dailiesCompleted(5);
        EXPECT_EQ(T::GetGemReward(), 0);
    }
    // Past the third week, or before the first, a day pays nothing.
    for (int week : {3, -1}) {
        T::weekliesCompleted(week);
        EXPECT_EQ(T::CalculateGemReward(0), 0) << "week " << week;
    }
    T::weekliesCompleted(0);
    EXPECT_EQ(T::CalculateGemReward(4), 0);  // no such day
}

TEST_F(TavernControllerTest, TheFifthQuestOfAWeekUnlocksThatWeeksHero) {
    const int heroes[3] = {5, 6, 4};  // Vesta, Ripper, Gladiatrix
    for (int week = 0; week < 3; ++week) {
        T::weekliesCompleted(week);
        EXPECT_EQ(T::UnlockTavernHero(), heroes[week]);
        EXPECT_EQ(PlayerPrefsController::heroeLvl[static_cast<size_t>(heroes[week])], 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("heroLevel_" + std::to_string(heroes[week]), 0), 1);
    }
}

TEST_F(TavernControllerTest, QuestIndexSpansTheFifteenQuests) {
    T::weekliesCompleted(2);
    T::dailiesCompleted(4);
    EXPECT_EQ(T::challengeWaveIndex(), 14);
}

}  // namespace
}  // namespace game
