/*
 * Plays tweens, sequences, paths and delayed calls frame by frame and checks the values they
 * write, the order and time of their callbacks, and when their handles go dead. A test builds
 * tweens through the static Tweens functions, advances the engine with Run or Step, then compares
 * plain floats or Transforms with hand-computed values. The tween list, the clock and the log are
 * reached through static calls, so tests that compare ActiveCount or Log::Count with a fixed
 * number rely on starting from nothing. Locals captured by reference in setters and callbacks must
 * outlive the frames in which their tween still plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A power of two, so sums of frames are exact in float. That is what lets tests compare end values
// with EXPECT_EQ and match times such as "1.500000" as text. Durations passed to Run should be
// multiples of it, because Run rounds to whole frames.
constexpr float Dt = 0.125f;

class TweenTest : public testsupport::EngineTest {
  protected:
    // Runs whole frames of Dt real seconds.
    void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / Dt)), Dt); }
    Transform& MakeObject(const std::string& name = "o") { return GameObject::Create(name)->transform(); }
    // The tween reads and writes v through the two lambdas, so v must stay alive and in place
    // while the tween plays. It is given no target here; a test that wants to find it by object
    // adds SetTarget.
    std::shared_ptr<Tween> Value(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
};

// Compares per component, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion and its negative are the same rotation, hence the absolute value. Euler(0, 0, 360)
// may come out as minus the identity, with a dot product of -1, and still has to match.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(TweenTest, PlaysAfterItsDelayWithItsEaseAndIsKilledWhenDone) {
    Transform& t = MakeObject();
    std::vector<std::string> log;
    auto tween = Tweens::Move(t, {4, 0, 0}, 1.0f)
                     ->SetDelay(0.5f)
                     ->OnStart([&] { log.push_back("start " + std::to_string(Time::time())); })
                     ->OnComplete([&] { log.push_back("complete " + std::to_string(Time::time())); });
    // Three frames end at 0.375 s, inside the 0.5 s delay, so neither the position nor the log may
    // have changed.
    Run(0.375f);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_TRUE(log.empty());
    Run(0.625f);  // half way with the default out-quad ease: 0.75 of the way
    // The clock is at 1.0 s, of which 0.5 s was played: 1 - (1 - 0.5)^2 = 0.75, times 4 gives 3.
    EXPECT_NEAR(t.position().x, 3.0f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(t.position().x, 4.0f);
    // The start is logged at the frame where the delay runs out, and the end comes one duration
    // later: 0.5 + 1.0 = 1.5.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0.500000", "complete 1.500000"}));
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// A tween with nothing to call each frame takes a shorter step through its one loop: it shows the same
// values on the same frames as one that is called (which takes the full step), through its delay,
// uneven frames and a pause, and ends on the same frame.
TEST_F(TweenTest, ATweenWithNothingToCallEachFrameStepsAsOneThatIsCalled) {
    // Two tweens with the same settings run side by side; they differ in that the second has an
    // OnUpdate callback.
    float plain = 0.0f, called = 0.0f;
    std::vector<float> completedAt;
    auto a = Value(plain, 10.0f, 1.0f)->SetEase(Ease::InOutSine)->SetDelay(0.2f)->OnComplete([&] {
        completedAt.push_back(Time::time());
    });
    int updates = 0;
    auto b = Value(called, 10.0f, 1.0f)
                 ->SetEase(Ease::InOutSine)
                 ->SetDelay(0.2f)
                 ->OnUpdate([&] { ++updates; })
                 ->OnComplete([&] { completedAt.push_back(Time::time()); });
    // The running sum is 0.18 after two frames, still within the 0.2 s delay, and the third frame
    // crosses it part way. After nine frames it is 1.185, just short of the end at 1.2, so the
    // last frame overshoots and must clamp to 10.
    const float frames[] = {0.05f, 0.13f, 0.3f, 0.01f, 0.2f, 0.125f, 0.0f, 0.07f, 0.3f, 0.5f};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        if (i == 6) {
            a->Pause();
            b->Pause();
        }
        if (i == 7) {
            a->Play();
            b->Play();
        }
        Step(1, frames[i]);
        // Exact equality on purpose: the two ways of stepping have to agree to the last bit on
        // each frame, not merely come close.
        EXPECT_EQ(plain, called);
        EXPECT_EQ(a->IsActive(), b->IsActive());
    }
    // Seven of the ten frames play past the delay, so a count above five shows that the second
    // tween really was called along the way.
    EXPECT_GT(updates, 5);
    EXPECT_EQ(plain, 10.0f);
    ASSERT_EQ(completedAt.size(), 2u);
    EXPECT_EQ(completedAt[0], completedAt[1]);
}

// One row of the loop table, for a tween from 0 to 1 that takes one second per pass. The test
// looks at the value twice, once at probeAt and once at 10 s, and then at the callback counts.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    // Has to be a multiple of Dt, or Run would round it to another moment.
    float probeAt;  // seconds
    float probeValue;
    float endValue;  // after 10 s
    // Counts the ends of passes, the last one included, so an endless loop of one-second passes
    // gives 10 in 10 s.
    int stepCompletes;
    // Stays 0 for endless loops, which have no last pass.
    int completes;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTable, LoopsCountAndEndWhereTheyShould) {
    const auto& c = GetParam();
    float v = 0.0f;
    int steps = 0, completes = 0;
    // The returned handle is dropped at once; the tween plays on regardless, so the engine's list
    // keeps it alive.
    Value(v, 1.0f, 1.0f)
        ->SetEase(c.ease)
        ->SetLoops(c.loops, c.type)
        ->OnStepComplete([&] { ++steps; })
        ->OnComplete([&] { ++completes; });
    Run(c.probeAt);
    EXPECT_NEAR(v, c.probeValue, 1e-5f);
    Run(10.0f - c.probeAt);
    EXPECT_NEAR(v, c.endValue, 1e-5f);
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.completes);
}

// YoyoOdd at 2.25 s is on its third pass, going forward again, so it shows 0.25 and ends at 1.
// Incremental starts each pass where the last one ended: 2.5 at 2.5 s, and 3 at the end. YoyoEased
// tells two readings apart: mirroring time gives 0.75, while easing the way back afresh would give
// 1 - 0.75 = 0.25. The lambda turns row names into test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTable,
    ::testing::Values(LoopCase{"Restart", 2, LoopType::Restart, Ease::Linear, 1.25f, 0.25f, 1.0f, 2, 1},
                      LoopCase{"Yoyo", 2, LoopType::Yoyo, Ease::Linear, 1.25f, 0.75f, 0.0f, 2, 1},
                      LoopCase{"YoyoOdd", 3, LoopType::Yoyo, Ease::Linear, 2.25f, 0.25f, 1.0f, 3, 1},
                      // The way back mirrors the curve in time: out-quad at 1 - 0.5.
                      LoopCase{"YoyoEased", 2, LoopType::Yoyo, Ease::OutQuad, 1.5f, 0.75f, 0.0f, 2, 1},
                      LoopCase{"Incremental", 3, LoopType::Incremental, Ease::Linear, 2.5f, 2.5f, 3.0f, 3, 1},
                      LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, Ease::Linear, 5.5f, 0.5f, 0.0f, 10, 0},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, Ease::Linear, 3.25f, 0.25f, 1.0f, 10,
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, RealTimeTweensAndCallsGoOnWhileTheGameIsFrozen) {
    float game = 0.0f, real = 0.0f;
    std::vector<std::string> fired;
    Value(game, 1.0f, 1.0f)->SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on real time; the trailing true of the second DelayedCall
    // below does the same for a call.
    Value(real, 1.0f, 1.0f)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::DelayedCall(0.5f, [&] { fired.push_back("game"); });
    Tweens::DelayedCall(
        0.5f, [&] { fired.push_back("real"); }, true);
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 the frames still carry real seconds, so the real-time pair advances
    // by 0.5 s and the game-time pair by nothing.
    Run(0.5f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-6f);
    EXPECT_EQ(fired, std::vector<std::string>{"real"});
    Time::SetTimeScale(0.5f);
    // One real second at half speed is 0.5 s of game time: the game tween gets half way and the
    // game call just reaches its 0.5 s. The real tween has now had 1.5 s and rests at its end.
    Run(1.0f);
    EXPECT_NEAR(game, 0.5f, 1e-6f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"real", "game"}));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedDiesQuietly) {
    GameObject* go = GameObject::Create("doomed");
    Transform& keep = MakeObject("kept");
    int updates = 0, completes = 0, delayed = 0, sequenced = 0;
    auto move = Tweens::Move(go->transform(), {1, 0, 0}, 1.0f)->OnUpdate([&] { ++updates; })->OnComplete([&] {
        ++completes;
    });
    auto paused = Tweens::Scale(go->transform(), 2.0f, 1.0f)->OnComplete([&] { ++completes; });
    // A paused tween is not being played, yet it has to go with its target as well.
    paused->Pause();
    Tweens::DelayedCall(
        0.5f, [&] { ++delayed; }, false, go);
    // The first part moves an object that survives; the second turns the doomed one. When the
    // object is destroyed at 0.25 s the first part is still running, so this shows that one dead
    // target anywhere ends the whole sequence.
    auto seq = Tweens::CreateSequence()
                   ->Append(Tweens::Move(keep, {1, 0, 0}, 0.5f))
                   ->Append(Tweens::LocalRotate(go->transform(), {0, 0, 90}, 0.5f))
                   ->AppendCallback([&] { ++sequenced; });
    Run(0.25f);
    // Two frames of 0.125 s. The count must still be 2 at the end, which shows that no update ran
    // after Destroy.
    EXPECT_EQ(updates, 2);
    // Asked to be destroyed: nothing touches it any more, even before it is gone at the frame's end.
    Destroy(go);
    Run(0.125f);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(paused->IsActive());
    EXPECT_FALSE(seq->IsActive());
    Run(2.0f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(sequenced, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // Controls on the dead handles do nothing.
    move->Restart();
    move->Complete();
    seq->PlayBackwards();
    EXPECT_FALSE(move->IsPlaying());
    // The move on the surviving object belonged to the sequence and ended with it, so nothing is
    // left to kill.
    EXPECT_EQ(Tweens::Kill(keep), 0);
}

// However a tween ends, what its callbacks hold is let go by the end of that frame, while the tweens
// around it in the list play on: a dead delayed call that kept its closure would keep whatever it
// captured (a soldier's bar, a clip) alive with it.
struct EndCase {
    const char* name;
    // The test runs 1.375 s in all, so a delay of 5 s does not elapse, while 0.3 s elapses in the
    // one frame run after end.
    float delay;  // of the delayed call holding the token
    std::function<void(std::shared_ptr<Tween>&, GameObject& owner)> end;  // what ends it, after 0.25 s
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenEndTable : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTable, WhatAnEndedTweenHoldsIsLetGoThatFrame) {
    GameObject* owner = GameObject::Create("owner");
    float other = 0.0f;
    auto before = Value(other, 1.0f, 4.0f);  // plays on, before and after it in the list
    // The token stands for whatever a closure captures; the weak pointer watches it without
    // keeping it alive.
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> held = token;
    int calls = 0;
    auto call = Tweens::DelayedCall(
        GetParam().delay, [token, &calls] { calls += *token; }, false, owner);
    // From here the copy inside the closure is the sole owner, so the weak pointer expires exactly
    // when the closure is destroyed.
    token.reset();
    float later = 0.0f;
    auto after = Value(later, 1.0f, 4.0f);
    Run(0.25f);
    ASSERT_FALSE(held.expired()) << "the waiting call keeps its closure";
    GetParam().end(call, *owner);
    Run(Dt);
    // The handle in call still keeps the tween object itself alive at this point, so expiry proves
    // that the closure was released on its own and not merely along with the tween.
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(call->IsActive());
    Run(1.0f);
    // The token holds 7, so 7 means the call ran exactly once and 0 means it did not run.
    EXPECT_EQ(calls, GetParam().delay < 0.5f ? 7 : 0);
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    // The neighbours began together and have the same length. Equal values show that neither
    // missed a step, nor got an extra one, when the entry between them went away.
    EXPECT_NEAR(other, later, 1e-6f);
    EXPECT_GT(other, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    , TweenEndTable,
    ::testing::Values(EndCase{"KilledByItsHandle", 5.0f, [](auto& t, GameObject&) { t->Kill(); }},
                      EndCase{"KilledByItsOwner", 5.0f,
                              [](auto&, GameObject& o) { Tweens::Kill(Ref<Object>(&o)); }},
                      EndCase{"OwnerDestroyed", 5.0f, [](auto&, GameObject& o) { Destroy(&o); }},
                      EndCase{"CalledAtTheEndOfItsWait", 0.3f, [](auto&, GameObject&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillPauseAndPlayByTarget) {
    Transform& a = MakeObject("a");
    Transform& b = MakeObject("b");
    int completes = 0;
    float free = 0.0f;
    auto ta = Tweens::Move(a, {1, 0, 0}, 1.0f)->OnComplete([&] { ++completes; });
    auto ta2 = Tweens::Scale(a, 3.0f, 1.0f)->SetLoops(-1);
    auto tb = Tweens::Move(b, {0, 2, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++completes; });
    // A tween made from a getter and a setter has no object of its own; SetTarget lets the calls
    // by target below find it.
    auto tf = Value(free, 1.0f, 1.0f)->SetTarget(b)->SetEase(Ease::Linear);
    Run(0.25f);
    // The result is the number of tweens hit: the move and the endless scale. Without the
    // completion flag their OnComplete stays silent.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_FALSE(ta2->IsActive());
    EXPECT_EQ(completes, 0);

    EXPECT_EQ(Tweens::Pause(b), 2);
    Run(0.5f);
    // 0.25 s at 2 units per second gives 0.5, unchanged by the half second spent paused.
    EXPECT_NEAR(b.position().y, 0.5f, 1e-6f);
    EXPECT_EQ(Tweens::Play(b), 2);
    Run(0.25f);
    EXPECT_NEAR(free, 0.5f, 1e-6f);

    // Killing with completion sends the tweens to their end and runs their completion.
    EXPECT_EQ(Tweens::Kill(b, true), 2);
    EXPECT_EQ(b.position().y, 2.0f);
    EXPECT_EQ(free, 1.0f);
    // This one comes from b's move. The tween on the free value also completed but has no
    // callback, and a's move was killed without completion.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, SequencePlacesTweensIntervalsAndCallbacksOnItsTimeline) {
    Transform& t = MakeObject();
    float y = 0.0f;
    std::vector<std::string> log;
    auto at = [&](const std::string& what) { log.push_back(what + " " + std::to_string(Time::time())); };
    auto seq = Tweens::CreateSequence();
    // Before the last call the timeline reads: move 0 to 1, y 0 to 0.5, callback at 1.5, second
    // move 2 to 3 after its delay, inserted callback at 0.75. PrependInterval then shifts all of
    // it by 0.5, so the callbacks land at 1.25 and 2.0 and the second move runs from 2.5 to 3.5.
    seq->Append(Tweens::MoveX(t, 1.0f, 1.0f)->SetEase(Ease::Linear))
        ->Join(Value(y, 1.0f, 0.5f)->SetEase(Ease::Linear))
        ->AppendInterval(0.5f)
        ->AppendCallback([&] { at("callback"); })
        // Starts where the first move ended, after its own delay.
        ->Append(Tweens::MoveX(t, 3.0f, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f))
        ->InsertCallback(0.75f, [&] { at("inserted"); })
        ->PrependInterval(0.5f);
    seq->OnComplete([&] { at("complete"); });
    EXPECT_FLOAT_EQ(seq->Duration(), 3.5f);

    Run(1.0f);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-6f);
    EXPECT_NEAR(y, 1.0f, 1e-6f);
    Run(1.25f);
    // At 2.25 s the second move is still in its delay, so the object must rest where the first one
    // left it.
    EXPECT_EQ(t.position().x, 1.0f);
    Run(0.75f);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-6f);
    Run(0.5f);
    EXPECT_EQ(t.position().x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted 1.250000", "callback 2.000000", "complete 3.500000"}));
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartOrPlayBack) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        float v = 0.0f;
        int first = 0, last = 0;
        auto seq = Tweens::CreateSequence()
                       ->AppendCallback([&] { ++first; })
                       ->Append(Value(v, 1.0f, 1.0f)->SetEase(Ease::Linear))
                       ->AppendCallback([&] { ++last; });
        seq->SetLoops(3, type);
        Run(1.25f);
        EXPECT_NEAR(v, type == LoopType::Restart ? 0.25f : 0.75f, 1e-6f);
        Run(0.5f);
        EXPECT_NEAR(v, type == LoopType::Restart ? 0.75f : 0.25f, 1e-6f);
        // Runs far past the 3 s the passes need. The sequence has to be over before this iteration
        // ends, because its callbacks refer to locals of the loop body.
        Run(5.0f);
        EXPECT_EQ(v, 1.0f);
        // Each pass runs each callback once; where a yoyo turns, the pass there and the pass back
        // meet at one moment and run its callback once.
        EXPECT_EQ(first, type == LoopType::Restart ? 3 : 2);
        // For the yoyo the end callback runs at 1 s and 3 s and the start callback at 0 s and 2 s,
        // two each. A restart passes both on each of its three passes.
        EXPECT_EQ(last, type == LoopType::Restart ? 3 : 2);
        EXPECT_FALSE(seq->IsActive());
    }
}

TEST_F(TweenTest, PausedReusableTweenPlaysForwardAndBackward) {
    Transform& t = MakeObject();
    int completes = 0;
    auto wiggle =
        Tweens::LocalRotate(t, {0, 0, 5}, 0.5f)->SetEase(Ease::Linear)->SetUpdate(true)->SetAutoKill(false);
    // The callback is stored in the tween it refers to. Capturing the shared pointer would make
    // the tween own itself and keep it from being freed.
    std::weak_ptr<Tween> weak = wiggle;
    wiggle->OnComplete([&completes, weak] {
        ++completes;
        if (auto w = weak.lock()) w->PlayBackwards();
    });
    // Paused before its first frame, so the second run below leaves the angle at 0.
    wiggle->Pause();
    Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_EQ(t.localEulerAngles().z, 0.0f);

    // Each round goes out in 0.5 s and back in 0.5 s, turned round by the completion callback. The
    // second round shows that the tween can be used again from rest.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        wiggle->PlayForward();
        Run(0.25f);
        EXPECT_NEAR(t.localEulerAngles().z, 2.5f, 1e-3f);
        Run(0.25f);
        EXPECT_NEAR(t.localEulerAngles().z, 5.0f, 1e-3f);
        // Still equal to the round in round two, so arriving back at the start does not count as a
        // completion.
        EXPECT_EQ(completes, round);
        EXPECT_TRUE(wiggle->IsPlaying());
        EXPECT_TRUE(wiggle->IsBackwards());
        Run(0.5f);
        EXPECT_NEAR(t.localEulerAngles().z, 0.0f, 1e-3f);
        // Back at its start the tween stops by itself but stays active, since SetAutoKill(false)
        // keeps it for the next round.
        EXPECT_FALSE(wiggle->IsPlaying());
        EXPECT_TRUE(wiggle->IsActive());
        Run(1.0f);
    }
}

TEST_F(TweenTest, RestartRewindAndCompleteWithoutCallbacksOnTheWayBack) {
    float v = 0.0f;
    int starts = 0, completes = 0;
    auto t = Value(v, 1.0f, 1.0f)
                 ->SetEase(Ease::Linear)
                 ->SetAutoKill(false)
                 ->SetDelay(0.25f)
                 ->OnStart([&] { ++starts; })
                 ->OnComplete([&] { ++completes; });
    Run(0.75f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    // Elapsed leaves out the delay: 0.75 s on the clock less 0.25 s of waiting.
    EXPECT_NEAR(t->Elapsed(), 0.5f, 1e-6f);
    // Rewind puts the value back at once, without waiting for a frame, and leaves the tween
    // stopped; the half second run below changes nothing.
    t->Rewind();
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(t->IsPlaying());
    Run(0.5f);
    EXPECT_EQ(v, 0.0f);
    // Passing false skips the delay, so 0.5 s of frames gives 0.5 and not 0.25.
    t->Restart(false);
    Run(0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-6f);
    // Complete also acts at once: the value jumps to its end and OnComplete runs before the call
    // returns.
    t->Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t->IsActive());
    t->Restart();  // with its delay again
    Run(0.25f);
    EXPECT_EQ(v, 0.0f);
    Run(0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    // Two restarts later OnStart has still run just once.
    EXPECT_EQ(starts, 1);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int aUpdates = 0, delayed = 0;
    // Declared before it is assigned because its own callback names it. The callback first runs
    // during a frame, by which time the assignment is done.
    std::shared_ptr<Tween> ta;
    ta = Value(a, 1.0f, 1.0f)->OnUpdate([&] {
        if (++aUpdates == 2) ta->Kill();
    });
    // This ends at 0.25 s and starts two more from inside its callback. The zero-delay call fires
    // once, and the tween on c ends 0.25 s later and calls KillAll from within the list's own
    // walk.
    Value(b, 1.0f, 0.25f)->OnComplete([&] {
        Value(c, 1.0f, 0.25f)->SetEase(Ease::Linear)->OnComplete([&] { Tweens::KillAll(); });
        Tweens::DelayedCall(0.0f, [&] { ++delayed; });
    });
    Run(1.0f);
    EXPECT_EQ(aUpdates, 2);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    ta.reset();
}

// The frame's walk goes over the list by index: tweens a callback starts in numbers (the list's room
// running out under the walk) wait for the next frame, and those after it are still stepped this one.
TEST_F(TweenTest, TweensStartedInNumbersByACallbackWaitForTheNextFrame) {
    float before = 0.0f, after = 0.0f;
    // Sized once up front: the tweens hold references to the elements, so the vector must not grow
    // afterwards.
    std::vector<float> started(2000, 0.0f);
    Value(before, 1.0f, 1.0f)->SetEase(Ease::Linear)->OnUpdate([&] {
        // The callback runs on each frame but may start the crowd once. On the first frame two
        // tweens are active and it goes on; on the second there are 2002 and it returns.
        if (started.front() != 0.0f || Tweens::ActiveCount() > 2) return;
        for (float& v : started) Value(v, 1.0f, 1.0f)->SetEase(Ease::Linear);
    });
    Value(after, 1.0f, 1.0f)->SetEase(Ease::Linear);
    Run(Dt);
    EXPECT_FLOAT_EQ(before, Dt);
    EXPECT_FLOAT_EQ(after, Dt);
    EXPECT_EQ(started.front(), 0.0f);
    EXPECT_EQ(started.back(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), started.size() + 2);
    Run(Dt);
    EXPECT_FLOAT_EQ(after, 2 * Dt);
    // One frame behind the two original tweens, which stand at 2 * Dt by now.
    EXPECT_FLOAT_EQ(started.front(), Dt);
    EXPECT_FLOAT_EQ(started.back(), Dt);
}

TEST_F(TweenTest, RotationsTurnTheShortWayOrBeyondAWholeTurn) {
    Transform& beyond = MakeObject();
    Tweens::LocalRotate(beyond, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    Transform& fast = MakeObject();
    // Set before the tween is made so that it starts from 350. The short way to 10 is 20 degrees
    // forward, which puts the half-way point at 0; the long way would be at 180.
    fast.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(fast, {0, 0, 10}, 1.0f)->SetEase(Ease::Linear);
    Transform& axis = MakeObject();
    axis.SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotate(axis, {0, 0, -30}, 1.0f, RotateMode::LocalAxisAdd)->SetEase(Ease::Linear);
    Transform& loop = MakeObject();
    Tweens::LocalRotate(loop, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart);

    // 720 degrees in one second is 90 after one frame. This early look matters, since at 0.5 s the
    // angle is 360, which cannot be told from not having turned at all.
    Run(0.125f);
    ExpectSameRotation(beyond.localRotation(), Quaternion::Euler(0, 0, 90));
    Run(0.375f);
    ExpectSameRotation(beyond.localRotation(), Quaternion::Euler(0, 0, 360));
    ExpectSameRotation(fast.localRotation(), Quaternion::Euler(0, 0, 0));  // through 0, not back round
    ExpectSameRotation(axis.localRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, -15));
    Run(1.75f);
    // 2.25 s in all is a quarter of the way into the third pass: 0.25 * 360 = 90.
    ExpectSameRotation(loop.localRotation(), Quaternion::Euler(0, 0, 90));
}

TEST_F(TweenTest, RelativeAndSingleAxisMoves) {
    Transform& t = MakeObject();
    t.SetPosition({2, 5, 0});
    // Relative makes {1, 0, 0} an offset from {2, 5, 0}, so the end is {3, 5, 0} and y keeps its
    // 5.
    Tweens::Move(t, {1, 0, 0}, 1.0f)->SetRelative()->SetEase(Ease::Linear);
    Transform& u = MakeObject();
    // Two tweens drive one object at the same time. Both arrive because each writes its own axis
    // and leaves the other as it finds it.
    Tweens::MoveY(u, 4.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::MoveX(u, 2.0f, 1.0f)->SetEase(Ease::Linear);
    Run(0.5f);
    ExpectNear(t.position(), {2.5f, 5, 0});
    ExpectNear(u.position(), {1, 2, 0});
    Run(0.5f);
    ExpectNear(t.position(), {3, 5, 0});
    ExpectNear(u.position(), {2, 4, 0});
}

TEST_F(TweenTest, ColourAlphaAndAnchorTweensTouchOnlyTheirPart) {
    Transform& owner = MakeObject();
    Color tint{1, 0, 0, 1};
    Vector2 anchor{10, 20};
    auto getTint = [&] { return tint; };
    auto setTint = [&](Color c) { tint = c; };
    Tweens::Fade(getTint, setTint, 0.0f, 1.0f, owner)->SetEase(Ease::Linear);
    Tweens::AnchorPosX([&] { return anchor; }, [&](Vector2 v) { anchor = v; }, owner, 30.0f, 1.0f)
        ->SetEase(Ease::Linear);
    Run(0.5f);
    tint.g = 1.0f;  // changed by someone else meanwhile
    anchor.y = 5.0f;
    Run(0.25f);
    // Alpha has gone three quarters of the way from 1 to 0. Green keeps the value set from
    // outside, which would be lost if the tween wrote back a colour remembered from its start.
    EXPECT_EQ(tint, (Color{1, 1, 0, 0.25f}));
    // 10 + 0.75 * 20 = 25 on x, with y as it was changed meanwhile.
    EXPECT_EQ(anchor, (Vector2{25, 5}));
    // Both have the owner as their target.
    EXPECT_EQ(Tweens::Kill(owner), 2);

    Color c{0, 0, 0, 0};
    Tweens::ColorTo([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 1}, 1.0f)
        ->SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(c, (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(TweenTest, PathsFollowTheirCurveAtConstantSpeed) {
    // A symmetric Bézier arch: half way along its length is its top.
    Transform& arch = MakeObject();
    // The object's position is the curve's start, and the three points are two controls and the
    // end. At the middle y is 3/8 + 3/8 = 0.75.
    Tweens::Path(arch, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, 1.0f, PathType::CubicBezier)->SetEase(Ease::Linear);
    // An L of length 4: half way is one unit up the second leg.
    Transform& ell = MakeObject();
    // The legs are 1 and 3 long, so half of 4 is the first leg plus one unit. Giving each leg
    // equal time would stand at the corner {1, 0, 0} instead.
    Tweens::LocalPath(ell, {{1, 0, 0}, {1, 3, 0}}, 1.0f, PathType::Linear)->SetEase(Ease::Linear);
    Run(0.5f);
    ExpectNear(arch.position(), {0.5f, 0.75f, 0}, 2e-3f);
    ExpectNear(ell.localPosition(), {1, 1, 0}, 1e-4f);
    Run(0.5f);
    ExpectNear(arch.position(), {1, 0, 0});
    ExpectNear(ell.localPosition(), {1, 3, 0});

    // A Catmull-Rom curve passes through every way-point.
    TweenPath curve(PathType::CatmullRom, {0, 0, 0}, {{1, 0, 0}, {2, 1, 0}, {3, 0, 0}});
    for (Vector3 w : {Vector3{1, 0, 0}, Vector3{2, 1, 0}}) {
        float best = 1e9f;
        // 2001 samples on a curve about 4 long lie roughly 0.002 apart, so the nearest one falls
        // well within the 5e-3 allowed if the curve truly meets the point.
        for (int i = 0; i <= 2000; ++i)
            best = std::min(best, Vector3::Distance(curve.Evaluate(i / 2000.0f), w));
        EXPECT_LT(best, 5e-3f);
    }
}

TEST_F(TweenTest, RefusedInputGivesAnInertTweenAndALogLine) {
    // The errors below are expected, so they are kept off the console; the last line of the test
    // turns the echo on again.
    Log::SetEchoToStderr(false);
    Transform& t = MakeObject();
    // A cubic segment takes three points, two controls and an end, and two are given here. The
    // chained SetEase shows that a refused call still returns a usable object and not null.
    auto bad = Tweens::Path(t, {{0, 1, 0}, {1, 1, 0}}, 1.0f, PathType::CubicBezier)->SetEase(Ease::Linear);
    auto none = Tweens::To(
        std::function<float()>{}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(bad->IsActive());
    EXPECT_FALSE(none->IsActive());
    EXPECT_EQ(Log::Count(LogType::Error), 2);
    Run(1.0f);
    // The refused path must leave its object where it was.
    EXPECT_EQ(t.position(), Vector3{});

    // A setter that throws is logged and its tween dropped.
    auto throwing = Tweens::To([] { return 0.0f; }, [](float) { throw Exception("bad setter"); }, 1.0f, 1.0f);
    // One frame is enough to call the setter. The exception has to be caught inside the step, or
    // it would come out of Run and fail the test.
    Run(0.125f);
    EXPECT_FALSE(throwing->IsActive());
    EXPECT_EQ(Log::Count(LogType::Exception), 1);
    Log::SetEchoToStderr(true);
}

}  // namespace
