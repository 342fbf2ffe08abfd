#include <gtest/gtest.h>

#include "engine/platform/Log.h"

TEST(Log, ListenersReceiveTypeAndStack) {
    engine::Log::Reset();
    engine::Log::SetEchoToStderr(false);
    std::vector<engine::LogMessage> seen;
    int id = engine::Log::AddListener([&](const engine::LogMessage& m) { seen.push_back(m); });
    engine::Log::Warning("careful");
    engine::Log::LogException(engine::Exception("boom"));
    engine::Log::RemoveListener(id);
    engine::Log::Error("unseen");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, engine::LogType::Warning);
    EXPECT_EQ(seen[1].type, engine::LogType::Exception);
    EXPECT_EQ(seen[1].text, "boom");
    EXPECT_FALSE(seen[1].stackTrace.empty());
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
    engine::Log::SetEchoToStderr(true);
}
