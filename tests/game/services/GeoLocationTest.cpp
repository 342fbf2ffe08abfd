/*
 * Tests the location component alone and the parser it relies on for the country code. The first
 * suite feeds a faked HTTP answer to a fresh component, steps a few frames and checks its status
 * and what was stored. The second calls ParseCountryCode directly with bodies at the edges of what
 * it accepts. The last test shows that a code already in the preferences is used without a
 * request.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <ostream>
#include <string>

#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "support/GameTest.h"

using game::ZandoltEngineGeoLocation;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

// An answer nested `levels` deep under the code, as a hostile or broken service could send.
std::string DeepAnswer(int levels) {
    // DeepAnswer(2) gives {"countryCode":[[]]}: the brackets balance, so the text is well-formed
    // JSON and only its depth and type are wrong.
    return R"({"countryCode":)" + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + "}";
}

// One faked HTTP answer with the status and the stored code it must lead to.
struct GeoCase {
    const char* name;
    long status;
    std::string body;
    const char* transportError;
    Status expected;
    const char* storedCode;  // null: nothing stored
};

void PrintTo(const GeoCase& c, std::ostream* os) { *os << c.name; }

class GeoLocation : public testsupport::GameTest, public ::testing::WithParamInterface<GeoCase> {};

TEST_P(GeoLocation, TheAnswerSetsTheStatusAndStoresOnlyAFoundCode) {
    const GeoCase& c = GetParam();
    int requests = 0;
    // Captures by reference, so the counter and the case must stay alive while requests can still
    // arrive; both last until the test ends.
    engine::Http::SetFakeResponder([&](const engine::HttpRequestInfo&) {
        ++requests;
        engine::FakeResponse r;
        r.status = c.status;
        r.body = c.body;
        r.transportError = c.transportError;
        return std::optional<engine::FakeResponse>(r);
    });
    // Most cases fail on purpose, so the echo is off while the component runs and is turned back
    // on before the checks.
    engine::Log::SetEchoToStderr(false);
    auto* geo = engine::GameObject::Create("geo")->AddComponent<ZandoltEngineGeoLocation>();
    geo->Initialize({}, false);
    // Initialize only starts the work; the outcome arrives in the frames stepped next.
    EXPECT_EQ(geo->status(), Status::INITIALIZING);
    Step(3);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(geo->status(), c.expected);
    // A found code must be both in the preferences and in the component. After a failure the key
    // must be absent, not just empty, and the component keeps "DEF".
    if (c.storedCode) {
        EXPECT_EQ(engine::PlayerPrefs::GetString(ZandoltEngineGeoLocation::keySaveCountry), c.storedCode);
        EXPECT_EQ(geo->userCountryCode, c.storedCode);
    } else {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZandoltEngineGeoLocation::keySaveCountry));
        EXPECT_EQ(geo->userCountryCode, "DEF");
    }
}

// The cases fail at different stages: no connection, an HTTP error status, text that is not JSON,
// and JSON whose code is missing, of the wrong type or too long. The 100000-level case also shows
// that deep nesting ends in an ordinary error and not in a stack overflow.
INSTANTIATE_TEST_SUITE_P(
    Answers, GeoLocation,
    ::testing::Values(
        GeoCase{"Found", 200, R"({"status":"success","countryCode":"IT"})", "", Status::INITIALIZED, "IT"},
        GeoCase{"NoCode", 200, R"({"status":"fail"})", "", Status::ERROR, nullptr},
        GeoCase{"NotJson", 200, "<html>", "", Status::ERROR, nullptr},
        GeoCase{"TransportError", 0, "", "Could not resolve host", Status::ERROR, nullptr},
        GeoCase{"ServerError", 500, "", "", Status::ERROR, nullptr},
        GeoCase{"CodeNestedAHundredThousandDeep", 200, DeepAnswer(100000), "", Status::ERROR, nullptr},
        GeoCase{"CodeIsANumber", 200, R"({"countryCode":39})", "", Status::ERROR, nullptr},
        GeoCase{"CodeTooLong", 200, R"({"countryCode":"ITALIA-REPUBBLICA"})", "", Status::ERROR, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// One body with the outcome and code that the parser must return for it.
struct ParseCase {
    const char* name;
    std::string body;
    game::CountryCodeAnswer::Outcome outcome;
    const char* code;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseCountryCode : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCountryCode, AcceptsOnlyAShortPrintableTextAtTheTopLevel) {
    const ParseCase& c = GetParam();
    const game::CountryCodeAnswer answer = game::ParseCountryCode(c.body);
    // The problem text is added to the failure message, so a wrong outcome shows the parser's own
    // reason.
    EXPECT_EQ(answer.outcome, c.outcome) << answer.problem;
    EXPECT_EQ(answer.code, c.code);
    // The problem text stays on one line of at most 200 characters whatever the body holds; the
    // case with 100000 characters of bad literal puts this to the test.
    EXPECT_LE(answer.problem.size(), 200u);
    EXPECT_EQ(answer.problem.find('\n'), std::string::npos);
}

using Outcome = game::CountryCodeAnswer::Outcome;
INSTANTIATE_TEST_SUITE_P(
    Bodies, ParseCountryCode,
    ::testing::Values(
        ParseCase{"Plain", R"({"countryCode":"IT"})", Outcome::Found, "IT"},
        ParseCase{"SixteenCharacters", R"({"countryCode":"ABCDEFGHIJKLMNOP"})", Outcome::Found,
                  "ABCDEFGHIJKLMNOP"},
        ParseCase{"FirstOfTwoCodesCounts", R"({"countryCode":"IT","countryCode":"FR"})", Outcome::Found,
                  "IT"},
        ParseCase{"NestedCodeIsNotTheCode", R"({"data":{"countryCode":"IT"}})", Outcome::Missing, ""},
        ParseCase{"TopLevelArray", R"([{"countryCode":"IT"}])", Outcome::Missing, ""},
        ParseCase{"SeventeenCharacters", R"({"countryCode":"ABCDEFGHIJKLMNOPQ"})", Outcome::Refused, ""},
        ParseCase{"EmptyText", R"({"countryCode":""})", Outcome::Refused, ""},
        ParseCase{"ControlCharacter", R"({"countryCode":"I\u0001T"})", Outcome::Refused, ""},
        ParseCase{"NonAscii", R"({"countryCode":"\u00c9S"})", Outcome::Refused, ""},
        ParseCase{"Null", R"({"countryCode":null})", Outcome::Refused, ""},
        ParseCase{"Object", R"({"countryCode":{"iso":"IT"}})", Outcome::Refused, ""},
        ParseCase{"DeepElsewhere",
                  R"({"countryCode":"IT","x":)" + std::string(1000, '[') + std::string(1000, ']') + "}",
                  Outcome::Unreadable, ""},
        ParseCase{"TruncatedAfterTheCode", R"({"countryCode":"IT",)", Outcome::Unreadable, ""},
        ParseCase{"LongBadLiteral", "{\"countryCode\":" + std::string(100000, 'x') + "}", Outcome::Unreadable,
                  ""},
        ParseCase{"Empty", "", Outcome::Unreadable, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class GeoLocationStored : public testsupport::GameTest {};

TEST_F(GeoLocationStored, AStoredCodeSendsNoRequest) {
    int requests = 0;
    engine::Http::SetFakeResponder([&](const engine::HttpRequestInfo&) {
        ++requests;
        return std::optional<engine::FakeResponse>(engine::FakeResponse{});
    });
    // Stored before Initialize, which is when the component decides whether to ask.
    engine::PlayerPrefs::SetString(ZandoltEngineGeoLocation::keySaveCountry, "FR");
    auto* geo = engine::GameObject::Create("geo")->AddComponent<ZandoltEngineGeoLocation>();
    geo->Initialize({}, false);
    Step(2);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(geo->status(), Status::INITIALIZED);
    EXPECT_EQ(geo->userCountryCode, "FR");
}

}  // namespace
