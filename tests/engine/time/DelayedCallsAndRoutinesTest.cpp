/*
 * Drives delayed calls, coroutines and scene loads frame by frame and checks in which frame each
 * one comes due. A worker behaviour supplies small routines that append to its log when they
 * resume, so a test starts one, steps the engine by a fixed time and compares the log. The
 * table-driven part runs the same one-second wait on the game clock and on the real clock at
 * several time scales. The remaining tests cover what ends a pending call or routine early, and
 * how background loads are held and activated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class Worker : public Behaviour {
  public:
    // The frame number is read after the wait, so the log entry tells in which frame the routine
    // resumed.
    Routine WaitGame(float s) {
        co_await WaitForSeconds(s);
        log.push_back("game " + std::to_string(Time::frameCount()));
    }
    Routine WaitReal(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real " + std::to_string(Time::frameCount()));
    }
    // The part before the first co_await runs inside StartCoroutine; each NextFrame then puts the
    // rest off by one frame.
    Routine Frames() {
        log.push_back("first segment");
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine Until() {
        // The condition reads the member through this, so a test can release the routine from
        // outside by setting the flag.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitForEndOfFrame();
        log.push_back("end of frame");
    }
    Routine Failing() {
        // Waits a frame first, so the exception is thrown while the engine steps and not inside
        // the test's call to StartCoroutine.
        co_await NextFrame();
        throw Exception("routine failed");
    }
    Routine WaitOther(RoutineHandle h) {
        co_await WaitForRoutine(h);
        log.push_back("other done");
    }
    Routine WaitLoad() {
        co_await WaitForSceneLoad();
        log.push_back("scene loaded");
    }
    std::vector<std::string> log;
    bool flag = false;
};

class TimeTest : public testsupport::EngineTest {
  protected:
    Worker* MakeWorker() {
        auto* go = GameObject::Create("w");
        // Lets the worker outlive a change of scene, which the background load test needs to read
        // its log at the end.
        go->DontDestroyOnLoad();
        return go->AddComponent<Worker>();
    }
};

// One row of the clock table. A game clock wait of 1 s takes 1 / (0.1 · scale) frames, so 10 at
// scale 1 and 5 at scale 2; the real clock ignores the scale. A negative count means the wait must
// not end at all.
struct ClockCase {
    const char* name;
    float scale;
    bool realTime;
    int framesUntilDue;  // of 0.1 s each, for a 1 s wait
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class ClockTable : public TimeTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTable, InvokeScheduleAndRoutinesFollowTheirClock) {
    const auto& c = GetParam();
    Worker* w = MakeWorker();
    // Moves the frame counter to 1 before anything is started, which is where the 1 in the
    // expected log entry comes from.
    Step();
    Time::SetTimeScale(c.scale);
    std::vector<std::string> fired;
    // Invoke follows the game clock, so the real-time rows leave it out and expect one fired call
    // instead of two.
    if (!c.realTime) w->Invoke("Hit", 1.0f, [&] { fired.push_back("invoke"); });
    Engine::Get().Schedule(1.0f, c.realTime, [&] { fired.push_back("schedule"); });
    if (c.realTime)
        w->StartCoroutine(w->WaitReal(1.0f));
    else
        w->StartCoroutine(w->WaitGame(1.0f));
    for (int i = 0; i < 30; ++i) {
        Step(1, 0.1f);
        // After i + 1 frames, nothing may have fired while that is still below the due frame. With
        // 10 frames until due, this checks the first nine.
        if (c.framesUntilDue > 0 && i + 1 < c.framesUntilDue) {
            EXPECT_TRUE(fired.empty()) << c.name << " frame " << i;
        }
    }
    if (c.framesUntilDue < 0) {
        EXPECT_TRUE(fired.empty()) << c.name;
        EXPECT_TRUE(w->log.empty()) << c.name;
        EXPECT_TRUE(w->IsInvoking() || c.realTime) << "a held call is still pending";
    } else {
        EXPECT_EQ(fired.size(), c.realTime ? 1u : 2u) << c.name;
        ASSERT_EQ(w->log.size(), 1u) << c.name;
        // The exact frame of resumption: at game scale 2 the entry is "game 6", and on the real
        // clock it is "real 11".
        EXPECT_EQ(w->log[0], (c.realTime ? "real " : "game ") + std::to_string(1 + c.framesUntilDue))
            << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(, ClockTable,
                         ::testing::Values(ClockCase{"game x1", 1, false, 10},
                                           ClockCase{"game x2", 2, false, 5},
                                           ClockCase{"game x0", 0, false, -1},
                                           ClockCase{"real x0", 0, true, 10},
                                           ClockCase{"real x2", 2, true, 10}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "game
                             // x1" becomes "game_x1". The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(TimeTest, DelayedCallsAndRoutinesAreDroppedWithTheirOwner) {
    Worker* w = MakeWorker();
    bool fired = false, scheduled = false;
    w->Invoke("x", 0.5f, [&] { fired = true; });
    // This call belongs to the engine, not to the worker; the reference passed last names the
    // owner it is dropped with.
    Engine::Get().Schedule(
        0.5f, true, [&] { scheduled = true; }, Ref<Object>(w));
    w->StartCoroutine(w->WaitGame(0.5f));
    EXPECT_TRUE(w->IsInvoking("x"));
    EXPECT_EQ(Engine::Get().routineCount(), 1u);
    Destroy(&w->gameObject());
    // Three seconds, far past the half second each of them waits, so a survivor would have fired.
    Step(30, 0.1f);
    EXPECT_FALSE(fired);
    EXPECT_FALSE(scheduled);
    EXPECT_EQ(Engine::Get().routineCount(), 0u);
}

TEST_F(TimeTest, CancelInvokeByNameAndRepeating) {
    Worker* w = MakeWorker();
    int a = 0, b = 0;
    w->Invoke("a", 0.2f, [&] { ++a; });
    w->InvokeRepeating("b", 0.1f, 0.1f, [&] { ++b; });
    w->CancelInvoke("a");
    EXPECT_FALSE(w->IsInvoking("a"));
    EXPECT_TRUE(w->IsInvoking("b"));
    Step(10, 0.1f);
    EXPECT_EQ(a, 0);
    // The first call comes after 0.1 s and then one every 0.1 s, so ten frames of that length make
    // ten calls.
    EXPECT_EQ(b, 10);
    w->CancelInvoke();
    Step(5, 0.1f);
    EXPECT_EQ(b, 10);
}

// The first segment is logged in frame 1, before any further step, so the two waits end in frames
// 2 and 3.
TEST_F(TimeTest, RoutineFirstSegmentRunsAtOnceThenFrameByFrame) {
    Worker* w = MakeWorker();
    Step();
    w->StartCoroutine(w->Frames());
    EXPECT_EQ(w->log, (std::vector<std::string>{"first segment"}));
    Step();
    Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"first segment", "frame 2", "frame 3"}));
}

TEST_F(TimeTest, RoutineConditionEndOfFrameAndWaitingOnAnother) {
    Worker* w = MakeWorker();
    auto first = w->StartCoroutine(w->Until());
    w->StartCoroutine(w->WaitOther(first));
    Step(3);
    EXPECT_TRUE(w->log.empty());
    w->flag = true;
    Step();
    // The condition and the end of the frame both pass within one step. The routine waiting on
    // this one has not resumed yet; it does so in the next step.
    EXPECT_EQ(w->log, (std::vector<std::string>{"until", "end of frame"}));
    Step();
    EXPECT_EQ(w->log.back(), "other done");
}

TEST_F(TimeTest, RoutinesStopWithTheirObjectNotWithTheirBehaviour) {
    Worker* w = MakeWorker();
    w->StartCoroutine(w->WaitGame(0.5f));
    w->SetEnabled(false);
    Step(10, 0.1f);
    EXPECT_EQ(w->log.size(), 1u) << "a disabled behaviour's routine goes on";
    w->SetEnabled(true);
    w->StartCoroutine(w->WaitGame(0.5f));
    // Switching the object off ends the routine for good: switching it on again does not resume
    // it, and the log stays at one entry.
    w->gameObject().SetActive(false);
    w->gameObject().SetActive(true);
    Step(10, 0.1f);
    EXPECT_EQ(w->log.size(), 1u) << "disabling the object stops it";
    w->gameObject().SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->WaitGame(0.1f))) << "an inactive object cannot start routines";
}

TEST_F(TimeTest, StopOneRoutineAndAFailingRoutineIsLogged) {
    Log::SetEchoToStderr(false);
    Worker* w = MakeWorker();
    auto h = w->StartCoroutine(w->WaitGame(0.2f));
    w->StartCoroutine(w->Failing());
    // Stopped before its wait ends, so the log stays empty, while the failing routine is logged
    // once and removed like a finished one.
    w->StopCoroutine(h);
    Step(5, 0.1f);
    EXPECT_TRUE(w->log.empty());
    EXPECT_EQ(Log::Count(LogType::Exception), 1);
    EXPECT_EQ(Engine::Get().routineCount(), 0u);
    Log::SetEchoToStderr(true);
}

// Scene B is loaded in the background but held back, so progress stops at 0.9 and scene A stays
// active. A load of A started meanwhile must still finish, and releasing B then makes it the
// active scene within one step.
TEST_F(TimeTest, BackgroundLoadHoldsAtPointNineUntilActivated) {
    SceneManager::RegisterScene("A", [] { GameObject::Create("in A"); });
    SceneManager::RegisterScene("B", [] { GameObject::Create("in B"); });
    SceneManager::SetBuildList({"A", "B"});
    SceneManager::LoadScene(0);
    Step();
    Worker* w = MakeWorker();
    w->StartCoroutine(w->WaitLoad());
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before the first step, so the load has no chance to activate by itself.
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Step();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    // A second load while the first is held must not hang.
    auto second = SceneManager::LoadSceneAsync("A");
    Step(5);
    EXPECT_TRUE(second->isDone());
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("in B"), nullptr);
    EXPECT_EQ(GameObject::Find("in A"), nullptr);
    EXPECT_NE(GameObject::Find("w"), nullptr) << "objects marked to survive do";
    // Two loads finish after the routine was started, but it waits only once and so logs a single
    // entry.
    EXPECT_EQ(w->log, (std::vector<std::string>{"scene loaded"}));
}

TEST_F(TimeTest, UnknownSceneIsReportedAndNothingChanges) {
    Log::SetEchoToStderr(false);
    SceneManager::LoadScene("Nowhere");
    // An unknown scene gives null instead of an operation that would never finish, so callers have
    // to check the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Step();
    EXPECT_EQ(Log::Count(LogType::Error), 2);
    Log::SetEchoToStderr(true);
}

}  // namespace
