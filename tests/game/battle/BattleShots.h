#pragma once
// Draws battle scenery and figures in the offscreen game window and keeps screenshots of them:
// in the test's data folder, and in CASTRA_SHOTS_DIR when that is set.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace battletest {

class BattleShotTest : public testsupport::WithGameWindow<testsupport::GameTest> {
  protected:
    // False (and the test should skip, saying gameWindow->openError()) when SDL cannot open the window.
    // The scenery is drawn alone unless the interface is asked for.
    bool Open(bool withInterface = false);
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as battle-<name>.png and returns its pixels (RGBA, top row first).
    std::vector<uint8_t> Shot(const std::string& name);
    // Pixels of a screen rectangle (from the top-left) that differ clearly from a colour.
    static int Ink(const std::vector<uint8_t>& px, int x, int y, int w, int h, engine::Color bg);
    // Distinct colours in a screen rectangle (a flat fill has one).
    static int Colours(const std::vector<uint8_t>& px, int x, int y, int w, int h);
};

}  // namespace battletest
