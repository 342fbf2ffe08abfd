// The service status panel and the pulsing logo, opened as a developer opens them: the panel's rows
// and buttons on the scene's own service host, and pictures of both in Chinese and English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameSetup.h"
#include "game/app/Version.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DevToolsScenes.h"
#include "game/devtools/ExampleScript.h"
#include "game/services/ZandoltEngineAds.h"
#include "support/GameTest.h"

namespace {

using game::ExampleScript;

class ExampleScriptTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The location service never answers here; the panel does not wait for it.
        testsupport::HoldWebAnswers();
        game::RegisterGame();
    }
    ExampleScript& Open(const std::string& scene) {
        EXPECT_TRUE(game::OpenDevToolsScene(scene));
        engine::SceneManager::LoadScene(0);
        Step();
        auto* canvas = engine::GameObject::Find("CanvasServices");
        return *canvas->GetComponent<ExampleScript>();
    }
    // Frames until the advertising component has started.
    void UntilAdsStarted(const ExampleScript& panel) {
        for (int i = 0; i < 300; ++i) {
            const game::ZandoltEngineAds* ads = panel.zandoltEngineAds.get();
            if (ads && ads->status() == ExampleScript::ComponentStatus::INITIALIZED) return;
            Step(1, 0.1f);
        }
        FAIL() << "the advertising component never started";
    }
};

TEST_F(ExampleScriptTest, ShowsInterstitialsNotReadyVideosReadyAndTheProjectVersion) {
    ExampleScript& panel = Open(game::kServicesExampleScene);
    ASSERT_TRUE(panel.zandoltEngine) << "the scene brings its own engine object";
    EXPECT_EQ(panel.dataTextAdsInterstitial->text(), "OFF") << "before the advertising has started";
    UntilAdsStarted(panel);
    Step();
    EXPECT_EQ(panel.dataTextAdsInterstitial->text(), "NOT READY");
    EXPECT_EQ(panel.dataTextAdsInterstitial->color(), panel.colorERROR);
    EXPECT_EQ(panel.dataTextAdsVideoReward->text(), "READY");
    EXPECT_EQ(panel.dataTextAdsVideoReward->color(), panel.colorINITIALIZED);
    EXPECT_EQ(panel.dataTextVersion->text(), game::kGameVersion);
    EXPECT_EQ(panel.textCloudStatus->text(), "CLOUD IDLE");
}

TEST_F(ExampleScriptTest, AVideoShowsPlayingThenItsOutcomeAfterTheFrame) {
    ExampleScript& panel = Open(game::kServicesExampleScene);
    UntilAdsStarted(panel);
    EXPECT_EQ(panel.textVideoRewardStatus->text(), "VIDEO NOT PLAYING");
    panel.ButtonShowVideo();
    EXPECT_EQ(panel.textVideoRewardStatus->text(), "VIDEO PLAYING");
    // This edition's videos complete the moment they are asked for.
    Step();
    EXPECT_EQ(panel.textVideoRewardStatus->text(), "VIDEO COMPLETED");
    EXPECT_FALSE(panel.isWaitingForVideo);
}

TEST_F(ExampleScriptTest, OnlyTheFirstCloudPressActsAsNothingClearsThePendingMark) {
    ExampleScript& panel = Open(game::kServicesExampleScene);
    UntilAdsStarted(panel);
    // A cloud save restarts the auto-save count: that shows whether a press reached the engine.
    game::PlayerPrefsController::timeSaveCounter = 5.0f;
    panel.ButtonSaveGame();
    EXPECT_EQ(game::PlayerPrefsController::timeSaveCounter, 0.0f);
    game::PlayerPrefsController::timeSaveCounter = 5.0f;
    panel.ButtonSaveGame();
    panel.ButtonLoadGame();
    EXPECT_EQ(game::PlayerPrefsController::timeSaveCounter, 5.0f);
    EXPECT_TRUE(panel.isWaitingForCloud);
}

// Pictures of the panel and the logo scene, kept in CASTRA_SHOTS_DIR when it is set.
class ExampleScenesScreenshots : public ExampleScriptTest {
  protected:
    void SetUp() override {
        ExampleScriptTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
        engine::UiSystem::Install()->SetAutoDraw(false);
        overlay_ = engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    }
    void TearDown() override {
        engine::RenderSystem::Get().RemoveOverlay(overlay_);
        engine::UiSystem::Install()->SetAutoDraw(true);
        engine::TextMeasurer::SetCurrent(nullptr);
        backend.Close();
        ExampleScriptTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.PollEvents());
            Step(1, 0.1f);
            backend.Present();
        }
    }
    // Saves the frame as devtools-<name>.png and returns how many pixels differ from the background.
    int Shot(const std::string& name) {
        const std::string file = dataDir() + "/devtools-" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(file));
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/devtools-" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(backend.ReadFrame(px, w, h));
        int ink = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) ink += std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) > 60;
        return ink;
    }

    engine::SdlBackend backend;
    int overlay_ = 0;
};

TEST_F(ExampleScenesScreenshots, StatusPanelAndPulsingLogoInChineseAndEnglish) {
    if (!backend.Open("DevTools", 1280, 720))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        engine::Translations::SetLanguage(language);
        ExampleScript& panel = Open(game::kServicesExampleScene);
        UntilAdsStarted(panel);
        Frames(2);
        EXPECT_GT(Shot("services-" + tag), 20000);

        ASSERT_TRUE(game::OpenDevToolsScene(game::kLogoExampleScene));
        engine::SceneManager::LoadScene(0);
        Frames(6);
        EXPECT_GT(Shot("logo-" + tag), 20000);
    }
}

}  // namespace
