/*
 * Checks the tween that carries a UI element between two rectangles, and two small animations that
 * build on or resemble it. A run puts the target under its starting rectangle, moves, scales and
 * fades it as switched on, and at the end hands it to toTransform and fires onTweenCompleted. The
 * fixture counts those completions, so a test can tell a finished run from a cancelled or empty
 * one. Frames are mostly 0.1 s, and a run is over within eleven of them.
 */
#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/AnimationLevelUp.h"
#include "game/ui/GemIconAnimation.h"
#include "game/ui/TweenUITransforms.h"
#include "support/GameTest.h"

namespace {

using engine::RectTransform;
using engine::UiFactory;
using game::TweenUITransforms;

class TweenUITransformsTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject& canvas = UiFactory::CreateCanvas("Canvas").gameObject();
        from = &UiFactory::CreateRect(canvas, "From");
        from->Place({0.5f, 0.5f}, {-300, -100}, {100, 100});
        to = &UiFactory::CreateRect(canvas, "To");
        to->Place({0.5f, 0.5f}, {200, 150}, {100, 100});
        engine::Image& banner = UiFactory::CreateImage(canvas, "Banner");
        target = &RectTransform::Of(banner.gameObject());
        target->Place({0.5f, 0.5f}, {0, 0}, {80, 40});
        // Half size, so that the scale of 1 expected after a run can only come from toTransform.
        target->transform().SetLocalScale({0.5f, 0.5f, 1});
        holder = engine::GameObject::Create("Tweener");
        tween = holder->AddComponent<TweenUITransforms>();
        tween->target = target;
        tween->fromTransform = from;
        tween->toTransform = to;
        tween->alphaFadeTargets = {target};
        tween->fromColor = {1, 1, 1, 0};
        // Captures the fixture itself, so each completion of any run raises the same counter.
        tween->onTweenCompleted.AddCallback(engine::Callback<>::Lambda([this] { ++completed; }));
        Step();
    }
    // Compares world positions, because the target changes parents during a run and its local
    // position changes meaning with them.
    void ExpectAt(const RectTransform& where) {
        engine::Vector3 a = target->transform().position(), b = where.transform().position();
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
    }
    RectTransform *from = nullptr, *to = nullptr, *target = nullptr;
    engine::GameObject* holder = nullptr;
    TweenUITransforms* tween = nullptr;
    int completed = 0;
};

TEST_F(TweenUITransformsTest, BothDirectionsPlayOverAFrozenGameAndEndUnderToTransform) {
    // Time scale 0 stops game time, so the run can end only if it counts real time.
    engine::Time::SetTimeScale(0);
    tween->tweenAlpha = true;
    tween->TweenFromTo();
    EXPECT_EQ(target->transform().parent(), &from->transform());
    ExpectAt(*from);
    Step(5, 0.1f);
    EXPECT_EQ(completed, 0);
    Step(6, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(target->transform().parent(), &to->transform());
    ExpectAt(*to);
    EXPECT_NEAR(target->transform().lossyScale().x, 1.0f, 1e-3f);  // toTransform's scale
    EXPECT_EQ(target->gameObject().GetComponent<engine::Image>()->color().a, 1.0f);

    tween->TweenToFrom();
    EXPECT_EQ(target->transform().parent(), &to->transform());  // it starts from toTransform
    Step(11, 0.1f);
    EXPECT_EQ(completed, 2);
    ExpectAt(*from);
    EXPECT_EQ(target->transform().parent(), &to->transform());  // and is handed to toTransform again
}

TEST_F(TweenUITransformsTest, ARunCancelsTheRunningOneAndARunOfNothingNeverCompletes) {
    tween->TweenFromTo();
    Step(5, 0.1f);
    // Half way through the first run. Had that run lived on, it would also finish within the next
    // 1.1 s and the count would be 2.
    tween->TweenToFrom();  // the first run's completion is dropped with its tweens
    Step(11, 0.1f);
    EXPECT_EQ(completed, 1);

    // With all three off there is no tween to carry the completion, so neither the callback nor
    // the handover to toTransform happens, even after 2 s.
    tween->tweenPosition = tween->tweenScale = tween->tweenAlpha = false;
    tween->TweenFromTo();
    Step(20, 0.1f);
    EXPECT_EQ(completed, 1);
    ExpectAt(*from);                                              // only put onto the start rectangle
    EXPECT_EQ(target->transform().parent(), &from->transform());  // and never handed on
}

TEST_F(TweenUITransformsTest, TheLevelUpBannerGoesWhenItsFlightEnds) {
    auto* levelUp = holder->AddComponent<game::AnimationLevelUp>();
    // Watches the object that holds both components, since the level-up animation destroys its own
    // object once the tween completes.
    engine::Ref<engine::GameObject> banner(holder);
    Step();
    EXPECT_EQ(levelUp->uiTween.get(), tween);
    Step(8, 0.1f);
    EXPECT_TRUE(banner);
    Step(4, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(banner);
}

TEST_F(TweenUITransformsTest, TheGemIconNudgesEveryFourSecondsOfRealTime) {
    engine::Time::SetTimeScale(0);
    auto* gem = target->gameObject().AddComponent<game::GemIconAnimation>();
    // 3.9 s, just short of the first nudge.
    Step(39, 0.1f);  // enabled before the tween was built: the first nudge comes after 4 s
    ASSERT_TRUE(gem->tweener);
    EXPECT_NEAR(target->transform().localEulerAngles().z, 0.0f, 1e-3f);
    Step(4, 0.1f);
    EXPECT_GT(target->transform().localEulerAngles().z, 0.5f);
    // 5.3 s since the start: the nudge is over and the icon upright until the next one.
    Step(10, 0.1f);
    EXPECT_NEAR(target->transform().localEulerAngles().z, 0.0f, 1e-3f);  // there and back
    target->gameObject().SetActive(false);
    // The tweener exists by now, so enabling restarts it without the four seconds of waiting seen
    // at first.
    target->gameObject().SetActive(true);  // enabled again: at once
    Step(3, 0.1f);
    EXPECT_GT(target->transform().localEulerAngles().z, 0.5f);
}

}  // namespace
