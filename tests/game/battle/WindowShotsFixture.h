#pragma once
// The real main scene drawn in the offscreen game window, for pictures of the camp's windows in both
// languages: each shot goes to the test's data folder and to CASTRA_SHOTS_DIR when that is set.
#include <string>

#include "BattleSceneFixture.h"
#include "support/GameWindow.h"

namespace engine {
class GameObject;
}
namespace game {
class TranslationsController;
}

namespace battletest {

class WindowShotsTest : public testsupport::WithGameWindow<BattleSceneTest> {
  protected:
    void SetUp() override;
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    bool Open();
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as <shotPrefix><name>.png.
    void Shot(const std::string& name);
    // The camp in the language, a second after the scene started, then shown as `screen`.
    void Camp(const std::string& language, game::WorldScreen screen = game::WorldScreen::Upgrade);
    void Language(const std::string& code);
    // A mouse click on the middle of an interface object as it is drawn.
    void Click(engine::GameObject& object);

    std::string shotPrefix = "battle-";
    game::TranslationsController* translations = nullptr;
};

}  // namespace battletest
