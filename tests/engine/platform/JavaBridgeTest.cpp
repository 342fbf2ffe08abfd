#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <tuple>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "support/AllocationCount.h"

namespace {

using engine::JavaBridge;
using engine::JavaCallResult;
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

// Arguments written in place go through lists the bridge keeps: a function that calls again must still
// read its own arguments afterwards, not those of the call it made.
TEST_F(JavaBridgeTest, ANestedCallLeavesTheArgumentsOfTheCallAroundItAlone) {
    std::vector<std::string> seenAfter, inner;
    JavaBridge::RegisterClass(
        "com.example.Plugin",
        {{"outer",
          [&](const std::vector<std::string>& a) -> std::optional<std::string> {
              for (int depth = 0; depth < 3; ++depth)
                  JavaBridge::TryCallStatic("com.example.Plugin", "inner",
                                            {"a much longer text than the outer call's own", "x", "y", "z"});
              seenAfter = a;
              return a[0] + a[1];
          }},
         {"inner", [&](const std::vector<std::string>& a) -> std::optional<std::string> {
              inner = a;
              return std::nullopt;
          }}});
    const std::string id = "104";
    JavaCallResult result = JavaBridge::TryCallStatic("com.example.Plugin", "outer", {id, "", "strNull"});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.value, "104");
    EXPECT_EQ(seenAfter, (std::vector<std::string>{"104", "", "strNull"}));
    EXPECT_EQ(inner,
              (std::vector<std::string>{"a much longer text than the outer call's own", "x", "y", "z"}));
    // Fewer arguments than the call before: the list is as long as this call's.
    result = JavaBridge::TryCallStatic("com.example.Plugin", "outer", {"7", "8"});
    EXPECT_EQ(seenAfter, (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(JavaBridge::TryCallStatic("com.example.Other", "outer", {"7"}).error,
              "no class com.example.Other");
}

// The phone's SDK answers the game a few times a minute for a whole session: once the first exchange
// has made its room, a call and a message, of any length up to it, take nothing from the heap, and
// reused messages carry exactly their own texts.
TEST_F(JavaBridgeTest, ARepeatedExchangeTakesNothingFromTheHeapOnceWarm) {
    JavaBridge::RegisterClass("com.example.Plugin",
                              {{"ask", [](const std::vector<std::string>& a) -> std::optional<std::string> {
                                    JavaBridge::SendMessage("VyrelCallSDK", "ThreadGetState", a[0]);
                                    return std::string();
                                }}});
    // Compares in place, and captures one reference like the engine's own captureless dispatcher: a
    // copy of what arrives, or a capture too large for the function's own room, would take the heap.
    struct Tally {
        std::string expected;
        int matching = 0, others = 0;
    } tally;
    JavaBridge::SetMessageDispatcher(
        [&tally](const std::string& o, const std::string& m, const std::string& t) {
            (o == "VyrelCallSDK" && m == "ThreadGetState" && t == tally.expected ? tally.matching
                                                                                 : tally.others)++;
        });
    const std::string answer =
        R"({"act":"60","id":"104","state":"1","timeInterval":"30","totalClickTime":"0"})";
    auto exchange = [](const std::string& text) {
        JavaBridge::TryCallStatic("com.example.Plugin", "ask", {text, "", ""});
        JavaBridge::DeliverMessages();
    };
    tally.expected = answer;
    exchange(answer);
    exchange(answer);  // the queue and the delivered batch each have their room now
    const long long before = testsupport::AllocationsOnThisThread();
    exchange(answer);
    exchange(answer);
    EXPECT_EQ(testsupport::AllocationsOnThisThread() - before, 0);
    tally.expected = "7";
    exchange("7");
    EXPECT_EQ(tally.matching, 5);
    EXPECT_EQ(tally.others, 0);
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
