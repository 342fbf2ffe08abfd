#include "WindowShotsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"

namespace battletest {

void WindowShotsTest::SetUp() {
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

void WindowShotsTest::TearDown() {
    engine::RenderSystem::Get().RemoveOverlay(overlay_);
    engine::UiSystem::Install()->SetAutoDraw(true);
    engine::TextMeasurer::SetCurrent(nullptr);
    backend.Close();
    BattleSceneTest::TearDown();
}

bool WindowShotsTest::Open() {
    return backend.Open("Castra", 1280, 720);
}

void WindowShotsTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, dt);
        backend.Present();
    }
}

void WindowShotsTest::Shot(const std::string& name) {
    const std::string file = dataDir() + "/" + shotPrefix + name + ".png";
    EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::string(keep) + "/" + shotPrefix + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    EXPECT_TRUE(std::filesystem::file_size(file) > 0);
}

void WindowShotsTest::Camp(const std::string& language, game::WorldScreen screen) {
    translations->ChangeLanguageByKey(language);
    LoadMainScene(game::WorldScreen::Upgrade);
    game::PlayerPrefsController::tutorialSteps[26] = true;
    Frames(32);
    game::MainController::worldScreen = screen;
}

}  // namespace battletest
