#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/app/RasterGraphics.h"

using namespace engine;

namespace {

class RasterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g.SetSize(64, 48);
        g.Clear(Color::black());
    }
    // The pixel at x, y counted from the bottom-left, as 0xRRGGBB.
    uint32_t At(int x, int y) const { return g.pixels()[(47 - y) * 64 + x] & 0xFFFFFF; }
    int Count(uint32_t rgb) const {
        int n = 0;
        for (int i = 0; i < 64 * 48; ++i) n += (g.pixels()[i] & 0xFFFFFF) == rgb;
        return n;
    }
    RasterGraphics g;
};

TEST_F(RasterTest, QuadsCoverExactlyTheirPixelsAndSharedEdgesBlendOnce) {
    g.FillRect({10, 5, 20, 12}, Color{1, 1, 1, 0.5f});
    uint32_t half = At(10, 5);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 1);
    EXPECT_EQ(Count(half), 20 * 12);  // the diagonal of the two triangles is not blended twice
    EXPECT_EQ(At(9, 5), 0u);
    EXPECT_EQ(At(30, 16), 0u);
    EXPECT_EQ(At(29, 16), half);
    // Two quads side by side share an edge without a gap or an overlap.
    g.Clear(Color::black());
    g.FillRect({0.5f, 0, 10.25f, 4}, Color{1, 1, 1, 0.5f});
    g.FillRect({10.75f, 0, 10, 4}, Color{1, 1, 1, 0.5f});
    // Pixel centres 0.5 .. 20.5: each in exactly one of them.
    EXPECT_EQ(Count(half), 21 * 4);
    EXPECT_EQ(Count(half) + Count(0), 64 * 48);
}

TEST_F(RasterTest, BlendingIsTheSameAcrossASpan) {
    // Spans are blended four pixels at a time with a scalar tail: both give the same colours.
    g.Clear(Color::FromBytes(51, 153, 230));
    g.FillRect({0, 0, 7, 1}, Color::FromBytes(230, 77, 26, 94));
    for (int x = 1; x < 7; ++x) EXPECT_EQ(At(x, 0), At(0, 0)) << x;
    uint32_t p = At(0, 0);
    auto expect = [](float s, float d) {
        return static_cast<int>(std::lround((s * 94 + d * (255 - 94)) / 255.0f));
    };
    EXPECT_EQ(static_cast<int>(p >> 16), expect(230, 51));
    EXPECT_EQ(static_cast<int>((p >> 8) & 255), expect(77, 153));
    EXPECT_EQ(static_cast<int>(p & 255), expect(26, 230));
}

TEST_F(RasterTest, ClipRectanglesNestAndRestore) {
    g.PushClip({0, 0, 32, 48});
    g.PushClip({16, 0, 48, 10});  // intersects to x 16..32, y 0..10
    g.FillRect({0, 0, 64, 48}, Color::red());
    g.PopClip();
    g.FillRect({40, 40, 4, 4}, Color::green());  // outside the remaining clip: not drawn
    g.PopClip();
    g.FillRect({60, 40, 2, 2}, Color::blue());
    EXPECT_EQ(Count(0xFF0000), 16 * 10);
    EXPECT_EQ(At(16, 0), 0xFF0000u);
    EXPECT_EQ(At(15, 0), 0u);
    EXPECT_EQ(Count(0x00FF00), 0);
    EXPECT_EQ(Count(0x0000FF), 4);
}

TEST_F(RasterTest, TexturesMapUprightAndTintByTheVertexColour) {
    // Image rows from the top: red green / blue white.
    auto tex =
        Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    g.DrawQuad(tex.get(), {0, 0}, {20, 0}, {20, 20}, {0, 20}, Color::white());
    EXPECT_EQ(At(2, 17), 0xFF0000u);  // top-left
    EXPECT_EQ(At(17, 17), 0x00FF00u);
    EXPECT_EQ(At(2, 2), 0x0000FFu);  // bottom-left
    EXPECT_EQ(At(17, 2), 0xFFFFFFu);
    g.DrawQuad(tex.get(), {30, 0}, {50, 0}, {50, 20}, {30, 20}, Color{1, 0, 0, 1});
    EXPECT_EQ(At(47, 2), 0xFF0000u);  // white tinted red
    EXPECT_EQ(At(33, 2), 0x000000u);  // blue tinted red
}

TEST_F(RasterTest, TextLeavesInkInsideItsBox) {
    TextStyle style;
    style.size = 16;
    style.alignment = TextAnchor::MiddleCenter;
    g.DrawText("Ab 中", style, {0, 0, 64, 48});
    std::map<int, int> inkRows;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (At(x, y)) ++inkRows[y];
    ASSERT_FALSE(inkRows.empty());
    // Centred: the ink sits around the middle row.
    EXPECT_LT(inkRows.begin()->first, 24);
    EXPECT_GT(inkRows.rbegin()->first, 24);
}

}  // namespace
