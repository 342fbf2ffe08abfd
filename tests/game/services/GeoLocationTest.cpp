#include <gtest/gtest.h>

#include <ostream>

#include <optional>

#include "engine/net/Http.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "support/GameTest.h"

using game::ZandoltEngineGeoLocation;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

struct GeoCase {
    const char* name;
    long status;
    const char* body;
    const char* transportError;
    Status expected;
    const char* storedCode;  // null: nothing stored
};

void PrintTo(const GeoCase& c, std::ostream* os) { *os << c.name; }

class GeoLocation : public testsupport::GameTest, public ::testing::WithParamInterface<GeoCase> {};

TEST_P(GeoLocation, TheAnswerSetsTheStatusAndStoresOnlyAFoundCode) {
    const GeoCase& c = GetParam();
    int requests = 0;
    engine::Http::SetFakeResponder([&](const engine::HttpRequestInfo&) {
        ++requests;
        engine::FakeResponse r;
        r.status = c.status;
        r.body = c.body;
        r.transportError = c.transportError;
        return std::optional<engine::FakeResponse>(r);
    });
    engine::Log::SetEchoToStderr(false);
    auto* geo = engine::GameObject::Create("geo")->AddComponent<ZandoltEngineGeoLocation>();
    geo->Initialize({}, false);
    EXPECT_EQ(geo->status(), Status::INITIALIZING);
    Step(3);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(geo->status(), c.expected);
    if (c.storedCode) {
        EXPECT_EQ(engine::PlayerPrefs::GetString(ZandoltEngineGeoLocation::keySaveCountry), c.storedCode);
        EXPECT_EQ(geo->userCountryCode, c.storedCode);
    } else {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(ZandoltEngineGeoLocation::keySaveCountry));
        EXPECT_EQ(geo->userCountryCode, "DEF");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GeoLocation,
    ::testing::Values(GeoCase{"Found", 200, R"({"status":"success","countryCode":"IT"})", "",
                              Status::INITIALIZED, "IT"},
                      GeoCase{"NoCode", 200, R"({"status":"fail"})", "", Status::ERROR, nullptr},
                      GeoCase{"NotJson", 200, "<html>", "", Status::ERROR, nullptr},
                      GeoCase{"TransportError", 0, "", "Could not resolve host", Status::ERROR, nullptr},
                      GeoCase{"ServerError", 500, "", "", Status::ERROR, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

class GeoLocationStored : public testsupport::GameTest {};

TEST_F(GeoLocationStored, AStoredCodeSendsNoRequest) {
    int requests = 0;
    engine::Http::SetFakeResponder([&](const engine::HttpRequestInfo&) {
        ++requests;
        return std::optional<engine::FakeResponse>(engine::FakeResponse{});
    });
    engine::PlayerPrefs::SetString(ZandoltEngineGeoLocation::keySaveCountry, "FR");
    auto* geo = engine::GameObject::Create("geo")->AddComponent<ZandoltEngineGeoLocation>();
    geo->Initialize({}, false);
    Step(2);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(geo->status(), Status::INITIALIZED);
    EXPECT_EQ(geo->userCountryCode, "FR");
}

}  // namespace
