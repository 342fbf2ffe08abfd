// The camp's panel, the win and lose panels, the pause window and the three confirmations drawn
// offscreen in both languages, as a player sees them over the real main scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BattleSceneFixture.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIWindowExit.h"
#include "game/battle/UIWindowPause.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"

namespace {

using game::WorldScreen;

class BattleWindowsScreenshotTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
        engine::UiSystem::Install()->SetAutoDraw(false);
        overlay_ =
            engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
        translations =
            engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    }
    void TearDown() override {
        engine::RenderSystem::Get().RemoveOverlay(overlay_);
        engine::UiSystem::Install()->SetAutoDraw(true);
        engine::TextMeasurer::SetCurrent(nullptr);
        backend.Close();
        BattleSceneTest::TearDown();
    }
    void Frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.PollEvents());
            Step(1, dt);
            backend.Present();
        }
    }
    void Shot(const std::string& name) {
        const std::string file = dataDir() + "/battle-" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/battle-" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        EXPECT_TRUE(std::filesystem::file_size(file) > 0);
    }
    // The camp in the language, a second after the scene started.
    void Camp(const std::string& language, WorldScreen screen = WorldScreen::Upgrade) {
        translations->ChangeLanguageByKey(language);
        LoadMainScene(WorldScreen::Upgrade);
        game::PlayerPrefsController::tutorialSteps[26] = true;
        Frames(32);
        game::MainController::worldScreen = screen;
    }

    engine::SdlBackend backend;
    game::TranslationsController* translations = nullptr;
    int overlay_ = 0;
};

TEST_F(BattleWindowsScreenshotTest, CampPanelEndPanelsPauseAndConfirmationsInChineseAndEnglish) {
    if (!backend.Open("Castra", 1280, 720))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";

        Camp(language);
        game::PlayerPrefsController::WallLvl = 3;
        game::PlayerPrefsController::playerMoneyDirect(200);
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->UpdateUIUpgrade();
        Frames(2);
        Shot("camp-" + tag);

        engine::PlayerPrefs::SetInt("IsOverTutorial", 0);
        ASSERT_NE(engine::InstantiatePath(game::MessageWin::PANEL_PATH), nullptr);
        Frames(18);
        Shot("win-banner-" + tag);
        Frames(30);
        ASSERT_NE(engine::InstantiatePath(game::MessageLose::PANEL_PATH), nullptr);
        Frames(18);
        Shot("lose-banner-" + tag);
        Frames(30);

        engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
        engine::GameObject* win = engine::InstantiatePath(game::MessageWin::PANEL_PATH);
        ASSERT_NE(win, nullptr);
        Frames(75);
        Shot("win-panel-" + tag);
        engine::Destroy(win);
        engine::GameObject* lose = engine::InstantiatePath(game::MessageLose::PANEL_PATH);
        ASSERT_NE(lose, nullptr);
        Frames(75);
        Shot("lose-panel-" + tag);
        lose->GetComponent<game::MessagePanel>()->CloseButtonClicked();
        Frames(2);

        ASSERT_TRUE(game::UIWindowPause::Open());
        Frames(3);
        Shot("pause-" + tag);
        for (const char* path :
             {game::UIWindowExit::BATTLE_PATH, game::UIWindowExit::WAVE_PATH, game::UIWindowExit::GAME_PATH}) {
            engine::Ref<game::UIWindowExit> exit = game::UIWindowExit::Open(path);
            ASSERT_TRUE(exit) << path;
            Frames(3);
            Shot(std::string(path).substr(std::string("Windows/Canvas").size()) + "-" + tag);
            exit->ButtonPressNo();
            Frames(2);
        }
    }
}

}  // namespace
