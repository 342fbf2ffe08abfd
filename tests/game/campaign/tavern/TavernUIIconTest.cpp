/*
 * Loads the camp scene and checks the tavern's sign, its glow and arrow, the bartender and the
 * ornaments by the door while the quest cycle, the wall and the wave change around them. Tests
 * open the camp through the shared fixture, move the cycle on with its helpers or write flags and
 * timer values directly, step frames and read the scene's objects. The cycle has an order to keep:
 * a quest is met, the mini game won and the reward claimed before the wait runs. The timer and the
 * quest flags outlive the camp scene, which two tests use by leaving for the map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "TavernSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "game/art/TavernPainter.h"
#include "game/battle/MainController.h"
#include "game/battle/Touch_Battle.h"
#include "game/campaign/tavern/TavernBartenderController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/challenge/conditions/CountedChallengeCondition.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/GemIconAnimation.h"

namespace tavern {
namespace {

using game::TavernController;
using game::TavernUIIcon;
using T = TavernController;

class TavernUIIconTest : public TavernSceneTest {};

// Walks one cycle from running quest to met quest, waiting chest and countdown, comparing the
// sign's sprites at each stage. Meeting the quest has to change the picture without a call from
// the test, while the later stages are refreshed by hand through UpdateTavernIcon.
TEST_F(TavernUIIconTest, TheSignShowsWhereTheCycleStands) {
    OpenCamp();
    TavernUIIcon& sign = Sign();
    ASSERT_TRUE(sign.isInitialized);
    EXPECT_EQ(sign.iconCanvas->renderMode(), engine::Canvas::RenderMode::WorldSpace);
    EXPECT_EQ(sign.icon->sprite(), sign.missionIconSprite) << "a quest runs";
    EXPECT_TRUE(sign.iconProgressFillBackground->gameObject().activeSelf());

    MeetQuest();
    EXPECT_EQ(sign.icon->sprite(), sign.archerIconSprite) << "the completion refreshes the sign";

    WinMiniGame();
    sign.UpdateTavernIcon();
    EXPECT_EQ(sign.icon->sprite(), sign.chestIconSprite);
    EXPECT_FALSE(sign.iconProgressFillBackground->gameObject().activeSelf());
    EXPECT_TRUE(sign.iconAnimator->enabled());

    Tavern().ClaimReward();
    // A quarter of the full wait is left, so the ring must read 0.25. A ring that showed the
    // elapsed share would read 0.75 and fail here.
    Tavern().tavernTimer->SetCurrentValue(TavernController::dailyTimerLength / 4);
    sign.UpdateTavernIcon();
    EXPECT_EQ(sign.icon->sprite(), sign.timerIconSprite);
    EXPECT_EQ(sign.iconProgressFill->sprite(), sign.timerProgressFill);
    EXPECT_FLOAT_EQ(sign.iconProgressFill->fillAmount(), 0.25f) << "the share of the wait still to run";
    EXPECT_FALSE(sign.iconAnimator->enabled());
}

// Ends the wait while the camp is not loaded and expects the next quest to be handed out, marked
// as new, once the camp opens again.
TEST_F(TavernUIIconTest, AQuestHandedOutAfterAWaitThatEndedOnTheMapIsNewAndGlows) {
    OpenCamp();
    ASSERT_TRUE(OpenWindow());
    Window()->CloseButton();
    Step();
    MeetQuest();
    WinMiniGame();
    Tavern().ClaimReward();
    // The flag has to be down at this point, otherwise the 1 read at the end could be left over
    // from the first quest.
    ASSERT_EQ(T::hasNewMission(), 0);
    // Keeps its own handle on the timer, because the controller it is read from belongs to the
    // camp and the timer is still needed on the map.
    const auto timer = Tavern().tavernTimer;
    // The player goes to the map and the wait ends there.
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
    // A tenth of a second is left and three frames of 0.1 follow, which carries the countdown past
    // its end with frames to spare.
    timer->SetCurrentValue(0.1f);
    Step(3, 0.1f);
    ASSERT_TRUE(timer->finished());
    OpenCamp();
    Step(2);
    EXPECT_TRUE(Tavern().CheckChallengeRunning()) << "the next quest was handed out";
    EXPECT_EQ(T::hasNewMission(), 1);
    EXPECT_TRUE(Sign().glowImage->enabled());
}

TEST_F(TavernUIIconTest, ARunningQuestsRingNeverLooksEmptyAndIgnoresABrokenProgress) {
    OpenCamp();
    // The wall quest, whatever was rolled first.
    T::currentChallenge(6);
    // The quest object is rebuilt from the stored number, so the number has to be written before
    // this call.
    Tavern().TryRestoreChallenge();
    TavernUIIcon& sign = Sign();
    Step();
    // Nothing has been counted yet, so the plain share would be zero. The ring is held at its
    // minimum fill instead, which keeps it visible.
    EXPECT_FLOAT_EQ(sign.iconProgressFill->fillAmount(), TavernUIIcon::kMinimumFill);
    auto counted = std::dynamic_pointer_cast<game::CountedChallengeCondition>(Tavern().challengeSelected);
    ASSERT_TRUE(counted);
    // 0.4 is a marker the refresh would overwrite with any share it accepted. Finding it unchanged
    // after the next step shows that the broken share was dropped and the last good fill kept.
    sign.iconProgressFill->SetFillAmount(0.4f);
    counted->valueNeeded = 0;  // a division by zero
    Step();
    EXPECT_FLOAT_EQ(sign.iconProgressFill->fillAmount(), 0.4f);
}

// Takes the glow's conditions one after another: something unseen, no wave running, and the window
// closed. TryIconGlow is called after each change so that the sign decides anew.
TEST_F(TavernUIIconTest, TheGlowWaitsForSomethingNewBetweenWavesWithTheWindowClosed) {
    OpenCamp();
    TavernUIIcon& sign = Sign();
    auto retriever = game::ZandoltInjector::the().InjectInstance<game::ZandoltEngineTimeRetriever>();
    ASSERT_EQ(retriever->status(), game::AbstractZandoltEngineComponent::ComponentStatus::INITIALIZED);
    sign.TryIconGlow();
    EXPECT_TRUE(sign.glowImage->enabled()) << "the window was never opened";
    // The arrow over the sign shows with the glow and bobs, on real time.
    ASSERT_TRUE(sign.pointer && sign.pointer->activeSelf());
    const float y = sign.pointer->transform().position().y;
    float lowest = y;
    // Ten frames of 0.05 cover half a second of the bob. Only the lowest sampled height counts,
    // and the tolerance of 0.02 allows for the turning point falling between two frames.
    for (int i = 0; i < 10; ++i) {
        Step(1, 0.05f);
        lowest = std::min(lowest, sign.pointer->transform().position().y);
    }
    EXPECT_NEAR(y - lowest, 0.2f, 0.02f);

    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    sign.TryIconGlow();
    EXPECT_FALSE(sign.glowImage->enabled()) << "not during a wave";
    EXPECT_FALSE(sign.pointer->activeSelf());
    // Put back before the window opens, so that the dark glow checked next comes from the open
    // window and not from the wave.
    game::MainController::worldScreen = game::WorldScreen::Upgrade;

    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(T::firstTime(), 1);
    // Raised after the window opened, because opening clears it. The sign now has a reason to
    // glow, and the open window alone holds it back.
    T::hasNewMission(1);
    sign.TryIconGlow();
    EXPECT_FALSE(sign.glowImage->enabled()) << "not while the window is open";
    // The test does not lower the flag itself. If the glow stays dark after the close, the quest
    // raised under the open window was counted as seen.
    Window()->CloseButton();
    Step();
    sign.TryIconGlow();
    EXPECT_FALSE(sign.glowImage->enabled()) << "the closed window has seen the quest";
}

// Opens the window twice, first with the flag down and then with it up, and expects it down both
// times. The first round shows that opening does not raise the flag by itself.
TEST_F(TavernUIIconTest, TappingTheSignClearsAnUnseenQuestOnly) {
    OpenCamp();
    T::firstTime(1);
    T::hasNewMission(0);
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(T::hasNewMission(), 0);
    Window()->CloseButton();
    Step();
    T::hasNewMission(1);
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(T::hasNewMission(), 0);
}

TEST_F(TavernUIIconTest, TheSignGoesWhileAHomeWaveRuns) {
    OpenCamp();
    ASSERT_TRUE(Sign().tavernIcon->activeSelf());
    Play(1.1f);  // the next-wave button waits out the scene's first second
    // No frame is stepped between the press and the checks, so the screen change and the hiding of
    // the sign both have to happen within the press.
    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(game::MainController::worldScreen, game::WorldScreen::UpgradeStarted);
    EXPECT_FALSE(Sign().tavernIcon->activeSelf());
}

// A quest handed out moves the camp's camera to the tavern (its edge, x 56) through the camp's own
// touch control, which keeps it inside its limits: the whole sign is then on the screen at every
// place the wall gives it.
TEST_F(TavernUIIconTest, TheMoveToTheTavernShowsTheWholeSign) {
    OpenCamp();
    engine::GameObject* camera = engine::GameObject::FindWithTag(TavernUIIcon::CAMERA_DEFENCE_TAG);
    ASSERT_NE(camera, nullptr);
    engine::Camera* view = camera->GetComponent<engine::Camera>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Tavern().moveToIcon()) << "the first quest asks for the move";
    // Being more than five units short of the edge makes the first pass a real move. Without this
    // the position check could pass on a camera that had not moved at all.
    ASSERT_LT(camera->transform().position().x, game::Touch_Battle::kEdgeX - 5.0f) << "the camp opens short of the tavern";
    // Nothing moves the camera back between passes, so the later walls check that it stays at the
    // edge and that the sign still fits in its new place.
    for (int wall : {11, 39, 79}) {
        Purchase(wall);
        // The sign's place depends on the wall, so it is set again after the purchase and before
        // the camera is sent there.
        Sign().SetBartender();
        Sign().TryMoveToIcon();
        Real(1.5f);
        EXPECT_NEAR(camera->transform().position().x, game::Touch_Battle::kEdgeX, 0.05f) << wall;
        engine::ScreenQuad quad{};
        ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(*Sign().tavernIcon), quad));
        // The bounds enclose the projected corners in pixels, so comparing their sides with zero
        // and the view's size covers the whole sign and not just its centre.
        const engine::Rect on = quad.Bounds();
        EXPECT_GE(on.x, 0.0f) << "wall " << wall << ", camera at " << camera->transform().position().x;
        EXPECT_GE(on.y, 0.0f) << wall;
        EXPECT_LE(on.x + on.width, static_cast<float>(view->pixelWidth())) << wall;
        EXPECT_LE(on.y + on.height, static_cast<float>(view->pixelHeight())) << wall;
    }
}

TEST_F(TavernUIIconTest, TheBartenderAndTheSignMoveWithTheWall) {
    // Local positions expected for one wall level. The three levels used give three different
    // places, so a placement that ignored the wall would fail.
    struct Case {
        int wall;
        engine::Vector3 bartender, sign;
    };
    OpenCamp();
    for (Case c : {Case{11, {-1.5f, 0.6f, 3}, {-0.6f, 1, 4}}, Case{39, {-1, 0.6f, 2.8f}, {-0.5f, 1, 4.7f}},
                   Case{79, {-2.6f, 0.6f, 3.6f}, {-1.35f, 1.2f, 4.7f}}}) {
        Purchase(c.wall);
        Sign().SetBartender();
        const engine::Vector3 b = Sign().bartender->transform().localPosition();
        const engine::Vector3 s = Sign().iconCanvas->transform().localPosition();
        EXPECT_NEAR(b.x, c.bartender.x, 1e-5f) << c.wall;
        EXPECT_NEAR(b.z, c.bartender.z, 1e-5f) << c.wall;
        EXPECT_NEAR(s.x, c.sign.x, 1e-5f) << c.wall;
        EXPECT_NEAR(s.y, c.sign.y, 1e-5f) << c.wall;
        EXPECT_NEAR(s.z, c.sign.z, 1e-5f) << c.wall;
    }
}

// Counts handlers before, during and after the camp to show that its objects unsubscribe from a
// timer and a time service that live on without them.
TEST_F(TavernUIIconTest, TheSignLeavesTheProcesssSignalsWhenDestroyed) {
    OpenCamp();
    auto& tavern = Tavern();
    const auto timer = tavern.tavernTimer;
    auto retriever = game::ZandoltInjector::the().InjectInstance<game::ZandoltEngineTimeRetriever>();
    // Taken with the camp open and the window closed, so this number already includes the
    // controller's and the sign's handlers.
    const int finish = timer->onFinish.Count();
    const int retrieved = retriever->onTimeRetrieved.Count();
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(timer->onFinish.Count(), finish + 1) << "the window listens while it exists";
    // Leaving the camp takes the sign, the window and the controller.
    engine::SceneManager::LoadScene("MapScene");
    Step();
    // The count falls from finish + 1 to finish - 2: the window's handler goes along with the
    // other two.
    EXPECT_EQ(timer->onFinish.Count(), finish - 2) << "the controller's and the sign's handlers went";
    EXPECT_EQ(retriever->onTimeRetrieved.Count(), retrieved - 1);
    EXPECT_FALSE(game::ZandoltInjector::the().HasInstance<TavernUIIcon>());
    // Runs the countdown out after the scene is gone. A handler left behind would be called here
    // on a destroyed object.
    timer->SetCurrentValue(0.1f);
    timer->Start();
    Step(2, 0.1f);  // the countdown ends with nobody left to hear it
}

TEST_F(TavernUIIconTest, TheLampByTheDoorBreathes) {
    OpenCamp();
    engine::Transform* lamp = Sign().transform().Find("LampGlow");
    ASSERT_NE(lamp, nullptr);
    auto* light = lamp->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(light, nullptr);
    // Start at the opposite ends, so the first sample replaces both. Eighty frames of 0.05 then
    // cover four seconds of the glow.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 80; ++i) {
        Step(1, 0.05f);
        low = std::min(low, light->color.a);
        high = std::max(high, light->color.a);
    }
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f);
}

TEST_F(TavernUIIconTest, TheCupByTheDoorTurnsOnGameTime) {
    OpenCamp();
    engine::Transform* cup = Sign().transform().Find("CupSign");
    ASSERT_NE(cup, nullptr);
    const float before = cup->eulerAngles().y;
    // Three frames of 0.1 make 0.3 seconds, and at 100 degrees a second the cup turns by 30.
    Step(3, 0.1f);
    EXPECT_NEAR(cup->eulerAngles().y - before, 30.0f, 1.0f) << "100 degrees a second";
}

// Follows the bartender from his default idle into the variation and back, checking his own flag,
// the animator's state and the pictures drawn.
TEST_F(TavernUIIconTest, TheBartenderTakesTurnsBetweenHisIdlesEachAnimated) {
    using B = game::TavernBartenderController;
    using game::art::BartenderIdle;
    OpenCamp();
    auto* bartender = Sign().bartender->GetComponent<B>();
    ASSERT_TRUE(bartender && bartender->anim);
    auto* picture = Sign().bartender->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // The pictures he shows over a stretch of real time, frozen game or not.
    auto framesOver = [&](float seconds) {
        std::set<const engine::Texture*> seen;
        // Adding one half rounds to the nearest frame count, since the division may land just
        // below a whole number: 2.0 seconds give 40 frames and 2.7 give 54.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
            Step(1, 0.05f);
            seen.insert(picture->sprite.get());
        }
        return seen;
    };
    // With the game's time stopped, any progress seen below has to come from real time.
    engine::Time::SetTimeScale(0.0f);
    const auto wiping = framesOver(2.0f);
    EXPECT_GE(wiping.size(), 6u) << "the default idle moves through its frames";
    // Textures are compared by address, so this holds only while the painter returns the same
    // object for the same frame.
    EXPECT_TRUE(wiping.count(game::art::TavernBartenderFrame(BartenderIdle::Default, 0).get()));
    EXPECT_EQ(bartender->anim->currentStateName(), B::IDLE_STATE);
    // Together with the 2.0 seconds above this makes 19.9, just short of the change. The next 0.2
    // carry him over the 20 second mark.
    Real(17.9f);
    EXPECT_TRUE(bartender->isDefault);
    Real(0.2f);
    EXPECT_FALSE(bartender->isDefault);
    EXPECT_FALSE(bartender->anim->GetBool(B::IS_DEFAULT));
    const auto drinking = framesOver(2.7f);
    EXPECT_EQ(bartender->anim->currentStateName(), B::IDLE_VARIATION_STATE);
    EXPECT_GE(drinking.size(), 6u) << "the variation moves through its frames";
    for (const engine::Texture* frame : drinking) EXPECT_FALSE(wiping.count(frame)) << "its own pictures";
    // 0.2, 2.7 and 0.4 seconds add up to about 3.2 since the variation came due, by which time the
    // default must be back.
    Real(0.4f);
    EXPECT_TRUE(bartender->isDefault);
    // The flag turns first and the animator follows, so it gets two frames before its state is
    // read.
    Step(2, 0.05f);
    EXPECT_EQ(bartender->anim->currentStateName(), B::IDLE_STATE);
}

}  // namespace
}  // namespace tavern
