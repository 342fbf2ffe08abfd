/*
 * Checks how default settings are read from a JSON file into a map of floats, bools and texts, and
 * that a bad or absent file does not stop the start. The file is read during start-up, so
 * UseDefaults must come before StartGame, unless Initialize is called again as in the last test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "RunningServicesFixture.h"
#include "engine/platform/Paths.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineRemoteConfigRetriever.h"

using game::ZandoltEngineRemoteConfigRetriever;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

class ZandoltEngineRemoteConfigRetrieverTest : public starttest::RunningServicesTest {
  protected:
    void TearDown() override {
        // The assets folder is a static setting that outlives the fixture, so it is cleared to
        // keep one test's folder out of the next.
        engine::Paths::SetAssetsDirectory("");
        RunningServicesTest::TearDown();
    }
    ZandoltEngineRemoteConfigRetriever& Remote() { return *Host()->zandoltEngineRemoteConfigRetriever; }
    // An assets folder of the test's own holding only the defaults file with `text`.
    void UseDefaults(const std::string& text) {
        const std::filesystem::path dir = std::filesystem::path(dataDir()) / "assets";
        std::filesystem::create_directories(dir / "Data");
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before anything reads it.
        std::ofstream(dir / "Data" / "RemoteConfigDefaults.json") << text;
        engine::Paths::SetAssetsDirectory(dir.string());
    }
};

TEST_F(ZandoltEngineRemoteConfigRetrieverTest, TheShippedDefaultsAreReadAsFloatsBoolsAndTexts) {
    StartGame();
    const auto& values = Remote().defaultRemoteValues;
    ASSERT_TRUE(values.count("offer_duration"));
    // std::get throws when the variant holds another type, so these lines check the type as well
    // as the value.
    EXPECT_FLOAT_EQ(std::get<float>(values.at("offer_duration")), 600.0f);
    EXPECT_EQ(std::get<bool>(values.at("unlock_hero")), false);
    EXPECT_EQ(std::get<std::string>(values.at("ads_experiment")), "standard");
    // Start-up does not wait for it, and nothing fetches: it stays initialising.
    EXPECT_EQ(Remote().status(), Status::INITIALIZING);
    Remote().ContinueFirebaseRemote(ZandoltEngineRemoteConfigRetriever::FetchResult::Completed);
    EXPECT_EQ(Remote().status(), Status::INITIALIZED);
    EXPECT_EQ(Count("FIREBASE REMOTE CONFIG - Fetch completed successfully!"), 1);
}

TEST_F(ZandoltEngineRemoteConfigRetrieverTest, OtherJsonValuesAreKeptAsTheirText) {
    UseDefaults(R"({"ratio": 0.5, "list": [1, 2], "nothing": null})");
    StartGame();
    const auto& values = Remote().defaultRemoteValues;
    EXPECT_FLOAT_EQ(std::get<float>(values.at("ratio")), 0.5f);
    // Arrays and null have no type of their own in the map. They are kept as compact JSON text,
    // which is why the space in "[1, 2]" is gone.
    EXPECT_EQ(std::get<std::string>(values.at("list")), "[1,2]");
    EXPECT_EQ(std::get<std::string>(values.at("nothing")), "null");
}

TEST_F(ZandoltEngineRemoteConfigRetrieverTest, AMissingOrBrokenDefaultsFileLeavesNoValuesAndStartUpGoesOn) {
    // The array is never closed, so this is not even valid JSON; it ends in the same message as a
    // value that is not an object.
    UseDefaults("[1, 2");
    StartGame();
    EXPECT_TRUE(Remote().defaultRemoteValues.empty());
    EXPECT_EQ(
        Count("FIREBASE REMOTE CONFIG - The defaults in Data/RemoteConfigDefaults are not a JSON object; "
              "none are used"),
        1);

    // The folder itself stays in use, so the second Initialize finds no file there and must drop
    // to an empty map.
    std::filesystem::remove(std::filesystem::path(dataDir()) / "assets" / "Data" /
                            "RemoteConfigDefaults.json");
    ForgetLines();
    Remote().debugEnabled = true;
    Remote().Initialize(Host(), true);
    EXPECT_TRUE(Remote().defaultRemoteValues.empty());
    EXPECT_EQ(Count("Local game balance JSON file not resources with name: Data/RemoteConfigDefaults"), 1);
}

}  // namespace
