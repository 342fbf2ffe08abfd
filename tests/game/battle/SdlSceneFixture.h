#pragma once
// The real main scene in the window backend offscreen, played with the mouse as on the desktop: SDL
// mouse events in window pixels go through the backend to the game's touches.
#include <SDL.h>

#include "BattleSceneFixture.h"
#include "engine/app/SdlBackend.h"

namespace engine {
class Button;
}

namespace battletest {

class SdlSceneTest : public BattleSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // False (and the test should skip) when SDL cannot open the offscreen window.
    bool Open(const char* title);
    void Frames(int n, float dt = 1.0f / 30.0f);
    // A mouse event in window pixels (from the top-left), as SDL sends it.
    static void Mouse(Uint32 type, int x, int y);
    // A click at a screen point given from the bottom-left, as the layout places the controls.
    void Click(float x, float y);
    // A click on the middle of a shown button.
    void Click(const engine::Button& button);

    engine::SdlBackend backend;

  private:
    int overlay_ = 0;
};

}  // namespace battletest
