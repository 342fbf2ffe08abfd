// The publisher edition in the running game: the real scenes and the desktop SDK the game registers.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/GameSetup.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/DesktopVyrPluginControls.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LogoScene.h"
#include "game/services/ZandoltEngine.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

using game::DesktopVyrPlugin;
using game::VyrelCallSDK;

// Coins earned by a window of the camp.
class CampReward : public engine::Behaviour {
  public:
    void Pay() { ++paid; }
    int paid = 0;
};

class PublisherInGameTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::HoldWebAnswers();  // the location times out: the start button shows after 10 s
        game::RegisterGame();
    }
    // Frames of the game until the scene is active, at most the given seconds.
    bool RunUntilScene(const std::string& name, float seconds) {
        for (int i = 0; i < seconds * 8; ++i) {
            if (engine::SceneManager::GetActiveScene().name == name) return true;
            Step(1, 0.125f);
        }
        return engine::SceneManager::GetActiveScene().name == name;
    }
    // From the publisher's start-up to the camp, as a player starts the game.
    void StartToCamp() {
        engine::SceneManager::LoadScene(0);
        ASSERT_TRUE(testsupport::StartToCamp(
            [this] {
                Step(1, 0.125f);
                return true;
            },
            testsupport::PressButton));
        Step(2);
    }
    static std::string Toast() {
        game::DialogManager* toast = game::DialogManager::_Instance.get();
        return toast && toast->dialog->activeSelf() ? toast->infoText->text() : std::string();
    }
};

TEST_F(PublisherInGameTest, StartUpReachesTheCampThroughTheSdkAndItsVideosPay) {
    DesktopVyrPlugin::settings().startUp = DesktopVyrPlugin::StartUpAnswer::Succeeded;
    StartToCamp();
    EXPECT_TRUE(VyrelCallSDK::Instance()->isInitSucced);
    EXPECT_EQ(VyrelCallSDK::Instance()->companyName, "Castra Desktop");

    // A window of the camp offers a video: the desktop SDK plays it and pays.
    auto* window = engine::GameObject::Create("VideoOffer")->AddComponent<CampReward>();
    VyrelCallSDK::Instance()->UniversalAds("61", VyrelCallSDK::Action::Bind(window, &CampReward::Pay));
    Step(60);
    EXPECT_EQ(window->paid, 1);

    // No video today: the toast says so and nothing is paid.
    DesktopVyrPlugin::SetState("50", "0");
    VyrelCallSDK::Instance()->UniversalAds("61", VyrelCallSDK::Action::Bind(window, &CampReward::Pay));
    EXPECT_EQ(Toast(), "暂无广告");
    Step(60);
    EXPECT_EQ(window->paid, 1);
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), 0);
}

TEST_F(PublisherInGameTest, ASilentSdkKeepsTheStartUpScene) {
    DesktopVyrPlugin::settings().startUp = DesktopVyrPlugin::StartUpAnswer::Silent;
    engine::SceneManager::LoadScene(0);
    EXPECT_FALSE(RunUntilScene(game::kLogoSceneName, 10.0f));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, game::kInitSceneName);
}

// The toast and the desktop SDK's controls as a player sees them, drawn offscreen.
class PublisherScreenshots : public testsupport::WithGameWindow<testsupport::GameTest> {
  protected:
    void Frames(int n) { ASSERT_TRUE(gameWindow->Frames(n)); }
    void Shot(const std::string& name) { gameWindow->Shot("publisher-" + name); }
};

TEST_F(PublisherScreenshots, TheToastAndTheDesktopControlsInChineseAndEnglish) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    DesktopVyrPlugin::Register();
    DesktopVyrPlugin::settings().interactive = true;
    LoadScene("Edition", [] { game::DialogManager::Create(); });
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        engine::Translations::SetLanguage(language);
#if CASTRA_DEV_TOOLS
        // The controls panel again, in this language.
        game::DesktopVyrPluginControls::ResetStatics();
        for (auto* old : engine::Engine::Get().FindObjectsOfType<game::DesktopVyrPluginControls>())
            engine::Destroy(&old->gameObject());
        Frames(2);
        ASSERT_TRUE(game::DesktopVyrPluginControls::_Instance);
        EXPECT_EQ(game::DesktopVyrPluginControls::_Instance->lines->text().rfind(
                      engine::Translations::Get("DESKTOP_SDK/title"), 0),
                  0u);
#endif
        const bool chinese = language == "zh-CN";
        game::DialogManager::_Instance->ShowDialog(chinese ? VyrelCallSDK::NO_ADS_NOTICE
                                                           : VyrelCallSDK::PURCHASE_COMPLETE_NOTICE);
        Frames(1);
        Shot(chinese ? "zh" : "en");
    }
}

}  // namespace
