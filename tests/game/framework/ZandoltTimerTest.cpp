/*
 * Drives a single timer by hand through Tick and checks its value, its running state and the
 * signals it sends. A countdown ends at zero and a count-up at its configured time; the
 * configuration decides whether the end loops, stops or clamps. Keyed timers exchange their value
 * with PlayerPrefs, which also decides whether Init and Refresh leave them running.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/framework/ZandoltTimer.h"
#include "support/EngineTest.h"

using game::ZandoltSignal;
using game::ZandoltTimer;
using game::ZandoltTimerConfiguration;

namespace {

// The defaults describe a plain count-up that clamps and stops at its end, so a case lists only
// what differs.
struct Config {
    float time;
    bool countdown = false;
    bool loop = false;
    bool clamped = true;
    bool stopOnFinish = true;
};

// A timer with its signals counted.
struct CountedTimer {
    std::shared_ptr<ZandoltTimer> timer;
    int finishes = 0;
    int loops = 0;
    // The callbacks capture this object, so it has to stay where it was built: a copy would share
    // the timer while the counts still went to the first object.
    explicit CountedTimer(Config c, const std::string& key = "") {
        auto config = std::make_shared<ZandoltTimerConfiguration>();
        config->time = c.time;
        config->countdown = c.countdown;
        config->loop = c.loop;
        config->clamped = c.clamped;
        config->stopOnFinish = c.stopOnFinish;
        timer = std::make_shared<ZandoltTimer>(config, key);
        timer->onFinish.AddCallback(ZandoltSignal::SignalCallback::Lambda([this] { ++finishes; }));
        timer->onLoop.AddCallback(ZandoltSignal::SignalCallback::Lambda([this] { ++loops; }));
    }
    // The arrow reaches the timer and the dot reaches the counts, so t->finished() asks the timer
    // while t.finishes is the number of signals.
    ZandoltTimer* operator->() const { return timer.get(); }
};

class Timers : public testsupport::EngineTest {};

TEST_F(Timers, WithoutStoredValueATimerStartsFinished) {
    struct Case {
        const char* name;
        Config config;
        std::string key;
        float expected;
    };
    // A value under an unrelated key shows that a missing key does not pick up another timer's
    // value.
    engine::PlayerPrefs::SetFloat("otherKey", 5.0f);
    const Case cases[] = {
        {"countdown, no key", {60, true}, "", 0.0f},
        {"count-up, no key", {60, false}, "", 60.0f},
        {"countdown, nothing stored", {60, true}, "absentKey", 0.0f},
        {"count-up, nothing stored", {60, false}, "absentKey", 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedTimer t(c.config, c.key);
        t->Init();
        EXPECT_EQ(t->currentValue(), c.expected);
        EXPECT_TRUE(t->finished());
        EXPECT_FALSE(t->running());
        EXPECT_FALSE(t->hasStoredValue());
        t->Tick(1.0f);  // not running: nothing changes, nothing is dispatched
        EXPECT_EQ(t->currentValue(), c.expected);
        EXPECT_EQ(t.finishes, 0);
    }
}

TEST_F(Timers, CountdownRunsToZeroThenFinishesAndStops) {
    CountedTimer t({60, true});
    t->Init();
    t->Restart();
    std::vector<float> values;
    for (int i = 0; i < 3; ++i) {
        // The value is recorded before the tick, so the list starts with the full 60 and the loop
        // leaves the timer at 57.
        values.push_back(t->currentValue());
        t->Tick(1.0f);
    }
    EXPECT_EQ(values, (std::vector<float>{60, 59, 58}));
    t->Tick(56.5f);  // 57 left
    EXPECT_FLOAT_EQ(t->currentValue(), 0.5f);
    EXPECT_EQ(t.finishes, 0);
    t->Tick(1.0f);
    EXPECT_EQ(t->currentValue(), 0.0f);  // clamped
    EXPECT_EQ(t.finishes, 1);
    EXPECT_FALSE(t->running());
    // The timer has stopped, so a further tick at zero sends no second finish.
    t->Tick(1.0f);
    EXPECT_EQ(t.finishes, 1);
}

TEST_F(Timers, EndOfARunDependsOnLoopStopAndClamp) {
    struct Case {
        const char* name;
        Config config;
        float start, tick;
        float value;
        bool running;
        int finishes, loops;
    };
    // In the countdown loop 1 - 25 is -24, more than two whole rounds, yet it counts as one loop
    // and restarts at 10. A count-up pushed back below zero keeps running, because its end is at
    // 10 and not at zero.
    const Case cases[] = {
        // The overshoot of a loop is dropped: it restarts at its start value once per tick.
        {"count-up loop", {10, false, true}, 9, 5, 0, true, 0, 1},
        {"countdown loop", {10, true, true}, 1, 25, 10, true, 0, 1},
        {"count-up stops", {10}, 9, 5, 10, false, 1, 0},
        {"unclamped count-up keeps the overshoot", {10, false, false, false}, 9, 5, 14, false, 1, 0},
        {"unclamped countdown goes below zero", {10, true, false, false}, 1, 3, -2, false, 1, 0},
        {"clamped count-up going back stops at zero", {10}, 3, -5, 0, true, 0, 0},
        {"unclamped count-up going back goes below zero", {10, false, false, false}, 3, -5, -2, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedTimer t(c.config);
        t->Restart();
        // The value is set after Restart, which would otherwise put it back to the start.
        t->SetCurrentValue(c.start);
        t->Tick(c.tick);
        EXPECT_FLOAT_EQ(t->currentValue(), c.value);
        EXPECT_EQ(t->running(), c.running);
        EXPECT_EQ(t.finishes, c.finishes);
        EXPECT_EQ(t.loops, c.loops);
    }
}

TEST_F(Timers, FinishedTimerThatDoesNotStopFinishesAtEveryTick) {
    // The last false turns off stopping at the end. The first tick clamps 20 to 10 and finishes;
    // the next two find the timer still at its end and finish again.
    CountedTimer t({10, false, false, true, false});
    t->Restart();
    t->Tick(20.0f);
    t->Tick(1.0f);
    t->Tick(1.0f);
    EXPECT_EQ(t.finishes, 3);
    EXPECT_TRUE(t->running());
}

TEST_F(Timers, StopStartPauseAndRestart) {
    CountedTimer t({30, true});
    t->Restart();
    t->Tick(10.0f);
    // Stop puts the value back to the full 30 as well as halting, while Pause further down keeps
    // the 25 that was reached.
    t->Stop();
    EXPECT_EQ(t->currentValue(), 30.0f);
    EXPECT_FALSE(t->running());
    t->Tick(5.0f);
    EXPECT_EQ(t->currentValue(), 30.0f);
    t->Start();
    t->Tick(5.0f);
    EXPECT_EQ(t->currentValue(), 25.0f);
    t->Pause();
    t->Tick(5.0f);
    EXPECT_EQ(t->currentValue(), 25.0f);
    t->Restart();
    EXPECT_EQ(t->currentValue(), 30.0f);
    EXPECT_TRUE(t->running());
    EXPECT_EQ(t->loopCount(), 0);
}

TEST_F(Timers, KeyedTimerIsStoredAndRestored) {
    CountedTimer saved({3600, true}, "DailyChallengeTimer");
    saved->Restart();
    saved->Tick(600.0f);
    saved->SaveTimerValue();
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("DailyChallengeTimer"), 3000.0f);

    // The next run's timer reads the stored value and runs, since it is not finished.
    CountedTimer restored({3600, true}, "DailyChallengeTimer");
    // This holds before Init is called, so the lookup of the key already happened when the timer
    // was built.
    EXPECT_TRUE(restored->hasStoredValue());
    restored->Init();
    EXPECT_EQ(restored->currentValue(), 3000.0f);
    EXPECT_TRUE(restored->running());

    // A stored finished value restores a finished, stopped timer.
    engine::PlayerPrefs::SetFloat("DailyChallengeTimer", 0.0f);
    // Refresh sets the running state from the stored value in both directions: the timer was
    // running at 3000 and is stopped by the stored 0.
    restored->Refresh();
    EXPECT_EQ(restored->currentValue(), 0.0f);
    EXPECT_FALSE(restored->running());

    // Refresh without a stored value changes nothing.
    CountedTimer unkeyed({50});
    unkeyed->Restart();
    unkeyed->Tick(5.0f);
    unkeyed->Refresh();
    // Without a key the save has nowhere to write and leaves the timer as it is.
    unkeyed->SaveTimerValue();
    EXPECT_EQ(unkeyed->currentValue(), 5.0f);
    EXPECT_TRUE(unkeyed->running());
}

TEST_F(Timers, SettingTheKeyLoadsItsValueAndLeavesRunningAlone) {
    engine::PlayerPrefs::SetFloat("stored", 12.0f);
    CountedTimer t({60});
    t->Init();
    ASSERT_FALSE(t->running());
    // The stored 12 is not a finished value, so Init or Refresh would have started the timer.
    // Changing the key loads the value only, and an absent key gives the finished value 0.
    t->SetPrefsKey("stored");
    EXPECT_EQ(t->prefsKey(), "stored");
    EXPECT_EQ(t->currentValue(), 12.0f);
    EXPECT_FALSE(t->running());
    t->SetPrefsKey("absent");
    EXPECT_EQ(t->currentValue(), 0.0f);
}

TEST_F(Timers, StoredValueThatIsNotANumberCountsAsAbsent) {
    engine::Log::SetEchoToStderr(false);
    // A NaN makes ordered comparisons false, and infinity does not shrink by ticking, so a
    // countdown holding either would not reach its end.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        engine::PlayerPrefs::SetFloat("broken", bad);
        CountedTimer t({60, true}, "broken");
        t->Init();
        EXPECT_EQ(t->currentValue(), 0.0f);
        EXPECT_FALSE(t->running());
    }
    // A lower bound is used because one timer may warn more than once about the same value.
    EXPECT_GE(engine::Log::Count(engine::LogType::Warning), 2);
}

}  // namespace
