// The service status panel and the pulsing logo, opened as a developer opens them: the panel's rows
// and buttons on the scene's own service host, and pictures of both in Chinese and English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "game/app/GameSetup.h"
#include "game/app/Version.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DevToolsScenes.h"
#include "game/devtools/ExampleScript.h"
#include "game/services/ZandoltEngineAds.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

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
class ExampleScenesScreenshots : public testsupport::WithGameWindow<ExampleScriptTest> {
  protected:
    void Frames(int n) { ASSERT_TRUE(gameWindow->Frames(n, 0.1f)); }
    // Saves the frame as devtools-<name>.png and returns how many pixels differ from the background.
    int Shot(const std::string& name) {
        gameWindow->Shot("devtools-" + name);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gameWindow->backend().ReadFrame(px, w, h));
        int ink = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) ink += std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) > 60;
        return ink;
    }
};

TEST_F(ExampleScenesScreenshots, StatusPanelAndPulsingLogoInChineseAndEnglish) {
    if (!gameWindow->Open())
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
