/*
 * Drives a time retriever component through an enabled, a disabled and a quiet start, then checks
 * its rounding helper and the status and timeout rules. The fixture replaces the device clock and
 * the two static debug hooks before the component exists, so whatever Initialize does is recorded
 * in vectors that the tests compare in order. Initialize takes the first reading, and each Step
 * then adds frame time to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "support/EngineTest.h"

using game::AbstractZandoltEngineComponent;
using game::ZandoltEngineTimeRetriever;
using Status = AbstractZandoltEngineComponent::ComponentStatus;

namespace {

class TimeRetriever : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Device::SetClockOverride([] { return 1700000000.0; });
        // The hooks are static, so they are shared by all components. The "I " and "E " prefixes
        // let one vector keep both kinds of line in the order they were posted.
        AbstractZandoltEngineComponent::postDebugInfo = [this](const std::string& t) {
            lines.push_back("I " + t);
        };
        AbstractZandoltEngineComponent::postDebugError = [this](const std::string& t) {
            lines.push_back("E " + t);
        };
        retriever = engine::GameObject::Create("host")->AddComponent<ZandoltEngineTimeRetriever>();
        retriever->onStatusChange.AddCallback(game::ZandoltTypedSignal<Status>::SignalTypedCallback::Lambda(
            [this](Status s) { statuses.push_back(s); }));
    }
    // Both hooks hold lambdas that captured this fixture. They are cleared before it dies, or a
    // later post would write into a destroyed vector.
    void TearDown() override {
        AbstractZandoltEngineComponent::postDebugInfo = nullptr;
        AbstractZandoltEngineComponent::postDebugError = nullptr;
        engine::Device::Reset();
        EngineTest::TearDown();
    }
    ZandoltEngineTimeRetriever* retriever = nullptr;
    std::vector<std::string> lines;
    std::vector<Status> statuses;
};

TEST_F(TimeRetriever, ReadsTheClockOnceThenAdvancesByUnscaledTime) {
    int retrieved = 0;
    retriever->onTimeRetrieved.AddCallback(game::ZandoltSignal::SignalCallback::Lambda([&] { ++retrieved; }));
    retriever->Initialize({}, true, true);
    EXPECT_EQ(retriever->status(), Status::INITIALIZED);
    EXPECT_EQ(statuses, (std::vector<Status>{Status::INITIALIZING, Status::INITIALIZED}));
    EXPECT_EQ(retriever->lastTimeStamp(), 1700000000.0);
    EXPECT_EQ(retrieved, 1);
    ASSERT_EQ(lines.size(), 2u);
    // rfind with start position 0 works as a starts-with test, so the text after "/// " stays
    // unchecked. This line comes first because the clock is read before Initialize posts its own
    // line.
    EXPECT_EQ(lines[0].rfind("I TIME RETRIEVER - Date/time retrieved: 1700000000 /// ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "I TIME RETRIEVER - Initializing");

    // The device clock is not read again; frames add real time, whatever the time scale.
    engine::Device::SetClockOverride([] { return 1800000000.0; });
    engine::Time::SetTimeScale(0.0f);
    // Four frames of 0.25 s add exactly 1 s. A second clock read would jump to about 1800000000,
    // and scaled time would leave the stamp at 1700000000.
    Step(4, 0.25f);
    EXPECT_DOUBLE_EQ(retriever->lastTimeStamp(), 1700000001.0);
}

TEST_F(TimeRetriever, DisabledRetrieverReadsMinusOne) {
    retriever->Initialize({}, false, true);
    EXPECT_EQ(retriever->lastTimeStamp(), -1.0);
    // A disabled retriever never moves on to INITIALIZED, and its stamp is the marker -1. The
    // three one-second frames below must not count up from it, which would give 2.
    EXPECT_EQ(retriever->status(), Status::INITIALIZING);
    EXPECT_EQ(lines, (std::vector<std::string>{"E TIME RETRIEVER - Service disabled",
                                               "I TIME RETRIEVER - Initializing"}));
    Step(3, 1.0f);
    EXPECT_EQ(retriever->lastTimeStamp(), -1.0);
}

TEST_F(TimeRetriever, DebugLinesNeedTheComponentsSwitch) {
    retriever->Initialize({}, true, false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TimeRetriever, DateTimeIsRoundedToWholeMilliseconds) {
    using std::chrono::milliseconds;
    // 1.0004 s is 1000.4 ms and goes down to 1000, while 1.0005 s is 1000.5 ms and goes up to
    // 1001. Plain truncation would give 1000 for both. The last case shows that times before the
    // epoch keep their sign.
    EXPECT_EQ(ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(1.0004).time_since_epoch(),
              milliseconds(1000));
    EXPECT_EQ(ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(1.0005).time_since_epoch(),
              milliseconds(1001));
    EXPECT_EQ(ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(-2.5).time_since_epoch(),
              milliseconds(-2500));
}

class ComponentStatusTest : public testsupport::EngineTest {};

TEST_F(ComponentStatusTest, DoneLoadingAndTimeOut) {
    auto* c = engine::GameObject::Create("host")->AddComponent<ZandoltEngineTimeRetriever>();
    std::vector<Status> seen;
    c->onStatusChange.AddCallback(
        game::ZandoltTypedSignal<Status>::SignalTypedCallback::Lambda([&](Status s) { seen.push_back(s); }));
    struct Case {
        Status status;
        bool done;
    };
    for (Case k :
         {Case{Status::OFF, false}, Case{Status::INITIALIZING, false}, Case{Status::INITIALIZED, true},
          Case{Status::ERROR, true}, Case{Status::TIME_OUT, true}}) {
        c->SetStatus(k.status);
        EXPECT_EQ(c->GetComponentDoneLoading(), k.done) << static_cast<int>(k.status);
    }
    c->SetStatus(Status::INITIALIZING);
    c->SetStatus(Status::INITIALIZING);  // announced again, unchanged
    // Five statuses from the loop plus the two repeats make seven, so SetStatus announces every
    // call and does not filter out an unchanged status.
    EXPECT_EQ(seen.size(), 7u);
    // The first argument must exceed the second: 10 against 10 changes nothing, 11 against 10
    // times out, and even then only while canBeTimedout is true.
    c->CheckStatusTimedout(10.0f, 10.0f);
    EXPECT_EQ(c->status(), Status::INITIALIZING);
    c->canBeTimedout = false;
    c->CheckStatusTimedout(11.0f, 10.0f);
    EXPECT_EQ(c->status(), Status::INITIALIZING);
    c->canBeTimedout = true;
    c->CheckStatusTimedout(11.0f, 10.0f);
    EXPECT_EQ(c->status(), Status::TIME_OUT);
}

}  // namespace
