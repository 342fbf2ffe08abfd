#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/RasterGraphics.h"
#include "engine/text/Fonts.h"
#include "engine/text/KeptTextLayout.h"
#include "support/AllocationCount.h"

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

// A counter's pictures go unused and are retired; the counter's next new values render into their
// room: nothing allocated once warmed, and each drawn exactly as a text never seen before.
TEST_F(RasterTest, NewTextsRenderIntoRetiredPicturesRoom) {
    TextStyle style;
    style.size = 16;
    style.color = Color::FromBytes(240, 200, 90);
    const Rect box{0, 0, 64, 48};
    KeptTextLayout counter;
    const auto frame = [&](const std::string& text) {
        g.Clear(Color::black());
        if (!text.empty()) g.DrawKeptText(counter, text, style, box);
        g.EndFrame();
    };
    for (int i = 0; i < 10; ++i) frame(std::to_string(1000 + i * 1111 % 9000));  // every digit measured
    for (int i = 0; i < 400; ++i) frame("");  // their pictures go unused past their time
    long long allocations = 0;
    std::vector<uint32_t> last;
    for (int i = 0; i < 8; ++i) {
        const std::string text = std::to_string(7300 + i * 7);
        const long long a0 = testsupport::AllocationsOnThisThread();
        frame(text);
        allocations += testsupport::AllocationsOnThisThread() - a0;
        last.assign(g.pixels(), g.pixels() + 64 * 48);
    }
    EXPECT_EQ(allocations, 0);
    RasterGraphics fresh;
    fresh.SetSize(64, 48);
    fresh.Clear(Color::black());
    fresh.DrawText(std::to_string(7300 + 7 * 7), style, box);
    EXPECT_EQ(last, std::vector<uint32_t>(fresh.pixels(), fresh.pixels() + 64 * 48));
    EXPECT_NE(Count(0), 64 * 48) << "the counter shows";
    Fonts::Shutdown();
}

// A banner that grows as it flies in is drawn at a new pixel size every frame, each size once, while
// the field's counters go on. Each new size renders into the room of the banner's earlier sizes, so the
// first flight allocates about once a doubling of its picture and a later flight nothing; every frame
// shows what a surface that never saw the text draws.
TEST_F(RasterTest, AGrowingBannerRendersIntoTheRoomOfItsEarlierSizes) {
    TextStyle counterStyle;
    counterStyle.size = 16;
    const Rect box{0, 0, 64, 48};
    KeptTextLayout counter, banner;
    int value = 100;
    const auto frame = [&](int bannerSize) {
        g.Clear(Color::black());
        g.DrawKeptText(counter, std::to_string(value++), counterStyle, box);
        if (bannerSize > 0) {
            TextStyle style;
            style.size = bannerSize;
            style.bold = true;
            style.wrap = false;  // the ribbon is wider than the frame
            style.alignment = TextAnchor::MiddleCenter;
            g.DrawKeptText(banner, "LEVEL UP", style, box);
        }
        g.EndFrame();
    };
    // The allocations of a flight after its first frame (where the text meets its bold face and
    // room for its own layout the first time).
    const auto flight = [&] {
        frame(16);
        const long long a0 = testsupport::AllocationsOnThisThread();
        for (int size = 17; size <= 52; ++size) frame(size);
        return testsupport::AllocationsOnThisThread() - a0;
    };
    for (int i = 0; i < 200; ++i) frame(0);  // the field is warm: every digit measured and drawn
    const long long first = flight();
    for (int i = 0; i < 200; ++i) frame(0);
    const long long second = flight();
    // The picture grows about tenfold: at most a doubling of room (and its entry) four times.
    EXPECT_LE(first, 8) << "36 new sizes";
    EXPECT_EQ(second, 0);

    const std::vector<uint32_t> last(g.pixels(), g.pixels() + 64 * 48);
    RasterGraphics fresh;
    fresh.SetSize(64, 48);
    fresh.Clear(Color::black());
    fresh.DrawText(std::to_string(value - 1), counterStyle, box);
    TextStyle style;
    style.size = 52;
    style.bold = true;
    style.wrap = false;
    style.alignment = TextAnchor::MiddleCenter;
    fresh.DrawText("LEVEL UP", style, box);
    EXPECT_EQ(last, std::vector<uint32_t>(fresh.pixels(), fresh.pixels() + 64 * 48));
    Fonts::Shutdown();
}

