#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/AllocationCount.h"

namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    void TearDown() override {
        for (int id : ids) engine::Log::RemoveListener(id);
        engine::Log::SetEchoToStderr(true);
    }
    std::vector<int> ids;
};

// The battle logs each kill's reward: once warm, such a line reaches no heap, even for listeners whose
// captures are too big to copy without one (the crash reporter's is).
TEST_F(LogTest, InfoLineAllocatesNothingOnceWarmed) {
    std::string seen;
    std::array<char, 96> bulk{};
    ids.push_back(engine::Log::AddListener([&seen, bulk](const engine::LogMessage& m) {
        if (bulk[0] == 0 && m.type == engine::LogType::Log) seen.assign(m.text);
    }));
    const std::string line = "a kill's reward line longer than any short string";
    engine::Log::Info(line);
    const long long before = testsupport::AllocationsOnThisThread();
    engine::Log::Info(line);
    engine::Log::Info("374.52518");
    EXPECT_EQ(testsupport::AllocationsOnThisThread() - before, 0);
    EXPECT_EQ(seen, "374.52518");
    EXPECT_EQ(engine::Log::LastMessage(), "374.52518");
}

// A listener may remove itself or another while a line is delivered, and may log: the line still
// reaches the listeners there were when it was logged, and a removed one hears nothing later.
TEST_F(LogTest, ListenerRemovedDuringDeliveryIsCalledSafely) {
    int firstCalls = 0, secondCalls = 0;
    int second = 0;
    ids.push_back(engine::Log::AddListener([&](const engine::LogMessage& m) {
        ++firstCalls;
        if (m.text == "drop") {
            engine::Log::RemoveListener(second);
            engine::Log::Info("logged from a listener");
        }
    }));
    second = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.text == "drop") ++secondCalls;
    });
    engine::Log::Info("drop");
    EXPECT_EQ(firstCalls, 1);  // the nested line is written but not delivered again
    EXPECT_EQ(secondCalls, 1);
    engine::Log::Info("drop");
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace
