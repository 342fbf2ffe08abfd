// The mini-game played from end to end, headless, with a finger's touches.
#include <gtest/gtest.h>

#include "../challenge/minigame/MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/challenge/minigame/ChallengeLose.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"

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
    // A returning player: every tutorial step is stored.
    for (int i = 0; i < 28; ++i) engine::PlayerPrefs::SetInt("tutorialStep_" + std::to_string(i), 1);
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    // Past the camp's tutorial for good, so the camp keeps the wall it is given.
    game::PlayerPrefsController::forceTutorialDone = true;
    StartGame();
    // Past the mini-game's tutorial too: the wave starts at once.
    SkipTutorial();
    ASSERT_TRUE(StepUntil([] { return Host()->startButton && Host()->startButton->activeInHierarchy(); }, 400));
    TapOn(*Host()->startButton);
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 200));
    // The wall upgrade that reaches level 11 rebuilds the camp, which places the tavern.
    game::PlayerPrefsController::WallLvl = 10;
    game::PlayerPrefsController::playerMoney(1e7f);
    auto* camp = engine::FindObjectOfType<game::UICampPanel>();
    ASSERT_TRUE(camp);
    camp->ButtonPressUpgradeWall();
    Frames(2);
    ASSERT_EQ(game::PlayerPrefsController::WallLvl, 11);
    auto sign = game::ZandoltInjector::the().InjectInstance<game::TavernUIIcon>();
    ASSERT_TRUE(sign);
    auto tavern = game::ZandoltInjector::the().InjectInstance<game::TavernController>();
    ASSERT_TRUE(tavern && tavern->challengeSelected) << "the first quest comes with the tavern";
    // The quest is met in the camp: the wall quest, say, or whatever was rolled.
    for (int i = 0; i < 100000 && tavern->CheckChallengeRunning(); ++i) {
        game::ZandoltEventHandler::onEnemyKill.Dispatch();
        game::ZandoltEventHandler::onMoneyGained.Dispatch(50.0f);
        game::ZandoltEventHandler::onWaveWon.Dispatch();
        game::ZandoltEventHandler::onConquerCity.Dispatch();
        game::ZandoltEventHandler::onColonyUpgrade.Dispatch();
        game::ZandoltEventHandler::onUpgradeWallArcher.Dispatch();
        game::ZandoltEventHandler::onUpgradeWall.Dispatch();
        game::ZandoltEventHandler::onElephantKill.Dispatch();
    }
    ASSERT_FALSE(tavern->CheckChallengeRunning());
    // The camp's camera goes to the tavern as the game sends it there (the tavern's own move, the
    // one its first quest and a met quest make), and the player taps its sign.
    auto touch = game::ZandoltInjector::the().InjectInstance<game::Touch_Battle>();
    ASSERT_TRUE(touch);
    touch->MoveCameraToEdge();
    Frames(45);
    engine::GameObject* signButton = nullptr;
    for (engine::Transform* child : sign->tavernIcon->transform().children())
        if (child->gameObject().name() == "Button") signButton = &child->gameObject();
    ASSERT_TRUE(signButton);
    TapOn(*signButton);
    Frames(2);
    ASSERT_TRUE(game::ZandoltInjector::the().InjectInstance<game::TavernUIController>())
        << "the sign opened the window";
    engine::GameObject* play = engine::GameObject::Find("ButtonPlay");
    ASSERT_TRUE(play && play->activeInHierarchy());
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

    // Back at the tavern the reward is claimed: a gem falls.
    Frames(2);
    sign = game::ZandoltInjector::the().InjectInstance<game::TavernUIIcon>();
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->icon->sprite(), sign->chestIconSprite);
    touch = game::ZandoltInjector::the().InjectInstance<game::Touch_Battle>();
    ASSERT_TRUE(touch);
    touch->MoveCameraToEdge();
    Frames(45);
    signButton = sign->tavernIcon->transform().Find("Button")
                     ? &sign->tavernIcon->transform().Find("Button")->gameObject()
                     : nullptr;
    ASSERT_TRUE(signButton);
    TapOn(*signButton);
    Frames(2);
    engine::GameObject* claim = engine::GameObject::Find("ButtonClaim");
    ASSERT_TRUE(claim && claim->activeInHierarchy());
    const int gems = game::PlayerPrefsController::playerGems();
    TapOn(*claim);
    Frames(30);
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), gems + 1);
    EXPECT_EQ(engine::FindObjectsOfType<game::AnimationCrystalIAP>().size(), 1u);
}

}  // namespace
}  // namespace minigametest
