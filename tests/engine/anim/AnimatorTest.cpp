/*
 * Tests the animator by stepping the engine frame by frame and checking the state, the clip
 * events, the sprite frames and the child poses that result. The fixture puts an animator and a
 * message receiver on one object; clip events reach the receiver, which logs them with the engine
 * time, so a test can compare both order and moment. Tests of sprites, poses and conditions build
 * small controllers of their own in place of the soldier's. Expected values follow from the frame
 * length, the clip length and the speed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so sums such as 0.5 and 1.0 fall exactly on event
// times and clip ends.
constexpr float Dt = 0.125f;

// Logs the messages the clips send; can be told to act on one.
class Receiver : public Behaviour {
  public:
    bool OnMessage(const std::string& method, const std::string& argument) override {
        if (method != "Blow" && method != "Step") return false;
        // The entry is written before the callback runs, because the callback may destroy the
        // object that owns this log. std::to_string gives six decimals, hence "@0.125000" in the
        // expected texts.
        log.push_back(method + ":" + argument + "@" + std::to_string(Time::time()));
        if (onMessage) onMessage(method);
        return true;
    }
    std::vector<std::string> log;
    std::function<void(const std::string&)> onMessage;
};

AnimationClip Clip(float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimationClip c;
    c.length = length;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// The state added first, Idle, is the one the animator starts in. Idle, Attack, Run and Die can be
// entered from any state by the trigger of the same name; Attack also leaves for Idle when its
// clip ends, while Die has no exit of its own.
std::shared_ptr<AnimatorController> SoldierController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "soldier";
    c->AddState("Idle", Clip(1.0f, true));
    c->AddState("Attack", Clip(0.5f, false, {{0.25f, "Blow", "sword"}}));
    c->AddState("Run", Clip(1.0f, true, {{0.0f, "Step", "left"}, {0.5f, "Step", "right"}}));
    c->AddState("Die", Clip(1.0f, false));
    c->AddState("Cheer", Clip(1.0f, true));
    c->AddExitTransition("Attack", "Idle");
    for (const char* t : {"Idle", "Attack", "Run"}) c->AddAnyStateTrigger(t, t);
    c->AddAnyStateTrigger("Die", "Die");
    // Applies to the transition just added, the one to Die, so this line must directly follow it.
    c->anyStateTransitions.back().canTransitionToSelf = false;
    AnimatorTransition cheer;
    cheer.destination = "Cheer";
    cheer.conditions = {{AnimatorCondition::Mode::Equals, "mood", 2.0f},
                        {AnimatorCondition::Mode::If, "happy", 0.0f}};
    // Index 0 is Idle, so Cheer can be reached from Idle alone, and only with both conditions met.
    c->states[0].transitions.push_back(cheer);
    return c;
}

class AnimatorTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("soldier");
        receiver = go->AddComponent<Receiver>();
        animator = go->AddComponent<Animator>();
        animator->SetController(SoldierController());
    }
    // Rounds to a whole number of frames: 0.375 s at the default length is 3 steps.
    void Run(float seconds, float dt = Dt) { Step(static_cast<int>(std::lround(seconds / dt)), dt); }
    GameObject* go = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionTakesThem) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetEnabled(false);
    animator->SetTrigger("Attack");
    // A disabled animator takes no transition, so the trigger waits until it is enabled again.
    Run(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Attack"));

    animator->SetEnabled(true);
    Run(Dt);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_FALSE(animator->IsTriggerSet("Attack"));
    // Attack already played 0.125 s in the frame that took it, so these four frames carry it past
    // its 0.5 s length.
    Run(0.5f);  // the clip ends and leaves for Idle
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetTrigger("Run");
    animator->ResetTrigger("Run");
    Run(Dt);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A state that may not restart itself keeps playing.
    animator->SetTrigger("Die");
    Run(0.5f);
    animator->SetTrigger("Die");
    Run(Dt);
    EXPECT_EQ(animator->currentStateName(), "Die");
    // Four frames and one more make 0.625 s of a one-second clip. A restart by the second trigger
    // would have brought this back to 0.125. Since no transition took that trigger, it is still
    // set.
    EXPECT_NEAR(animator->normalizedTime(), 0.625f, 1e-5f);
    EXPECT_TRUE(animator->IsTriggerSet("Die"));

    // Conditions on parameters: all must hold.
    animator->ResetTrigger("Die");
    // Die's leftover trigger had to be cleared first: once the animator is in Idle, it would be
    // free to send it back to Die.
    animator->SetTrigger("Idle");
    animator->SetInteger("mood", 2);
    Run(Dt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("happy", true);
    Run(Dt);
    EXPECT_EQ(animator->currentStateName(), "Cheer");
}

// Each kind of condition reads its own kind of parameter; an unset one reads as false, 0 or 0.0.
TEST_F(AnimatorTest, ConditionsReadTheirKindOfParameter) {
    using Mode = AnimatorCondition::Mode;
    struct Case {
        const char* name;
        std::vector<AnimatorCondition> conditions;
        std::function<void(Animator&)> set;
        bool taken;
    };
    // Names numbered past the quick set of triggers.
    for (int i = 0; i < 70; ++i) animator->SetFloat("filler" + std::to_string(i), 0.0f);
    // Each set of conditions guards one transition from Idle to Hit. In the hidden-integer case
    // the integer 0 would pass "less than 1", but the float 2.0 is read instead and fails. A
    // threshold of 1.6 rounds to 2 and so equals a mood of 2, and an unset integer reads as 0, so
    // "not equal to 0" fails.
    const std::vector<Case> cases = {
        {"Greater reads the float", {{Mode::Greater, "speed", 0.5f}}, [](Animator& a) { a.SetFloat("speed", 0.6f); },
         true},
        {"Greater reads the integer when no float has the name", {{Mode::Greater, "speed", 0.5f}},
         [](Animator& a) { a.SetInteger("speed", 1); }, true},
        {"a float of the name hides the integer", {{Mode::Less, "speed", 1.0f}},
         [](Animator& a) {
             a.SetInteger("speed", 0);
             a.SetFloat("speed", 2.0f);
         },
         false},
        {"Equals rounds its threshold", {{Mode::Equals, "mood", 1.6f}}, [](Animator& a) { a.SetInteger("mood", 2); },
         true},
        {"NotEqual of an unset integer", {{Mode::NotEqual, "mood", 0.0f}}, [](Animator&) {}, false},
        {"IfNot of an unset bool", {{Mode::IfNot, "happy", 0.0f}}, [](Animator&) {}, true},
        {"a bool is not a trigger", {{Mode::Trigger, "happy", 0.0f}}, [](Animator& a) { a.SetBool("happy", true); },
         false},
        {"a trigger and a bool, both set", {{Mode::Trigger, "go", 0.0f}, {Mode::If, "happy", 0.0f}},
         [](Animator& a) {
             a.SetTrigger("go");
             a.SetBool("happy", true);
         },
         true},
        {"a trigger and a bool, one set", {{Mode::Trigger, "go", 0.0f}, {Mode::If, "happy", 0.0f}},
         [](Animator& a) { a.SetTrigger("go"); }, false},
        {"a trigger named after many others", {{Mode::Trigger, "late", 0.0f}},
         [](Animator& a) { a.SetTrigger("late"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", Clip(1.0f, true));
        controller->AddState("Hit", Clip(1.0f, true));
        AnimatorTransition t;
        t.destination = "Hit";
        t.conditions = c.conditions;
        controller->states[0].transitions.push_back(t);
        // A new object for each case, so parameters set by one case cannot affect the next.
        auto* a = GameObject::Create("case")->AddComponent<Animator>();
        a->SetController(controller);
        c.set(*a);
        Step();
        EXPECT_EQ(a->currentStateName(), c.taken ? "Hit" : "Idle");
        // The trigger the transition tested is consumed; the bool stays.
        if (c.taken && c.conditions.front().mode == Mode::Trigger) {
            // Only the first condition is looked at, so a case that mixes kinds must list its
            // trigger first for this check to run.
            EXPECT_FALSE(a->IsTriggerSet(c.conditions.front().parameter));
        }
    }
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAlsoWhenAFrameJumpsPastThem) {
    animator->SetTrigger("Run");
    Run(1.5f);  // taken in the first frame, which also plays its first 0.125 s
    // An event on a frame's end time belongs to that frame: "right" at 0.5 s is raised by the
    // frame ending there. "Left" at clip time 0 is raised by the first frame, and again at 1.0 s
    // when the loop begins its next pass.
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"Step:left@0.125000", "Step:right@0.500000",
                                                       "Step:left@1.000000", "Step:right@1.500000"}));
    // One frame that plays three seconds of the clip raises each of its six events once.
    receiver->log.clear();
    animator->SetSpeed(10.0f);
    Step(1, 0.3f);
    // At speed 10 a 0.3 s frame plays the clip from 1.5 to about 4.5 s: "left" at 2, 3 and 4,
    // "right" at 2.5, 3.5 and 4.5.
    EXPECT_EQ(receiver->log.size(), 6u);

    // A one-off clip jumped past in a single frame raises its event once, then leaves.
    receiver->log.clear();
    animator->SetTrigger("Attack");
    Step(1, 0.3f);
    // The engine clock stands at 1.5 + 0.3 + 0.3 = 2.1 s. The frame covers three clip seconds,
    // well past both the event at 0.25 s and the end at 0.5 s.
    EXPECT_EQ(receiver->log, std::vector<std::string>{"Blow:sword@2.100000"});
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Step(3, 0.3f);
    EXPECT_EQ(receiver->log.size(), 1u);
}

TEST_F(AnimatorTest, PlayJumpsToATimeAndSkipsTheEventsBeforeIt) {
    animator->Play("Run", 0.75f);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-6f);
    Run(0.375f);
    // Starting at 0.75, the clip wraps after 0.25 s and raises "left". The "right" event at 0.5 s
    // lies before the start and stays silent.
    EXPECT_EQ(receiver->log, std::vector<std::string>{"Step:left@0.250000"});
    Log::SetEchoToStderr(false);
    // An unknown state name leaves the current state playing and logs one warning.
    animator->Play("Nowhere");
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(Log::Count(LogType::Warning), 1);
    Log::SetEchoToStderr(true);
}

TEST_F(AnimatorTest, SpeedAndTheClocks) {
    animator->SetSpeed(2.0f);
    Run(0.25f);
    // 0.25 s at speed 2 plays half of the one-second clip. With the time scale at 0 nothing is
    // added, until the unscaled clock adds another half.
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
    Time::SetTimeScale(0.0f);
    Run(0.25f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-6f);
    animator->SetUnscaledTime(true);
    Run(0.25f);
    // Idle loops, but the value reads 1.0 at the end of a pass and does not wrap to 0.
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-6f);
}

// A looping second of four sprite frames.
AnimationClip FourFrameWalk() {
    AnimationClip walk = Clip(1.0f, true);
    // The four textures have equal pixels but are separate objects, so tests that compare pointers
    // can tell which frame was shown. At 4 frames a second each lasts 0.25 s.
    for (int i = 0; i < 4; ++i) walk.frames.push_back(Texture::FromPixels(1, 1, {0, 0, 0, 255}));
    walk.frameRate = 4.0f;
    return walk;
}

TEST_F(AnimatorTest, SpriteFramesGoToTheSinkAsTheyChange) {
    auto c = std::make_shared<AnimatorController>();
    const AnimationClip walk = FourFrameWalk();
    c->AddState("Walk", walk);
    std::vector<std::shared_ptr<Texture>> shown;
    animator->SetFrameSink([&](const std::shared_ptr<Texture>& t) { shown.push_back(t); });
    animator->SetController(c);
    Run(1.25f);
    // The first frame counts once, then come changes at 0.25, 0.5, 0.75, 1.0 and 1.25 s, the
    // fourth of them back to frame 0. The run has ten steps, so a sink called at each step would
    // collect more than six.
    ASSERT_EQ(shown.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i], walk.frames[i % 4]);
}

// A sink is kept in the pool's blocks: animators made where destroyed ones stood show their frames
// through their own sinks alone.
TEST_F(AnimatorTest, AnimatorsMadeInTheRoomOfDestroyedOnesShowThroughTheirOwnSinks) {
    auto c = std::make_shared<AnimatorController>();
    const AnimationClip walk = FourFrameWalk();
    c->AddState("Walk", walk);
    constexpr int kCount = 6;
    // One list for each animator of both generations: a call through a destroyed animator's sink
    // would lengthen one of the first six.
    std::vector<std::vector<std::shared_ptr<Texture>>> shown(2 * kCount);
    auto make = [&](int index) {
        auto* g = GameObject::Create("walker" + std::to_string(index));
        auto* a = g->AddComponent<Animator>();
        // The index is captured by value because the sink is called long after make has returned.
        a->SetFrameSink([&shown, index](const std::shared_ptr<Texture>& t) { shown[index].push_back(t); });
        a->SetController(c);
        return g;
    };
    std::vector<GameObject*> first;
    for (int i = 0; i < kCount; ++i) first.push_back(make(i));
    Run(0.25f);
    // The first group must be gone before the second is made, or its room would not be free for
    // reuse.
    for (GameObject* g : first) DestroyImmediate(g);
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(shown[i].size(), 2u) << i;
    for (int i = kCount; i < 2 * kCount; ++i) make(i);
    Run(0.5f);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(shown[i].size(), 2u) << "a destroyed animator's sink is called";
    for (int i = kCount; i < 2 * kCount; ++i) {
        // Half a second shows frames 0, 1 and 2: one at the start, then one at 0.25 and one at 0.5
        // s.
        ASSERT_EQ(shown[i].size(), 3u) << i;
        for (int f = 0; f < 3; ++f) EXPECT_EQ(shown[i][f], walk.frames[f]) << i;
    }
}

TEST_F(AnimatorTest, PosesMoveChildrenFromTheirRestAndTheControllerCanBeSwapped) {
    Transform& arm = GameObject::Create("arm", &go->transform())->transform();
    arm.SetLocalPosition({1, 0, 0});
    auto posed = std::make_shared<AnimatorController>();
    AnimationClip swing = Clip(1.0f, false);
    // The two keys give the child's name with an offset, a rotation in degrees and a scale, at 0
    // and at 1 s.
    swing.pose = {{0.0f, "arm", {}, {}, Vector3::one()}, {1.0f, "arm", {0, 2, 0}, {0, 0, 90}, {2, 2, 2}}};
    posed->AddState("Swing", swing);
    posed->AddState("Rest", Clip(1.0f, true));
    posed->AddAnyStateTrigger("Rest", "Rest");
    animator->SetInteger("mood", 7);
    animator->SetController(posed);
    EXPECT_EQ(animator->currentStateName(), "Swing");
    EXPECT_EQ(animator->GetInteger("mood"), 7);  // parameters outlive the swap

    Run(0.5f);
    // Halfway between the keys, an offset of 2 gives 1, a scale from 1 to 2 gives 1.5, and 90
    // degrees gives 45.
    EXPECT_NEAR(arm.localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(arm.localScale().x, 1.5f, 1e-5f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(arm.localRotation(), Quaternion::Euler(0, 0, 45))), 1.0f, 1e-5f);
    animator->SetTrigger("Rest");
    Run(Dt);
    // The Rest clip has no pose for the arm, so leaving Swing returns it to the place and scale it
    // had before.
    EXPECT_EQ(arm.localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(arm.localScale(), Vector3::one());

    animator->Play("Swing", 1.0f);
    Run(Dt);
    // Swing does not loop, so a frame played past its end holds the last key.
    EXPECT_NEAR(arm.localPosition().y, 2.0f, 1e-5f);
    animator->SetController(SoldierController());  // back to rest, in the new default state
    EXPECT_EQ(arm.localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AReceiverMayChangeTheStateOrDestroyTheObject) {
    animator->SetTrigger("Run");
    receiver->onMessage = [this](const std::string&) { animator->Play("Idle"); };
    animator->SetSpeed(10.0f);
    Step(1, 0.3f);  // would raise six events; the first sends the animator elsewhere
    // The state change made during the first event drops the others of that same frame.
    EXPECT_EQ(receiver->log.size(), 1u);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetTrigger("Run");
    // The callback captures the fixture, not the receiver, so it reads `go` from an object that
    // outlives the one it destroys.
    receiver->onMessage = [this](const std::string&) { DestroyImmediate(go); };
    Step(1, 0.3f);
    EXPECT_EQ(Engine::Get().objectCount(), 0u);
    // Nothing is expected of these frames except that the engine runs them with the object gone.
    Step(2, 0.3f);
}

}  // namespace