// Sprite frames drawn for the first time, as a battle's animations meet them: nothing is kept for a
// texture, so its first drawing allocates nothing, and an opaque one still hides the clear under it.
TEST_F(RasterTest, TexturesDrawnForTheFirstTimeAllocateNothing) {
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 64; ++i)
        frames.push_back(Texture::FromPixels(2, 1, {255, 0, 0, 255, 0, static_cast<uint8_t>(i * 4), 0, 128}));
    auto wall = Texture::FromPixels(1, 1, {10, 20, 30, 255});
    const long long a0 = testsupport::AllocationsOnThisThread();
    for (const auto& f : frames) {
        g.Clear(Color::black());
        g.DrawQuad(f.get(), {0, 0}, {20, 0}, {20, 20}, {0, 20}, Color::white());
        g.EndFrame();
    }
    EXPECT_EQ(testsupport::AllocationsOnThisThread() - a0, 0);
    EXPECT_EQ(At(2, 2), 0xFF0000u);
    EXPECT_EQ(At(30, 30), 0u);
    g.Clear(Color::red());
    g.DrawQuad(wall.get(), {0, 0}, {64, 0}, {64, 48}, {0, 48}, Color::white());
    EXPECT_EQ(Count(0x0A141E), 64 * 48);
    EXPECT_FALSE(Texture::FromPixels(1, 1, {10, 20, 30, 254})->opaque());
    EXPECT_TRUE(wall->opaque());
}

}  // namespace

