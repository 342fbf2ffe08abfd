// The mini-game played from end to end, headless, with a finger's touches.
#include <gtest/gtest.h>

#include "../challenge/minigame/MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/challenge/minigame/ChallengeLose.h"
#include "game/campaign/tavern/TavernController.h"

namespace minigametest {
namespace {

class DailyMissionSceneTest : public MiniGameTest {};

TEST_F(DailyMissionSceneTest, FlatFullPowerShotsWinTheFirstQuest) {
    EnterMiniGame(0);
    ASSERT_EQ(ActiveScene(), "DailyMissionScene");
    EXPECT_TRUE(Spawner().isActiveAndEnabled());
    EXPECT_EQ(Manager().waveTotalUnits, 6);
    Frames(40);  // the first reload
    for (int shot = 0; shot < 40 && !Manager().waveFinished; ++shot) Shoot(kFlatShot, 1.0f);
    ASSERT_TRUE(Manager().waveFinished);
    EXPECT_GT(Manager().playerLives(), 0);
    EXPECT_EQ(game::TavernController::hasWonDaily(), 1);
    EXPECT_EQ(game::TavernController::challengesCompleted(), 1);
    // The win window's 2 s, then back to the camp.
    Frames(75);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("minigameRagequitKey", -1), 0);
}

TEST_F(DailyMissionSceneTest, NotShootingLosesAtTheThirdUnitThroughTheBarrier) {
    EnterMiniGame(0);
    for (int i = 0; i < 60 * 30 && !Manager().waveFinished; ++i) Frames(1);
    ASSERT_TRUE(Manager().waveFinished);
    EXPECT_EQ(Manager().playerLives(), 0);
    EXPECT_EQ(Manager().unitsExpired(), 3);
    EXPECT_EQ(game::TavernController::hasWonDaily(), 0);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: miniGameFail | Value names: questNumber,currentWave | Values: 1,0"), 1);
    EXPECT_TRUE(engine::FindObjectOfType<game::ChallengeLose>());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("minigameRagequitKey", -1), 1);
}

}  // namespace
}  // namespace minigametest
