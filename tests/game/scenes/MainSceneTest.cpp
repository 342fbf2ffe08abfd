// The camp as a player reaches it: from the splash's start button into "MainScene", one home wave
// started with the camp's button, fought to its end and its reward saved, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameSetup.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngine.h"
#include "game/ui/TranslationsController.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

class MainSceneTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::HoldWebAnswers();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
        engine::UiSystem::Install()->SetAutoDraw(false);
        overlay_ = engine::RenderSystem::Get().AddOverlay(
            100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    }
    void TearDown() override {
        engine::RenderSystem::Get().RemoveOverlay(overlay_);
        engine::UiSystem::Install()->SetAutoDraw(true);
        engine::TextMeasurer::SetCurrent(nullptr);
        backend.Close();
        GameTest::TearDown();
    }
    // Runs frames of 0.125 s until the condition holds, at most `limit` of them.
    template <class Condition>
    bool FramesUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (!backend.PollEvents()) return false;
            Step(1, 0.125f);
            backend.Present();
        }
        return done();
    }
    void Shot(const std::string& name) {
        const std::string file = dataDir() + "/game-" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(file));
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/game-" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    static game::MainController& Main() {
        return *engine::GameObject::Find("MainController")->GetComponent<game::MainController>();
    }

    engine::SdlBackend backend;
    int overlay_ = 0;
};

TEST_F(MainSceneTest, TheStartButtonLeadsToTheCampWhereAWaveIsFoughtAndItsRewardSaved) {
    if (!backend.Open("Castra", 1280, 720))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    game::RegisterGame();
    // A returning player, so that the wave is fought without the first run's tutorial.
    for (int i = 0; i < 28; ++i) engine::PlayerPrefs::SetInt("tutorialStep_" + std::to_string(i), 1);
    engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    engine::SceneManager::LoadScene("SplashScene");
    auto frame = [this] {
        if (!backend.PollEvents()) return false;
        Step(1, 0.125f);
        backend.Present();
        return true;
    };
    ASSERT_TRUE(testsupport::StartToCamp(frame, testsupport::PressButton));

    // In the camp, between waves.
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::Upgrade);
    engine::GameObject* next = engine::GameObject::Find("ButtonNextWave");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeInHierarchy());
    game::UIWaveController& bar =
        *engine::GameObject::Find("MainController")->GetComponent<game::UIWaveController>();
    EXPECT_EQ(bar.textBar->text(), engine::Translations::Get("NORMAL/wave") + " 1");
    Shot("camp");

    FramesUntil([] { return false; }, 8);  // the button takes no press in the scene's first second
    next->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::UpgradeStarted);
    FramesUntil([] { return false; }, 8);
    Shot("wave");
    // Every cohort is on the field once the countdown ends; the camp has no defenders yet, so the
    // blows a tower would strike are struck here.
    engine::GameObject* root = engine::GameObject::Find("MainController");
    game::WaveController& wave = *root->GetComponent<game::WaveController>();
    ASSERT_TRUE(FramesUntil([&wave] { return !wave.isWavePlaying(); }, 200));
    FramesUntil([] { return false; }, 8);
    EXPECT_TRUE(game::MainController::expectingFinishGame);
    auto& enemies = root->GetComponent<game::UpgradesController>()->cohortsEnemyArray;
    ASSERT_EQ(enemies.size(), 4u);
    for (const auto& cohort : enemies) {
        ASSERT_TRUE(cohort && cohort->IsAnySoldierAlive());
        for (const auto& soldier : cohort->soldiersArray)
            if (soldier) soldier->Hitted(1e6f, false, nullptr);
    }
    ASSERT_TRUE(
        FramesUntil([] { return game::MainController::worldScreen == game::WorldScreen::Upgrade; }, 200));
    EXPECT_EQ(game::PlayerPrefsController::playerWave(), 2);
    FramesUntil([] { return false; }, 2);
    EXPECT_EQ(bar.textBar->text(), engine::Translations::Get("NORMAL/wave") + " 2");
    Shot("won");

    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerWave", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerVictories", 0), 1);
}

}  // namespace
