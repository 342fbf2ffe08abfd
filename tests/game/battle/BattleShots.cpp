#include "BattleShots.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace battletest {

void BattleShotTest::SetUp() {
    GameTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

void BattleShotTest::TearDown() {
    backend.Close();
    GameTest::TearDown();
}

bool BattleShotTest::Open() { return backend.Open("Battle", 1280, 720); }

void BattleShotTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, dt);
        backend.Present();
    }
}

std::vector<uint8_t> BattleShotTest::Shot(const std::string& name) {
    std::string file = dataDir() + "/shots/battle-" + name + ".png";
    EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::string(keep) + "/battle-" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.ReadFrame(px, w, h));
    return px;
}

int BattleShotTest::Ink(const std::vector<uint8_t>& px, int x, int y, int w, int h, engine::Color bg) {
    int ink = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const uint8_t* p = &px[(static_cast<size_t>(j) * 1280 + static_cast<size_t>(i)) * 4];
            int d = std::abs(p[0] - static_cast<int>(bg.r * 255)) + std::abs(p[1] - static_cast<int>(bg.g * 255)) +
                    std::abs(p[2] - static_cast<int>(bg.b * 255));
            if (d > 60) ++ink;
        }
    return ink;
}

int BattleShotTest::Colours(const std::vector<uint8_t>& px, int x, int y, int w, int h) {
    std::set<uint32_t> seen;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const uint8_t* p = &px[(static_cast<size_t>(j) * 1280 + static_cast<size_t>(i)) * 4];
            seen.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    return static_cast<int>(seen.size());
}

}  // namespace battletest
