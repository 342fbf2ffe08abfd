/*
 * Checks how the controller drives the global time scale: a freeze saves the scale, an unfreeze
 * brings one back, and the speed for a battle screen is applied at once or held until the
 * unfreeze. Each test gets a new controller on its own object and reads the outcome from it or
 * from engine::Time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/battle/TimeController.h"
#include "game/battle/WorldScreen.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameTest.h"

namespace {

using game::TimeController;
using game::WorldScreen;

class TimeControl : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        controller = engine::GameObject::Create("Time")->AddComponent<TimeController>();
    }
    TimeController* controller = nullptr;
};

TEST_F(TimeControl, RegistersItselfAtCreation) {
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<TimeController>().get(), controller);
}

TEST_F(TimeControl, ASecondFreezeKeepsTheScaleSavedByTheFirst) {
    // The first freeze saves 2 and sets the scale to 0. If the second saved again it would store
    // that 0, and the unfreeze would leave the game standing.
    controller->SetFastSpeed();
    controller->FreezeGame();
    EXPECT_TRUE(controller->gameFrezed());
    EXPECT_FALSE(controller->gameRunning());
    controller->FreezeGame();
    EXPECT_EQ(controller->freezedTimescale, 2.0f);
    controller->UnfreezeGame();
    EXPECT_EQ(controller->currentTimescale(), 2.0f);
    EXPECT_TRUE(controller->gameFastSpeed());
    EXPECT_TRUE(controller->gameRunning());
}

TEST_F(TimeControl, UnfreezingWithoutAFreezeLeavesTheGameRunning) {
    // Stderr echo is muted just around the unmatched call and turned on again, as the setting is
    // shared by the whole process.
    engine::Log::SetEchoToStderr(false);
    controller->UnfreezeGame();
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeControl, FastForwardAppliesOnlyWhileABattleRuns) {
    struct Case {
        bool fastForward;
        WorldScreen screen;
        float scale;
    };
    // Scale 2 needs both the fast-forward choice and a started screen; the last row has a started
    // screen without the choice and stays at 1.
    const Case cases[] = {
        {true, WorldScreen::Upgrade, 1},         {true, WorldScreen::UpgradeStarted, 2},
        {true, WorldScreen::Attack, 1},          {true, WorldScreen::AttackStarted, 2},
        {true, WorldScreen::Defend, 1},          {true, WorldScreen::DefendStarted, 2},
        {false, WorldScreen::UpgradeStarted, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        game::PlayerPrefsController::isFastForward = c.fastForward;
        controller->SetGameSpeed(c.screen);
        EXPECT_EQ(engine::Time::timeScale(), c.scale);
    }
}

TEST_F(TimeControl, ASpeedChangeWhileFrozenWaitsForTheUnfreeze) {
    game::PlayerPrefsController::isFastForward = true;
    controller->SetGameSpeed(WorldScreen::UpgradeStarted);
    controller->FreezeGame();
    controller->SetGameSpeed(WorldScreen::Upgrade);  // the wave ends under its result window
    EXPECT_TRUE(controller->gameFrezed());
    // The freeze came at scale 2, but the change to Upgrade asked for 1 meanwhile; the later
    // request wins over the saved scale.
    controller->UnfreezeGame();
    EXPECT_EQ(controller->currentTimescale(), 1.0f);
}

}  // namespace
