/*
 * Gives the screenshot tests a window, a way to run frames and two measures of what was drawn. A
 * test calls Open first, then Frames, then Shot, and hands the returned pixels to Ink or Colours.
 * Both measures take rows to be 1280 pixels wide, so they fit frames of that width and rectangles
 * that lie inside them.
 */
#include "BattleShots.h"

#include <cstdlib>
#include <set>

namespace battletest {

bool BattleShotTest::Open(bool withInterface) {
    if (!gameWindow->Open()) return false;
    gameWindow->DrawInterface(withInterface);
    return true;
}

void BattleShotTest::Frames(int n, float dt) {
    // A failure here returns from this helper alone; the test itself goes on unless it checks for
    // it.
    ASSERT_TRUE(gameWindow->Frames(n, dt));
}

std::vector<uint8_t> BattleShotTest::Shot(const std::string& name) {
    gameWindow->Shot("battle-" + name);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gameWindow->backend().ReadFrame(px, w, h));
    return px;
}

int BattleShotTest::Ink(const std::vector<uint8_t>& px, int x, int y, int w, int h, engine::Color bg) {
    int ink = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            // Four bytes a pixel, row after row: pixel (10, 2) starts at (2 * 1280 + 10) * 4 =
            // 10280.
            const uint8_t* p = &px[(static_cast<size_t>(j) * 1280 + static_cast<size_t>(i)) * 4];
            int d = std::abs(p[0] - static_cast<int>(bg.r * 255)) + std::abs(p[1] - static_cast<int>(bg.g * 255)) +
                    std::abs(p[2] - static_cast<int>(bg.b * 255));
            // The three channel differences are added up, so 20 in each makes 60 and still counts
            // as background, while 61 is ink.
            if (d > 60) ++ink;
        }
    return ink;
}

int BattleShotTest::Colours(const std::vector<uint8_t>& px, int x, int y, int w, int h) {
    std::set<uint32_t> seen;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const uint8_t* p = &px[(static_cast<size_t>(j) * 1280 + static_cast<size_t>(i)) * 4];
            // Packs red, green and blue into one number and leaves alpha out, so pixels that
            // differ in alpha alone count as one colour.
            seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    return static_cast<int>(seen.size());
}

}  // namespace battletest
