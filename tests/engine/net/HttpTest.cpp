/*
 * Exercises the HTTP client through its static interface, mostly with a fake responder that stands
 * in for the network and once with a real socket. A request returns at once, and its callback runs
 * later, inside a Poll on the calling thread, so each test sends, polls and then looks at what the
 * callback stored. The client and the log are shared by the whole process, which is why the
 * fixture resets both around every test.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "engine/platform/Log.h"

namespace {

using engine::FakeResponse;
using engine::Http;
using engine::HttpOptions;
using engine::HttpRequestInfo;
using engine::HttpResult;
using engine::Log;
using ::testing::HasSubstr;
using ::testing::Not;

FakeResponse Fake(long status, std::string body, std::string transportError = "", double delay = 0) {
    FakeResponse f;
    f.status = status;
    f.body = std::move(body);
    f.transportError = std::move(transportError);
    f.delaySeconds = delay;
    return f;
}

class HttpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Http::Reset();
        Log::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Http::Reset();
        Log::SetEchoToStderr(true);
    }

    // Polls until done() holds or the time is up; returns the seconds it took.
    static double PollUntil(const std::function<bool()>& done, double limitSeconds) {
        // The steady clock cannot be set back, so a change of system time does not upset the
        // limit.
        auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // done() is tested before the first Poll, so a condition that already holds costs nothing.
        // Running out of time is not reported, so callers must check their own condition
        // afterwards.
        while (!done() && elapsed() < limitSeconds) {
            Http::Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return elapsed();
    }
};

TEST_F(HttpTest, AnswerArrivesOnlyAtPollWithTheRequestAsSent) {
    std::vector<HttpRequestInfo> seen;
    Http::SetFakeResponder([&](const HttpRequestInfo& info) -> std::optional<FakeResponse> {
        seen.push_back(info);
        return Fake(201, "pong");
    });
    std::vector<HttpResult> results;
    Http::Post("https://api.example/ping", "{\"a\":1}", "application/json",
               [&](const HttpResult& r) { results.push_back(r); });
    // The responder could answer at once, yet the result is held back and the request counts as
    // pending until Poll.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(Http::PendingCount(), 1);

    Http::Poll();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].status, 201);
    EXPECT_EQ(results[0].body, "pong");
    EXPECT_EQ(results[0].error, "");
    EXPECT_EQ(Http::PendingCount(), 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "{\"a\":1}");
    EXPECT_EQ(seen[0].contentType, "application/json");

    Http::Poll();
    EXPECT_EQ(results.size(), 1u) << "a callback runs once";
}

TEST_F(HttpTest, FailedAndBoundaryAnswers) {
    struct Case {
        const char* name;
        FakeResponse fake;
        HttpOptions options;
        bool ok;
        long status;
        std::string body;
        std::string errorPart;
    };
    const std::string big(1000, 'x');
    // The options start with the timeout in seconds and the body cap in bytes. The cap is
    // inclusive: 1000 bytes pass under a cap of 1000, while 1001 fail with an empty body but keep
    // status 200. A 0.02 s delay fits a 1 s timeout; a 30 s delay against 0.05 s ends with status
    // 0, as a transport error does.
    const Case cases[] = {
        {"error status keeps its body", Fake(404, "missing"), {}, false, 404, "missing", "404"},
        {"transport error", Fake(0, "", "Could not resolve host: a"), {}, false, 0, "", "Could not resolve"},
        {"body over the cap", Fake(200, big + "y"), {10, 1000, {}}, false, 200, "", "1000 bytes"},
        {"body at the cap", Fake(200, big), {10, 1000, {}}, true, 200, big, ""},
        {"delay within the timeout", Fake(200, "late", "", 0.02), {1, 1000, {}}, true, 200, "late", ""},
        {"delay beyond the timeout", Fake(200, "never", "", 30), {0.05, 1000, {}}, false, 0, "", "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Http::SetFakeResponder([&](const HttpRequestInfo&) { return std::optional<FakeResponse>(c.fake); });
        std::optional<HttpResult> result;
        Http::Get(
            "https://api.example/x", [&](const HttpResult& r) { result = r; }, c.options);
        double took = PollUntil([&] { return result.has_value(); }, 5);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(result);
        // Far below the fake delay of 30 s, so the timeout case passes only if the client gives up
        // by itself.
        EXPECT_LT(took, 2.0);
        EXPECT_EQ(result->ok, c.ok);
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, c.body);
        // Every string contains the empty one, so HasSubstr would accept any error here; success
        // needs the exact comparison.
        if (c.errorPart.empty()) {
            EXPECT_EQ(result->error, "");
        } else {
            EXPECT_THAT(result->error, HasSubstr(c.errorPart));
        }
    }
}

TEST_F(HttpTest, RefusesAddressesThatAreNotHttps) {
    // Counts calls of the responder; it must stay at 0, since a refused request is not to be
    // passed on.
    int asked = 0;
    Http::SetFakeResponder([&](const HttpRequestInfo&) -> std::optional<FakeResponse> {
        ++asked;
        return FakeResponse{};
    });
    for (const char* url : {"http://api.example/x?key=SECRET", "ftp://api.example/", "api.example", ""}) {
        SCOPED_TRACE(url);
        // Errors add up over the loop, so each round compares with its own starting count.
        int errorsBefore = Log::Count(engine::LogType::Error);
        std::optional<HttpResult> result;
        Http::Get(url, [&](const HttpResult& r) { result = r; });
        EXPECT_EQ(Log::Count(engine::LogType::Error), errorsBefore + 1);
        // The first address carries a key in its query, which must not end up in the log message
        // about the refusal.
        EXPECT_THAT(Log::LastMessage(), Not(HasSubstr("SECRET")));
        EXPECT_FALSE(result) << "the callback waits for Poll";
        Http::Poll();
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->ok);
        EXPECT_THAT(result->error, HasSubstr("https"));
    }
    EXPECT_EQ(asked, 0);

    std::optional<HttpResult> injected;
    // The address is acceptable here; the line break in the content type is not, as it would begin
    // a header line of its own.
    Http::Post("https://api.example/x", "", "text/plain\r\nX-Evil: 1",
               [&](const HttpResult& r) { injected = r; });
    Http::Poll();
    ASSERT_TRUE(injected);
    EXPECT_FALSE(injected->ok);
    EXPECT_EQ(asked, 0);
}

TEST_F(HttpTest, CancelledCallbacksNeverRun) {
    Http::SetFakeResponder(
        [](const HttpRequestInfo&) { return std::optional<FakeResponse>(FakeResponse{}); });
    std::vector<int> ran;
    // Declared ahead of the requests because the third callback captures it by reference, while
    // its value is known only once the fourth request is made.
    engine::HttpRequestId last = 0;
    auto first = Http::Get("https://api.example/1", [&](const HttpResult&) { ran.push_back(1); });
    auto second = Http::Get("https://api.example/2", [&](const HttpResult&) { ran.push_back(2); });
    // The third cancels the last, which has finished too and is due in the same Poll.
    Http::Get("https://api.example/3", [&](const HttpResult&) {
        ran.push_back(3);
        Http::Cancel(last);
    });
    last = Http::Get("https://api.example/4", [&](const HttpResult&) { ran.push_back(4); });
    Http::Cancel(first);
    Http::Cancel(second);
    Http::Cancel(12345678);  // unknown ids are ignored
    // Four requests less the two cancelled; the unknown id changes nothing.
    EXPECT_EQ(Http::PendingCount(), 2);

    Http::Poll();
    // Callback 3 runs before 4 and cancels it within the same Poll, so 4 must be dropped although
    // its answer is ready.
    EXPECT_EQ(ran, std::vector<int>{3});
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, RealTransferToAClosedLocalPortFailsCleanly) {
    // A bound socket that does not listen refuses connections, and nobody else can take its port.
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // Zeroed, so the port is 0 and bind lets the system pick a free one; getsockname then reads
    // back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    std::string url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    std::optional<HttpResult> result;
    std::thread::id callbackThread;
    // No fake responder is set in this test, so the request goes out to the socket.
    Http::Get(
        url,
        [&](const HttpResult& r) {
            result = r;
            callbackThread = std::this_thread::get_id();
        },
        HttpOptions{3, 1024, {}});
    // The 10 s limit lies well above the request's own 3 s timeout, so the client has time to
    // report its failure first.
    double took = PollUntil([&] { return result.has_value(); }, 10);
    // Closed only after the result is in, since closing it earlier would free the port for another
    // process.
    close(sock);

    ASSERT_TRUE(result);
    EXPECT_LT(took, 3.5);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, 0);
    // Leaves out the first letter to match both "Connect" and "connect".
    EXPECT_THAT(result->error, HasSubstr("onnect"));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

}  // namespace
