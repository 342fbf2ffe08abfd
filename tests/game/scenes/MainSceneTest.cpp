// The camp as a player reaches it: from the splash's start button into "MainScene", one home wave
// started with the camp's button, fought to its end and its reward saved, drawn offscreen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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

class MainSceneTest : public testsupport::WithGameWindow<testsupport::GameTest> {
  protected:
    void SetUp() override {
        WithGameWindow::SetUp();
        testsupport::HoldWebAnswers();
    }
    // Runs frames of 0.125 s until the condition holds, at most `limit` of them.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        return gameWindow->FramesUntil(done, limit, 0.125f);
    }
    void Shot(const std::string& name) { gameWindow->Shot("game-" + name); }
    static game::MainController& Main() {
        return *engine::GameObject::Find("MainController")->GetComponent<game::MainController>();
    }
};

TEST_F(MainSceneTest, TheStartButtonLeadsToTheCampWhereAWaveIsFoughtAndItsRewardSaved) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    game::RegisterGame();
    // A returning player, so that the wave is fought without the first run's tutorial.
    for (int i = 0; i < 28; ++i) engine::PlayerPrefs::SetInt("tutorialStep_" + std::to_string(i), 1);
    engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    engine::SceneManager::LoadScene("SplashScene");
    ASSERT_TRUE(testsupport::StartToCamp([this] { return gameWindow->Frame(0.125f); }, testsupport::PressButton));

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
