#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <tuple>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"

namespace {

using engine::JavaBridge;
using engine::Log;
using engine::LogType;
using Delivered = std::tuple<std::string, std::string, std::string>;

class JavaBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        JavaBridge::Reset();
        Log::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        JavaBridge::Reset();
        Log::SetEchoToStderr(true);
    }
    void Record() {
        JavaBridge::SetMessageDispatcher([this](const std::string& o, const std::string& m,
                                                const std::string& t) { delivered.emplace_back(o, m, t); });
    }
    std::vector<Delivered> delivered;
};

TEST_F(JavaBridgeTest, CallsRegisteredFunctionsAndRefusesUnknownOnes) {
    std::vector<std::string> voidArgs;
    JavaBridge::RegisterClass(
        "com.example.Plugin",
        {{"join",
          [](const std::vector<std::string>& a) -> std::optional<std::string> { return a[0] + a[1]; }},
         {"store",
          [&](const std::vector<std::string>& a) -> std::optional<std::string> {
              voidArgs = a;
              return std::nullopt;
          }},
         {"broken", [](const std::vector<std::string>&) -> std::optional<std::string> {
              throw std::runtime_error("no such thing");
          }}});
    EXPECT_TRUE(JavaBridge::FindClass("com.example.Plugin"));
    EXPECT_FALSE(JavaBridge::FindClass("com.example.Other"));
    EXPECT_EQ(JavaBridge::CallStatic("com.example.Plugin", "join", {"a", "b"}), "ab");
    EXPECT_EQ(JavaBridge::CallStatic("com.example.Plugin", "store", {"x"}), std::nullopt);
    EXPECT_EQ(voidArgs, std::vector<std::string>{"x"});
    EXPECT_EQ(Log::Count(LogType::Error), 0);

    for (auto [cls, fn] : {std::pair{"com.example.Other", "join"}, std::pair{"com.example.Plugin", "missing"},
                           std::pair{"com.example.Plugin", "broken"}}) {
        SCOPED_TRACE(std::string(cls) + "." + fn);
        int errors = Log::Count(LogType::Error);
        EXPECT_EQ(JavaBridge::CallStatic(cls, fn, {}), std::nullopt);
        EXPECT_EQ(Log::Count(LogType::Error), errors + 1);
    }
}

TEST_F(JavaBridgeTest, MessagesArriveInOrderAndThoseSentDuringDeliveryWait) {
    JavaBridge::SendMessage("Early", "OnReady", "0");
    JavaBridge::DeliverMessages();  // no dispatcher yet: nothing is lost
    JavaBridge::SetMessageDispatcher(
        [this](const std::string& o, const std::string& m, const std::string& t) {
            delivered.emplace_back(o, m, t);
            if (t == "2") JavaBridge::SendMessage("Sdk", "OnReward", "3");
        });
    JavaBridge::SendMessage("Sdk", "OnResult", "1");
    JavaBridge::SendMessage("Sdk", "OnResult", "2");

    JavaBridge::DeliverMessages();
    EXPECT_EQ(delivered, (std::vector<Delivered>{
                             {"Early", "OnReady", "0"}, {"Sdk", "OnResult", "1"}, {"Sdk", "OnResult", "2"}}));
    delivered.clear();
    JavaBridge::DeliverMessages();
    EXPECT_EQ(delivered, (std::vector<Delivered>{{"Sdk", "OnReward", "3"}}));
    delivered.clear();
    JavaBridge::DeliverMessages();
    EXPECT_TRUE(delivered.empty());
}

TEST_F(JavaBridgeTest, MessagesFromOtherThreadsAllArriveInTheirOrder) {
    Record();
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                JavaBridge::SendMessage("T" + std::to_string(t), "M", std::to_string(i));
        });
    // Deliveries while the senders run must neither lose nor repeat a message.
    for (int i = 0; i < 50; ++i) JavaBridge::DeliverMessages();
    for (auto& s : senders) s.join();
    JavaBridge::DeliverMessages();

    ASSERT_EQ(delivered.size(), static_cast<std::size_t>(kThreads * kEach));
    int next[kThreads] = {};
    for (auto& [object, method, text] : delivered) {
        int t = std::stoi(object.substr(1));
        EXPECT_EQ(std::stoi(text), next[t]++);
    }
}

}  // namespace
