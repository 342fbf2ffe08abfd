// The mini-game played from end to end, headless, with a finger's touches.
#include <gtest/gtest.h>

#include "../challenge/minigame/MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/services/ZandoltEngine.h"
#include "game/challenge/minigame/ChallengeLose.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/PlayerPrefsController.h"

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

namespace minigametest {
namespace {

// From the start button to the camp, into the quest's mini-game by the tavern's play button, won, and
// back in the camp; past the camp's tutorial, so the win window freezes the game until it is closed.
TEST_F(DailyMissionSceneTest, FromTheCampToAWonQuestAndBack) {
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    StartGame();
    ASSERT_TRUE(StepUntil([] { return Host()->startButton && Host()->startButton->activeInHierarchy(); }, 400));
    TapOn(*Host()->startButton);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 200));
    engine::GameObject* play = engine::GameObject::Find("ButtonPlay");
    ASSERT_TRUE(play);
    TapOn(*play);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "DailyMissionScene"; }, 200));
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: miniGameStarted | Value names: questNumber,currentWave | Values: 1," +
                    std::to_string(game::PlayerPrefsController::playerWave())),
              1);
    Frames(40);
    for (int shot = 0; shot < 40 && !Manager().waveFinished; ++shot) Shoot(kFlatShot, 1.0f);
    ASSERT_TRUE(Manager().waveFinished);
    ASSERT_GT(Manager().playerLives(), 0);
    EXPECT_EQ(game::TavernController::hasWonDaily(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The win window asks for its interstitial after 3 s of real time; the desktop SDK has none.
    Frames(100);
    EXPECT_EQ(Count("插屏游戏失败"), 1);
    EXPECT_EQ(Count("VyrPlugin (desktop) VyrCallIOS(114, strNull, strNull)"), 1);
    // The desktop SDK answers when the interstitial closes.
    Frames(35);
    EXPECT_EQ(Count("ABCDE  收到消息：114|0"), 1);
    engine::GameObject* close = engine::GameObject::Find("ButtonClose");
    ASSERT_TRUE(close && close->activeInHierarchy());
    TapOn(*close);
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 100));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace minigametest
