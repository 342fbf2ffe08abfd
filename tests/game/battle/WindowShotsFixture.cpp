/*
 * Puts the battle scene into the offscreen game window and wraps the window's calls as test
 * checks. SetUp creates the translations object that Language and Camp need, and a test must call
 * Open before it draws frames, clicks or takes shots.
 */
#include "WindowShotsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/battle/MainController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"

namespace battletest {

void WindowShotsTest::SetUp() {
    WithGameWindow::SetUp();
    translations =
        engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
}

bool WindowShotsTest::Open() {
    return gameWindow->Open();
}

void WindowShotsTest::Frames(int n, float dt) {
    ASSERT_TRUE(gameWindow->Frames(n, dt));
}

void WindowShotsTest::Shot(const std::string& name) {
    const std::string file = gameWindow->Shot(shotPrefix + name);
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << file;
}

// The language is set before the scene loads, so the scene starts in it. The 32 frames at the
// default step make about 1.07 s, and the asked screen is set only after them.
void WindowShotsTest::Camp(const std::string& language, game::WorldScreen screen) {
    Language(language);
    LoadMainScene(game::WorldScreen::Upgrade);
    game::PlayerPrefsController::tutorialSteps[26] = true;
    Frames(32);
    game::MainController::worldScreen = screen;
}

void WindowShotsTest::Language(const std::string& code) {
    translations->ChangeLanguageByKey(code);
}

void WindowShotsTest::Click(engine::GameObject& object) {
    EXPECT_TRUE(gameWindow->ClickOn(object)) << object.name() << " is not on the screen";
}

}  // namespace battletest
