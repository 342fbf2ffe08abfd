#pragma once
// Draws battle scenery and figures with the window backend offscreen and keeps screenshots of them:
// in the test's data folder, and in CASTRA_SHOTS_DIR when that is set.
#include <string>
#include <vector>

#include "engine/app/SdlBackend.h"
#include "engine/core/Math.h"
#include "support/GameTest.h"

namespace battletest {

class BattleShotTest : public testsupport::GameTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // False (and the test should skip) when SDL cannot open the offscreen window.
    bool Open();
    void Frames(int n, float dt = 1.0f / 30.0f);
    // Saves the frame as battle-<name>.png and returns its pixels (RGBA, top row first).
    std::vector<uint8_t> Shot(const std::string& name);
    // Pixels of a screen rectangle (from the top-left) that differ clearly from a colour.
    static int Ink(const std::vector<uint8_t>& px, int x, int y, int w, int h, engine::Color bg);
    // Distinct colours in a screen rectangle (a flat fill has one).
    static int Colours(const std::vector<uint8_t>& px, int x, int y, int w, int h);

    engine::SdlBackend backend;
};

}  // namespace battletest
