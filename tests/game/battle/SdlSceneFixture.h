#pragma once
// The real main scene in the offscreen game window, played with the mouse as on the desktop: SDL
// mouse events in window pixels go through the backend to the game's touches.
#include "BattleSceneFixture.h"
#include "support/GameWindow.h"

namespace engine {
class Button;
}

namespace battletest {

class SdlSceneTest : public testsupport::WithGameWindow<BattleSceneTest> {
  protected:
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    bool Open();
    void Frames(int n, float dt = 1.0f / 30.0f);
    // A click at a screen point given from the bottom-left, as the layout places the controls.
    void Click(float x, float y);
    // A click on the middle of a shown button.
    void Click(const engine::Button& button);
};

}  // namespace battletest
