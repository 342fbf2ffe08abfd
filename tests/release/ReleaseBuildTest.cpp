// What ships, tested as built: the game without its developer tools starts headless through the
// whole start-up into the camp, and none of the developer keys changes the player's store there.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameSetup.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngine.h"
#include "support/GameTest.h"

#if CASTRA_DEV_TOOLS
#error "This suite checks the build without developer tools"
#endif

namespace {

using engine::Input;
using engine::KeyCode;

// Plays the whole start-up by stepping frames and injecting input, with no window: StartToTheCamp
// brings the game to the camp scene, and Press then sends the developer keys there.
class ReleaseBuild : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before a scene loads, so that web requests of the start-up already go unanswered and
        // the run does not depend on a network.
        testsupport::HoldWebAnswers();
        engine::UiSystem::Install();
        game::RegisterGame();
    }
    // From build index 0 through the publisher's start-up, the logo and the loading screen, whose
    // start button a player presses, into the camp.
    bool StartToTheCamp() {
        engine::SceneManager::LoadScene(0);
        engine::GameObject* start = nullptr;
        // At most 600 frames of 0.1 s, a minute of game time. The host, its component and the
        // button may each still be missing in a given frame, so every link is checked before the
        // next is followed.
        for (int i = 0; i < 600 && !start; ++i) {
            Step(1, 0.1f);
            if (engine::GameObject* host = engine::GameObject::Find("ZandoltEngine"))
                if (auto* engineHost = host->GetComponent<game::ZandoltEngine>())
                    if (engine::GameObject* button = engineHost->startButton.get())
                        if (button->activeInHierarchy()) start = button;
        }
        if (!start) return false;
        engine::ScreenQuad quad{};
        if (!engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(*start), quad)) return false;
        // The tap goes to the middle of the button's quad through the input system, so it takes
        // the path of a player's finger instead of calling the button.
        Input::InjectTap(quad.FromUnit({0.5f, 0.5f}));
        for (int i = 0; i < 20; ++i) {
            Step(1, 0.1f);
            if (engine::SceneManager::GetActiveScene().name == "MainScene") return true;
        }
        return false;
    }
    // All keys go down in the same frame and come up together in the next, so a pair such as M and
    // S is held at once.
    void Press(std::vector<KeyCode> keys) {
        for (KeyCode k : keys) Input::PushKey(k, true);
        Step();
        for (KeyCode k : keys) Input::PushKey(k, false);
        Step();
    }
};

TEST_F(ReleaseBuild, StartsIntoTheCampWhereNoDeveloperKeyChangesTheStore) {
    ASSERT_TRUE(StartToTheCamp());
    // A marker whose survival shows that the store was kept: after a wipe, reading it back would
    // not give 7.
    engine::PlayerPrefs::SetInt("releaseCheck", 7);
    // Read after the start-up, so that whatever it writes itself counts as part of the starting
    // values.
    const int gems = game::PlayerPrefsController::playerGems();
    const float coins = game::PlayerPrefsController::playerMoney();

    for (KeyCode k : {KeyCode::X, KeyCode::L, KeyCode::K, KeyCode::P, KeyCode::B}) Press({k});
    Press({KeyCode::M, KeyCode::S});
    Press({KeyCode::M, KeyCode::K});
    // One more second of frames, so that an effect that follows its key with a delay still lands
    // before the checks.
    Step(10, 0.1f);

    EXPECT_EQ(game::PlayerPrefsController::playerGems(), gems);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems"), gems);
    EXPECT_EQ(game::PlayerPrefsController::playerMoney(), coins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("releaseCheck"), 7) << "the store was not wiped";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

}  // namespace
