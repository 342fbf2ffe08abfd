#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "BattleSceneFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/Touch_Battle.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using game::Touch_Battle;
using game::WorldScreen;

class Touch_BattleTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // The pointer reaches the display's controls as in the game.
        engine::UiSystem::Install();
    }
    Touch_Battle& Touch() const { return *game::ZandoltInjector::the().InjectInstance<Touch_Battle>(); }
    float CameraX() const { return Touch().cameraTransform->position().x; }
    // A finger laid on the battlefield's middle and dragged sideways by `dx` pixels in each of the
    // given frames (a frame is 1/30 s), then lifted.
    void Drag(std::initializer_list<float> moves, bool lift = true) {
        engine::Vector2 at{640, 300};
        Input::PushTouch(0, TouchPhase::Began, at);
        Step();
        for (float dx : moves) {
            at.x += dx;
            Input::PushTouch(0, TouchPhase::Moved, at);
            Step();
        }
        if (lift) {
            Input::PushTouch(0, TouchPhase::Ended, at);
            Step();
        }
    }
};

TEST_F(Touch_BattleTest, AFlickAtHomeGlidesSlowerEachFrameAndNeverPassesTheCampsEnds) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    // The camp's camera starts at its end toward the attackers: the first flick glides back from it.
    for (float dx : {300.0f, -300.0f}) {
        SCOPED_TRACE(dx);
        Drag({dx, dx});
        ASSERT_TRUE(Touch().isTouchingBackground == false);
        float speed = std::fabs(Touch().accumulatedMovementX);
        ASSERT_GT(speed, 0.0f);
        float lastX = CameraX();
        int gliding = 0;
        for (int i = 0; i < 90; ++i) {
            Step();
            EXPECT_LE(Touch().cameraEdgeRight, Touch_Battle::kHomeRightLimit + 1e-3f);
            EXPECT_GE(Touch().cameraEdgeLeft, Touch_Battle::kHomeLeftLimit - 1e-3f);
            float now = std::fabs(Touch().accumulatedMovementX);
            EXPECT_LE(now, speed);
            speed = now;
            if (CameraX() != lastX) ++gliding;
            lastX = CameraX();
        }
        EXPECT_GT(gliding, 0) << "the camera kept moving after the finger left";
        EXPECT_EQ(Touch().accumulatedMovementX, 0.0f) << "the glide comes to rest";
    }
}

TEST_F(Touch_BattleTest, TheCameraStopsAtTheCampsEndsWhicheverWayItIsDragged) {
    LoadMainScene(WorldScreen::Upgrade);
    // The camp reaches from the gate to the tavern across the field: two long drags each way.
    for (int i = 0; i < 2; ++i) {
        Drag({-400, -400, -400, -400});
        Step(60);
    }
    EXPECT_NEAR(Touch().cameraEdgeRight, Touch_Battle::kHomeRightLimit, 1e-3f);
    for (int i = 0; i < 2; ++i) {
        Drag({400, 400, 400, 400, 400, 400});
        Step(60);
    }
    EXPECT_NEAR(Touch().cameraEdgeLeft, Touch_Battle::kHomeLeftLimit, 1e-3f);
}

TEST_F(Touch_BattleTest, ReversingTheFingerStopsTheGlideBeforeTheNewWayTakesOver) {
    LoadMainScene(WorldScreen::Upgrade);
    Drag({-200, -200}, false);
    ASSERT_GT(Touch().accumulatedMovementX, 0.0f);
    Input::PushTouch(0, TouchPhase::Moved, {640 - 400 + 10, 300});
    Step();
    // 10 pixels in 1/30 s of a 1280-pixel screen, less this frame's decay: nothing of the old speed.
    const float reverse = 10.0f / 1280.0f * 30.0f;
    EXPECT_LT(Touch().accumulatedMovementX, 0.0f);
    EXPECT_LE(std::fabs(Touch().accumulatedMovementX), reverse + 1e-4f);
}

TEST_F(Touch_BattleTest, AFingerRestingOnAButtonDoesNotScroll) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    const float x = CameraX();
    // The next-wave button at the bottom right takes the press: the background is not touched.
    Input::PushTouch(0, TouchPhase::Began, {1010, 110});
    Step();
    Input::PushTouch(0, TouchPhase::Moved, {710, 110});
    Step(10);
    EXPECT_FALSE(Touch().isTouchingBackground);
    EXPECT_EQ(CameraX(), x);
}

TEST_F(Touch_BattleTest, TheInvasionsOpeningPanNeverTakesTheViewPastTheMapLimits) {
    LoadMainScene(WorldScreen::Attack);
    engine::Time::SetTimeScale(0.0f);
    // 1.25 s of delay and 1.75 s of pan, in frames of 1/30 s of real time: the frozen game does not
    // hold the pan, the battlefield's ends do.
    for (int i = 0; i < 95; ++i) {
        Step();
        EXPECT_LE(Touch().cameraEdgeLeft, Touch_Battle::kMapLeftLimit + 1e-3f);
        EXPECT_GE(Touch().cameraEdgeRight, Touch_Battle::kMapRightLimit - 1e-3f);
    }
}

struct StartCase {
    const char* name;
    WorldScreen screen, started;
};
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class Touch_BattleStartTest : public Touch_BattleTest, public ::testing::WithParamInterface<StartCase> {
  protected:
    void Tap(engine::Vector2 at) {
        Input::PushTouch(0, TouchPhase::Began, at);
        Step();
        Input::PushTouch(0, TouchPhase::Ended, at);
    }
};

TEST_P(Touch_BattleStartTest, TheStartButtonSlidesInOnceTheOpeningPanHasShownTheField) {
    const StartCase& c = GetParam();
    LoadMainScene(c.screen);
    Step();
    // The start button's place, at the bottom right: empty while the camera pans over the field.
    const engine::Vector2 place{1010, 110};
    Tap(place);
    Step();
    EXPECT_EQ(game::MainController::worldScreen, c.screen);
    Step(85);  // 1.25 s of delay and 1.75 s of pan from the first frame
    Tap(place);
    Step();
    EXPECT_EQ(game::MainController::worldScreen, c.screen) << "the button came in before the pan ended";
    Step(18);
    Tap(place);
    Step();
    EXPECT_EQ(game::MainController::worldScreen, c.started) << "the button is not in its place";
}

INSTANTIATE_TEST_SUITE_P(Screens, Touch_BattleStartTest,
                         ::testing::Values(StartCase{"Invasion", WorldScreen::Attack, WorldScreen::AttackStarted},
                                           StartCase{"ColonyDefence", WorldScreen::Defend,
                                                     WorldScreen::DefendStarted}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