namespace {

// A quad drawn through the rectangle fill (one call of its two triangles) and through the triangles
// one call each: the same pixels, for edges on pixel centres, between them, outside the frame and
// under a clip.
struct RectCase {
    const char* name;
    Rect rect;
    Color color;
    bool clipped;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterRectTest : public RasterTest, public ::testing::WithParamInterface<RectCase> {
  protected:
    std::vector<uint32_t> Draw(bool asOneQuad, const RectCase& c) {
        g.Clear(Color::FromBytes(20, 60, 90));
        g.FillRect({0, 0, 64, 48}, Color::FromBytes(200, 40, 40, 128));  // something to blend over
        if (c.clipped) g.PushClip({7.5f, 3.25f, 40, 30});
        const Rect& r = c.rect;
        Vertex v[4] = {{{r.x, r.y}, c.color, {0, 1}},
                       {{r.x + r.width, r.y}, c.color, {1, 1}},
                       {{r.x + r.width, r.y + r.height}, c.color, {1, 0}},
                       {{r.x, r.y + r.height}, c.color, {0, 0}}};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        if (asOneQuad) {
            g.DrawGeometry(nullptr, v, 4, quad, 6);
        } else {
            g.DrawGeometry(nullptr, v, 4, quad, 3);
            g.DrawGeometry(nullptr, v, 4, quad + 3, 3);
        }
        if (c.clipped) g.PopClip();
        return {g.pixels(), g.pixels() + 64 * 48};
    }
};

TEST_P(RasterRectTest, TheRectangleFillCoversWhatItsTrianglesCover) {
    const std::vector<uint32_t> triangles = Draw(false, GetParam());
    EXPECT_EQ(Draw(true, GetParam()), triangles);
}

const Color kOpaque = Color::FromBytes(240, 220, 30);
const Color kHalf = Color::FromBytes(30, 220, 240, 100);

INSTANTIATE_TEST_SUITE_P(
    Rects, RasterRectTest,
    ::testing::Values(RectCase{"WholePixels", {10, 5, 20, 12}, kOpaque, false},
                      RectCase{"EdgesOnPixelCentres", {10.5f, 5.5f, 20, 12}, kOpaque, false},
                      RectCase{"EdgesOnCentresTranslucent", {10.5f, 5.5f, 21, 13}, kHalf, false},
                      RectCase{"Fractions", {3.3f, 7.7f, 17.45f, 9.55f}, kHalf, false},
                      RectCase{"ThinnerThanAPixel", {12.2f, 4.1f, 0.4f, 20.3f}, kOpaque, false},
                      RectCase{"PastTheFrame", {-13.25f, -6.5f, 100, 70.5f}, kHalf, false},
                      RectCase{"UnderAClip", {0.5f, 1.5f, 60, 40}, kHalf, true},
                      RectCase{"TransparentDrawsNothing", {4, 4, 30, 30}, Color{1, 1, 1, 0}, false}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

TEST_F(RasterTest, ManyRectanglesFillAsTheirTriangles) {
    // Edges in steps of a quarter pixel, so that many fall on pixel centres and many between them.
    uint32_t seed = 7;
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) % static_cast<uint32_t>(range * 4)) / 4.0f - 4.0f;
    };
    for (int k = 0; k < 300; ++k) {
        const Rect r{next(70), next(56), next(40) + 4.25f, next(30) + 4.25f};
        const Color c = k % 2 ? kOpaque : kHalf;
        Vertex v[4] = {{{r.x, r.y}, c, {}},
                       {{r.x + r.width, r.y}, c, {}},
                       {{r.x + r.width, r.y + r.height}, c, {}},
                       {{r.x, r.y + r.height}, c, {}}};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        g.Clear(Color::black());
        g.DrawGeometry(nullptr, v, 4, quad, 3);
        g.DrawGeometry(nullptr, v, 4, quad + 3, 3);
        const std::vector<uint32_t> triangles(g.pixels(), g.pixels() + 64 * 48);
        g.Clear(Color::black());
        g.DrawGeometry(nullptr, v, 4, quad, 6);
        ASSERT_EQ(std::vector<uint32_t>(g.pixels(), g.pixels() + 64 * 48), triangles)
            << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
}

TEST_F(RasterTest, AClearShowsWhereverTheFirstDrawingLeavesItVisible) {
    // 0xRRGGBB of every pixel of a 2×2 texture of one colour, drawn over `rect` after a red clear.
    auto frame = [&](Rect rect, uint8_t alpha) {
        auto tex = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 0));
        std::vector<uint8_t> px;
        for (int i = 0; i < 4; ++i) px.insert(px.end(), {0, 0, 255, alpha});
        tex = Texture::FromPixels(2, 2, px);
        g.Clear(Color::red());
        g.DrawQuad(tex.get(), {rect.x, rect.y}, {rect.x + rect.width, rect.y},
                   {rect.x + rect.width, rect.y + rect.height}, {rect.x, rect.y + rect.height}, Color::white());
        return std::make_pair(Count(0x0000FF), Count(0xFF0000));
    };
    EXPECT_EQ(frame({0, 0, 64, 48}, 255), std::make_pair(64 * 48, 0));  // an opaque background
    EXPECT_EQ(frame({0, 0, 63, 48}, 255), std::make_pair(63 * 48, 48));  // a column short of it
    EXPECT_EQ(frame({0, 0.5f, 64, 48}, 255), std::make_pair(47 * 64, 64));  // a row short
    const auto translucent = frame({0, 0, 64, 48}, 128);
    EXPECT_EQ(translucent.first + translucent.second, 0) << "blended over the clear";
    EXPECT_EQ(At(5, 5), 0x7F0080u);
    // Nothing drawn after a clear: reading the frame shows the clear.
    g.Clear(Color::green());
    EXPECT_EQ(Count(0x00FF00), 64 * 48);
    // A clear under a clip is not skipped either.
    g.Clear(Color::red());
    g.PushClip({0, 0, 32, 48});
    g.FillRect({0, 0, 64, 48}, Color::blue());
    g.PopClip();
    EXPECT_EQ(Count(0xFF0000), 32 * 48);
}

}  // namespace
