/*
 * Saves a tiny PNG into the test's data folder, then loads it back by name with no window open.
 * The assets folder must point there before the first load, and teardown clears it for later
 * tests. Refused names come last and are checked through the error count.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TextureLoadTest : public testsupport::EngineTest {
  protected:
    void TearDown() override {
        Paths::SetAssetsDirectory("");
        EngineTest::TearDown();
    }
};

TEST_F(TextureLoadTest, PicturesLoadWithoutAWindowAndPathsStayInTheAssetsFolder) {
    // A 3×2 picture: a red top row, a half-transparent blue bottom row.
    uint8_t px[3 * 2 * 4] = {255, 0, 0,   255, 255, 0, 0,   255, 255, 0, 0,   255,
                             0,   0, 255, 128, 0,   0, 255, 128, 0,   0, 255, 128};
    // The surface borrows px without copying it; the pitch of 12 is 3 pixels × 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px, 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    ASSERT_EQ(IMG_SavePNG(s, (dataDir() + "/flag.png").c_str()), 0);
    SDL_FreeSurface(s);

    Paths::SetAssetsDirectory(dataDir());
    auto t = Texture::Load("flag");  // the extension may be left out
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixels()[0], 255);
    // Row 1 starts at byte 12, so +2 is its blue and +3 its alpha.
    EXPECT_EQ(t->pixels()[12 + 2], 255);
    EXPECT_EQ(t->pixels()[12 + 3], 128);
    EXPECT_EQ(Texture::Load("flag.png"), Texture::Load("flag.png"));  // loaded once while in use

    Log::SetEchoToStderr(false);
    EXPECT_FALSE(Texture::Load("../flag.png"));
    EXPECT_FALSE(Texture::Load(dataDir() + "/flag.png"));
    EXPECT_FALSE(Texture::Load("missing"));
    // One error for each refused name.
    EXPECT_EQ(Log::Count(LogType::Error), 3);
}

}  // namespace
