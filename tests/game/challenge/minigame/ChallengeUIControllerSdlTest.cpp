// The mini-game's end played in the window backend offscreen, as at a desktop: the mouse is the finger
// and Escape the phone's back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/challenge/minigame/ChallengeUIPause.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameWindow.h"

namespace minigametest {
namespace {

class ChallengeUIControllerSdlTest : public testsupport::WithGameWindow<MiniGameTest> {
  protected:
    engine::Vector2 At(float heightShare) const {
        return {static_cast<float>(gameWindow->width()) * 0.5f, static_cast<float>(gameWindow->height()) * heightShare};
    }
    // Held for a second (full power), let go, and the reload waited out.
    void MouseShot(float heightShare) {
        gameWindow->Press(At(heightShare));
        gameWindow->Frames(30);
        gameWindow->Release(At(heightShare));
        gameWindow->Frames(33);
    }
    static game::ChallengeUIPause* Pause() { return engine::FindObjectOfType<game::ChallengeUIPause>(); }
};

// A returning player wins the first quest with the mouse; the win window freezes the game until it is
// closed. Escape and the pause button's place then open no pause, so its restart cannot replay the quest
// and pay it again; closing the window goes back to the camp with the quest paid once.
TEST_F(ChallengeUIControllerSdlTest, AfterAWinTheBackKeyAndThePauseButtonCannotReplayTheQuest) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    EnterMiniGame(0);
    auto hud = game::ZandoltInjector::the().InjectInstance<game::ChallengeUIController>();
    ASSERT_TRUE(hud);
    const engine::Vector2 pauseButton = [&] {
        engine::GameObject& button = *hud->pauseButton;
        engine::ScreenQuad quad{};
        engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(button), quad);
        return quad.FromUnit({0.5f, 0.5f});
    }();
    gameWindow->Frames(40);  // the first reload
    for (int shot = 0; shot < 40 && !Manager().waveFinished; ++shot) MouseShot(kFlatShot);
    ASSERT_TRUE(Manager().waveFinished);
    ASSERT_GT(Manager().playerLives(), 0) << "a win";
    ASSERT_EQ(game::TavernController::challengesCompleted(), 1);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    gameWindow->Key(SDLK_ESCAPE);
    gameWindow->Click(pauseButton);
    EXPECT_FALSE(Pause()) << "a pause over the won game";
    // What a player would do with a pause that opened anyway: restart, and accept.
    if (Pause()) {
        gameWindow->ClickOn("ButtonReset");
        gameWindow->ClickOn("ButtonAccept");
        gameWindow->Frames(3);
    }
    EXPECT_EQ(game::TavernController::challengesCompleted(), 1) << "paid once";

    // The win window's close button shows after 2 s of real time; the camp follows 2 s of game time later.
    ASSERT_TRUE(gameWindow->FramesUntil(
        [] {
            engine::GameObject* close = engine::GameObject::Find("ButtonClose");
            return close && close->activeInHierarchy();
        },
        150));
    ASSERT_TRUE(gameWindow->ClickOn("ButtonClose"));
    ASSERT_TRUE(gameWindow->FramesUntil([] { return ActiveScene() == "MainScene"; }, 120)) << ActiveScene();
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: miniGameCompleted | Value names: questNumber,currentWave | "
                    "Values: 1,0"),
              1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: minigameRestart | Value names: questNumber,currentWave | "
                    "Values: 1,0"),
              0);
}

}  // namespace
}  // namespace minigametest
