/*
 * Exercises the time manager across simulated runs of the game. A test sets the device clock, lets
 * StartRun build a host whose retriever reads that clock, lists timers on the manager and then
 * calls Initialize, which compares the stored login stamp with the current time. PlayerPrefs
 * carries the stamp and the keyed timer values from one run to the next, so values written before
 * StartRun act as the past. The clock has to be set before StartRun and the timers listed before
 * Initialize, or the catch-up works on old input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/app/StaticState.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "support/EngineTest.h"

using game::ZandoltEngineTimeRetriever;
using game::ZandoltInjector;
using game::ZandoltSignal;
using game::ZandoltTimeManager;
using game::ZandoltTimer;
using game::ZandoltTimerConfiguration;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

constexpr double kDayOne = 1700000000.0;  // a moment in November 2023
constexpr const char* kLastLogin = ZandoltTimeManager::LAST_LOGIN_TIMESTAMP;

// The clamp and stop settings keep the configuration's defaults. With updateOnLogin true,
// Initialize adds the offline time to the timer, and the timer waits for that difference before it
// ticks.
std::shared_ptr<ZandoltTimer> MakeTimer(float time, bool countdown, const std::string& key,
                                        bool updateOnLogin, bool loop = false) {
    auto config = std::make_shared<ZandoltTimerConfiguration>();
    config->time = time;
    config->countdown = countdown;
    config->loop = loop;
    return std::make_shared<ZandoltTimer>(config, key, updateOnLogin);
}

// The engine host's object as far as time goes: the retriever and the manager, registered as the
// host registers its components.
class TimeManagement : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetAllStatics();
        SetClock(kDayOne);
        // The callback is static but captures this fixture, so TearDown clears it before the
        // fixture goes away.
        ZandoltTimeManager::checkpointSave = [this] { ++checkpoints; };
    }
    void TearDown() override {
        ZandoltTimeManager::checkpointSave = nullptr;
        engine::Device::Reset();
        game::ResetAllStatics();
        EngineTest::TearDown();
    }
    void SetClock(double seconds) {
        // The override returns a fixed number, so the device clock stands still until the next
        // SetClock. Time that passes during Step has to come from the retriever's own counting.
        engine::Device::SetClockOverride([seconds] { return seconds; });
    }
    // A new run of the game: a fresh host object whose retriever reads the clock now.
    ZandoltTimeManager& StartRun(bool retrieverEnabled = true) {
        // The old host goes at once, not at the end of a frame, so two managers do not overlap.
        // The stored preferences stay and form the link between the two runs.
        if (host) engine::DestroyImmediate(host);
        host = engine::GameObject::Create("ZandoltEngine");
        host->AddComponent<ZandoltEngineTimeRetriever>();
        manager = host->AddComponent<ZandoltTimeManager>();
        retriever = ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineTimeRetriever>(*host).get();
        ZandoltInjector::GetAndSetObjectComponent<ZandoltTimeManager>(*host);
        // The retriever is initialised here but the manager is not. It is returned in that state
        // so that a test can still add callbacks and timers before its own call to Initialize.
        retriever->Initialize({}, retrieverEnabled, false);
        return *manager;
    }

    // These three pointers do not own anything and hold only until the next StartRun destroys the
    // host.
    engine::GameObject* host = nullptr;
    ZandoltTimeManager* manager = nullptr;
    ZandoltEngineTimeRetriever* retriever = nullptr;
    int checkpoints = 0;
};

TEST_F(TimeManagement, InitializeStoresTheLastLoginAndAnnouncesItsStart) {
    ZandoltTimeManager& tm = StartRun();
    int starts = 0;
    // The status is checked inside the callback, because the signal has to come while
    // initialisation is still going on and not after it.
    tm.onTimeManagerStart.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] {
        ++starts;
        EXPECT_EQ(tm.status(), Status::INITIALIZING);
    }));
    tm.Initialize({}, false);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(tm.status(), Status::INITIALIZED);
    EXPECT_TRUE(tm.timeRetrieved);
    EXPECT_EQ(tm.lastLoginDifference.count(), 0);
    // Written in the invariant round-trip form, and read back exactly.
    EXPECT_EQ(engine::PlayerPrefs::GetString(kLastLogin), "1700000000");
    EXPECT_EQ(ZandoltTimeManager::ReadTimestamp(kLastLogin), kDayOne);
}

// The comparison is exact, not approximate. One third has no finite binary or decimal form, so the
// text needs enough digits to lead back to the very same double.
TEST_F(TimeManagement, TimestampTextRoundTrips) {
    for (double stamp : {kDayOne + 0.125, kDayOne + 1.0 / 3.0, 0.0, 1e-3}) {
        engine::PlayerPrefs::SetString("stamp", ZandoltTimeManager::TimestampText(stamp));
        EXPECT_EQ(ZandoltTimeManager::ReadTimestamp("stamp"), stamp)
            << engine::PlayerPrefs::GetString("stamp");
    }
    EXPECT_EQ(ZandoltTimeManager::TimestampText(kDayOne + 0.5), "1700000000.5");
}

TEST_F(TimeManagement, OfflineTimeIsCaughtUpByTimersThatAskForIt) {
    // First run: a daily countdown with an hour left, and a keyed count-up that does not catch up.
    engine::PlayerPrefs::SetFloat("DailyChallengeTimer", 3600.0f);
    engine::PlayerPrefs::SetFloat("plainTimer", 100.0f);
    StartRun().Initialize({}, false);

    // Two hours later, the next run.
    SetClock(kDayOne + 7200.0);
    ZandoltTimeManager& tm = StartRun();
    auto daily = MakeTimer(86400, true, "DailyChallengeTimer", true);
    auto plain = MakeTimer(1000, false, "plainTimer", false);
    int dailyFinishes = 0;
    daily->onFinish.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] { ++dailyFinishes; }));
    tm.timers = {daily, plain};
    tm.Initialize({}, false);

    EXPECT_EQ(tm.lastLoginDifference, std::chrono::seconds(7200));
    EXPECT_EQ(daily->currentValue(), 0.0f);
    EXPECT_FALSE(daily->running());
    EXPECT_EQ(dailyFinishes, 1);
    EXPECT_EQ(plain->currentValue(), 100.0f);
    // The stamp has moved on to this run's time, so the next run measures from here and the same
    // two hours are not counted twice.
    EXPECT_EQ(ZandoltTimeManager::ReadTimestamp(kLastLogin), kDayOne + 7200.0);

    // A timer listed later catches up by the same difference.
    engine::PlayerPrefs::SetFloat("late", 10.0f);
    // The login flag is false here, yet AddExistingTimer still applies the difference: 10 + 7200 =
    // 7210.
    auto late = MakeTimer(100000, false, "late", false);
    EXPECT_TRUE(tm.AddExistingTimer(late));
    EXPECT_EQ(late->currentValue(), 7210.0f);
    // The tick moves the value away from what is stored. If the second add initialised the timer
    // again, it would start over from the stored 10 and not stay at 7215.
    late->Tick(5.0f);
    EXPECT_FALSE(tm.AddExistingTimer(late));  // already listed: neither initialised nor ticked again
    EXPECT_EQ(late->currentValue(), 7215.0f);
    EXPECT_EQ(tm.timers.size(), 3u);
}

// The difference is -3600 seconds here and is applied with its sign. The first count-up goes from
// 5000 to 1400, while the second would reach -2600 and is held at 0.
TEST_F(TimeManagement, ClockSetBackLowersTimersDownToZero) {
    engine::PlayerPrefs::SetFloat("upTimer", 5000.0f);
    engine::PlayerPrefs::SetFloat("smallTimer", 1000.0f);
    StartRun().Initialize({}, false);
    SetClock(kDayOne - 3600.0);
    ZandoltTimeManager& tm = StartRun();
    auto up = MakeTimer(10000, false, "upTimer", true);
    auto small = MakeTimer(10000, false, "smallTimer", true);
    tm.timers = {up, small};
    tm.Initialize({}, false);
    EXPECT_EQ(up->currentValue(), 1400.0f);
    EXPECT_EQ(small->currentValue(), 0.0f);
}

TEST_F(TimeManagement, UnreadableOrUnknownTimesCatchUpNothing) {
    engine::Log::SetEchoToStderr(false);
    struct Case {
        const char* name;
        const char* stored;
        bool retrieverEnabled;
        const char* storedAfter;
    };
    // The stamps with a valid beginning lie 14400 seconds before the clock. A reader that stopped
    // at the comma or the letters would find that difference and empty the 3600 second countdown,
    // so the check on its value shows that the whole text is refused.
    const Case cases[] = {
        {"garbage", "yesterday", true, "1700007200"},
        {"a decimal comma", "1699992800,5", true, "1700007200"},
        {"trailing text", "1699992800abc", true, "1700007200"},
        {"empty", "", true, "1700007200"},
        {"negative", "-1", true, "1700007200"},
        // Without a clock the stored stamp is kept for a later run that has one.
        {"retriever disabled", "1699992800", false, "1699992800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ResetAllStatics();
        engine::PlayerPrefs::SetString(kLastLogin, c.stored);
        engine::PlayerPrefs::SetFloat("DailyChallengeTimer", 3600.0f);
        SetClock(kDayOne + 7200.0);
        ZandoltTimeManager& tm = StartRun(c.retrieverEnabled);
        auto daily = MakeTimer(86400, true, "DailyChallengeTimer", true);
        tm.timers = {daily};
        tm.Initialize({}, false);
        EXPECT_EQ(tm.lastLoginDifference.count(), 0);
        EXPECT_EQ(daily->currentValue(), 3600.0f);
        // The save comes after the value checks and shows what happens to the stamp: a working
        // retriever replaces the stored text, a disabled one leaves it as it was.
        tm.SaveKeyedTimers();
        EXPECT_EQ(engine::PlayerPrefs::GetString(kLastLogin), c.storedAfter);
    }
}

TEST_F(TimeManagement, KeyedSaveStoresStampSignalsAndTimers) {
    ZandoltTimeManager& tm = StartRun();
    auto keyed = MakeTimer(100, true, "keyedTimer", false);
    auto unkeyed = MakeTimer(100, true, "", false);
    tm.timers = {keyed, unkeyed};
    tm.Initialize({}, false);
    // Initialize leaves a timer without a stored value finished and stopped, so it needs a
    // restart. It then goes from 100 to 70 by this tick and to 69 by the two half-second steps
    // below.
    keyed->Restart();
    keyed->Tick(30.0f);
    int saves = 0;
    tm.onTimeSave.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] { ++saves; }));

    SetClock(kDayOne + 50.0);  // the stamp follows the retriever, not the device clock
    Step(2, 0.5f);
    // The static call is given no manager and still reaches the one that StartRun registered, as
    // its signal shows.
    ZandoltTimeManager::TrySaveKeyedTimers();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("keyedTimer"), 69.0f);
    EXPECT_EQ(ZandoltTimeManager::ReadTimestamp(kLastLogin), kDayOne + 1.0);

    // After StopSystem nothing is ticked, and saves keep the stamp but no timer values.
    tm.StopSystem();
    EXPECT_EQ(tm.status(), Status::OFF);
    Step(2, 0.5f);
    EXPECT_EQ(keyed->currentValue(), 69.0f);
    // Removing the key first makes its absence after the save a proof that no timer value was
    // written.
    engine::PlayerPrefs::DeleteKey("keyedTimer");
    tm.SaveKeyedTimers();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("keyedTimer"));
    EXPECT_EQ(ZandoltTimeManager::ReadTimestamp(kLastLogin), kDayOne + 2.0);
}

TEST_F(TimeManagement, TimersTickOnRealTimeOnceInitialised) {
    // Initialize is left out on purpose, which keeps timeRetrieved false for the first step.
    ZandoltTimeManager& tm = StartRun();
    auto onLogin = MakeTimer(100, false, "", true);
    auto always = MakeTimer(100, false, "", false);
    onLogin->Restart();
    always->Restart();
    tm.timers = {onLogin, always};
    Step(1, 1.0f);
    // Before the offline difference is known, only timers that do not catch up tick.
    EXPECT_EQ(onLogin->currentValue(), 0.0f);
    EXPECT_EQ(always->currentValue(), 1.0f);

    // Setting the flag by hand stands in for Initialize and avoids its effect on the timers'
    // values.
    tm.timeRetrieved = true;
    engine::Time::SetTimeScale(0.0f);  // frozen game: timers still run
    Step(2, 0.5f);
    EXPECT_EQ(onLogin->currentValue(), 1.0f);
    EXPECT_EQ(always->currentValue(), 2.0f);
}

TEST_F(TimeManagement, SaveTimerLoopMakesACheckpoint) {
    ZandoltTimeManager& tm = StartRun();
    tm.saveTimer = MakeTimer(10, false, "", false, true);
    tm.Initialize({}, false);
    // Initialize has put the save timer into the list itself, which is how it comes to be ticked.
    ASSERT_EQ(tm.timers.size(), 1u);
    // Without a stored value it starts finished and not running, so it never loops by itself.
    EXPECT_FALSE(tm.saveTimer->running());
    tm.saveTimer->Restart();
    // The steps bring the timer to 3, 6, 9 and then 12, past its 10 seconds, so it loops once and
    // starts again at 0. The second group of four steps repeats this without a callback.
    Step(4, 3.0f);
    EXPECT_EQ(checkpoints, 1);
    // Missing checkpoint wiring does nothing.
    ZandoltTimeManager::checkpointSave = nullptr;
    Step(4, 3.0f);
    EXPECT_EQ(checkpoints, 1);
}

// Losing focus and shutting down each save, gaining focus does not. The manager has not been
// initialised here, so these checkpoints do not depend on it.
TEST_F(TimeManagement, FocusLossAndQuitMakeACheckpoint) {
    StartRun();
    Step();
    engine::Engine::Get().SendFocus(false);
    EXPECT_EQ(checkpoints, 1);
    engine::Engine::Get().SendFocus(true);
    EXPECT_EQ(checkpoints, 1);
    engine::Engine::Get().Shutdown();
    EXPECT_EQ(checkpoints, 2);
}

TEST_F(TimeManagement, RefreshSystemRereadsStoredValues) {
    ZandoltTimeManager& tm = StartRun();
    auto keyed = MakeTimer(100, true, "keyedTimer", false);
    tm.timers = {keyed};
    tm.Initialize({}, false);
    // Initialize found nothing stored and left the countdown stopped at 0. The refresh picks up
    // 40, and since that is not a finished value the timer also starts running.
    engine::PlayerPrefs::SetFloat("keyedTimer", 40.0f);
    tm.RefreshSystem();
    EXPECT_EQ(keyed->currentValue(), 40.0f);
    EXPECT_TRUE(keyed->running());
}

TEST_F(TimeManagement, CreatedTimerIsListedWithItsOwnSettings) {
    ZandoltTimeManager& tm = StartRun();
    // A start value of -1 gives the full 30 seconds, while the 5 in the next call is taken as it
    // is. Both timers enter the list without a call to AddExistingTimer.
    auto full = tm.CreateNewTimer(30, -1, true, true, "");
    auto paused = tm.CreateNewTimer(30, 5, false, false, "created");
    EXPECT_EQ(full->currentValue(), 30.0f);
    EXPECT_TRUE(full->running());
    EXPECT_TRUE(full->configuration()->loop);
    EXPECT_TRUE(full->configuration()->clamped);
    EXPECT_EQ(paused->currentValue(), 5.0f);
    EXPECT_FALSE(paused->running());
    EXPECT_EQ(paused->prefsKey(), "created");
    EXPECT_EQ(tm.timers.size(), 2u);
}

}  // namespace
