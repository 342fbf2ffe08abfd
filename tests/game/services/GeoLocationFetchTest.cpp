/*
 * Starts the whole game with a faked location service and checks both sides of the exchange.
 * Answer installs the fake before StartGame runs, since the request goes out during start-up, and
 * each request is recorded for the test to inspect. The tests then read the component's status,
 * the stored preference and the captured log lines. Failures are run as parameterized cases that
 * share one body and differ in the answer and the expected log prefix.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineGeoLocation.h"

using game::ZandoltEngineGeoLocation;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

// How the running game asks the location service: what it sends, and what becomes of answers that
// are slow, too large or refused.
class GeoLocationFetchTest : public starttest::RunningServicesTest {
  protected:
    // The location service answers with `answer`; each request is kept.
    void Answer(engine::FakeResponse answer) {
        // The answer is captured by value, so it outlives this call, while requests is reached
        // through the fixture, which must still exist whenever the responder runs.
        engine::Http::SetFakeResponder([this, answer](const engine::HttpRequestInfo& info) {
            requests.push_back(info);
            return std::optional<engine::FakeResponse>(answer);
        });
    }
    // Usable only after StartGame, because it goes through the running host.
    ZandoltEngineGeoLocation& Geo() { return *Host()->zandoltEngineGeoLocation; }

    std::vector<engine::HttpRequestInfo> requests;
};

TEST_F(GeoLocationFetchTest, TheFirstStartAsksOnceOverHttpsWithATimeOutAndASizeCap) {
    engine::FakeResponse found;
    found.body = R"({"status":"success","countryCode":"CN"})";
    Answer(found);
    StartGame();
    // Exactly one request: asking again during the same start would fail here.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].url, Geo().serviceAddress);
    EXPECT_DOUBLE_EQ(requests[0].options.timeoutSeconds, 10.0);
    EXPECT_EQ(requests[0].options.maxBytes, ZandoltEngineGeoLocation::kMaxAnswerBytes);
    EXPECT_EQ(Geo().status(), Status::INITIALIZED);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZandoltEngineGeoLocation::keySaveCountry), "CN");
    EXPECT_EQ(Count("GEO LOCATION - Saved country code: CN"), 1);
}

TEST_F(GeoLocationFetchTest, AStoredCodeIsLoadedWithoutAsking) {
    // The responder is installed even though no request is expected; it is what would record one
    // if it were sent.
    Answer({});
    engine::PlayerPrefs::SetString(ZandoltEngineGeoLocation::keySaveCountry, "IT");
    StartGame();
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Geo().status(), Status::INITIALIZED);
    EXPECT_EQ(Geo().userCountryCode, "IT");
    EXPECT_EQ(Count("GEO LOCATION - Loaded country code: IT"), 1);
}

// The time-out of these requests, in real time.
constexpr double kShortTimeout = 0.2;

// One failing answer, with the start of the log line it must cause.
struct FailedFetchCase {
    const char* name;
    engine::FakeResponse answer;
    const char* errorPrefix;
};
// Makes googletest print the case name instead of the raw bytes of the struct.
void PrintTo(const FailedFetchCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedFetches : public GeoLocationFetchTest, public ::testing::WithParamInterface<FailedFetchCase> {};

TEST_P(FailedFetches, EndInErrorWithNothingStoredSoTheNextStartAsksAgain) {
    const FailedFetchCase& c = GetParam();
    Answer(c.answer);
    // The tweak runs while the game is being set up, so the short time-out is in place before the
    // request is made.
    StartGame([](game::ZandoltEngine& host, game::ZandoltEngineConfiguration&) {
        host.gameObject().GetComponent<ZandoltEngineGeoLocation>()->requestTimeoutSeconds = kShortTimeout;
    });
    // Start-up does not wait for a slow answer; its failure still arrives and is taken.
    for (int i = 0; i < 100 && Geo().status() != Status::ERROR; ++i) {
        // Up to 100 rounds of 10 ms give at least one second of real time, five times the 0.2 s
        // time-out. Sleeping is needed because the time-out follows the real clock, and Step then
        // lets the component take the result.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Step(1);
    }
    EXPECT_EQ(Geo().status(), Status::ERROR);
    // Only the prefix is compared, so the rest of the message may vary, but the line must appear
    // exactly once.
    EXPECT_EQ(CountPrefix(c.errorPrefix), 1);
    // A missing key is what makes the next start ask again, since a stored code is loaded without
    // a request.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZandoltEngineGeoLocation::keySaveCountry));
    EXPECT_EQ(Geo().userCountryCode, "DEF");
}

engine::FakeResponse Oversized() {
    engine::FakeResponse r;
    // The body is valid JSON with a good code, so size alone can make it fail: the padding fills
    // the whole limit and the text around it goes past it.
    r.body = R"({"countryCode":"CN","pad":")" + std::string(ZandoltEngineGeoLocation::kMaxAnswerBytes, 'x') +
             "\"}";
    return r;
}
engine::FakeResponse Slow() {
    engine::FakeResponse r;
    r.body = R"({"countryCode":"CN"})";
    // 5.2 s against a time-out of 0.2 s, so the good code in the body must never be taken.
    r.delaySeconds = kShortTimeout + 5;
    return r;
}
// Arrives as a normal answer; the failure shows only once the body is read.
engine::FakeResponse WithoutCode() {
    engine::FakeResponse r;
    r.body = R"({"status":"fail","message":"reserved range"})";
    return r;
}
engine::FakeResponse Unreachable() {
    engine::FakeResponse r;
    r.transportError = "Could not resolve host: geo.example.com";
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedFetches,
    ::testing::Values(FailedFetchCase{"TooLarge", Oversized(), "GEO LOCATION - Error: "},
                      FailedFetchCase{"TooSlow", Slow(), "GEO LOCATION - Error: Operation timed out"},
                      FailedFetchCase{"WithoutCountryCode", WithoutCode(),
                                      "GEO LOCATION - No country code found at JSON"},
                      FailedFetchCase{"Unreachable", Unreachable(),
                                      "GEO LOCATION - Error: Could not resolve host: geo.example.com"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeoLocationFetchTest, APlainHttpAddressIsRefusedWithAnErrorLineAndNotAsked) {
    Answer({});
    // The address is replaced before the first request, so the scheme check decides whether
    // anything is sent.
    StartGame([](game::ZandoltEngine& host, game::ZandoltEngineConfiguration&) {
        host.gameObject().GetComponent<ZandoltEngineGeoLocation>()->serviceAddress =
            "http://geo.example.com/json";
    });
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(Geo().status(), Status::ERROR);
    EXPECT_EQ(
        Count(
            "GEO LOCATION - The service address is not https and is not asked: http://geo.example.com/json"),
        1);
}

}  // namespace
