#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "game/art/FigurePainter.h"
#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"
#include "support/GameTest.h"

using game::art::FigureBody;
using game::art::FigureLook;
using game::art::FigurePose;
using game::art::PixelCanvas;
using game::art::Rgba;

namespace {

class PixelCanvasTest : public testsupport::GameTest {};

// FNV-1a over the bytes given, folded into a running hash.
uint64_t FoldCanvasBytes(uint64_t h, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}
uint64_t FoldCanvasNumber(uint64_t h, int v) {
    return FoldCanvasBytes(h, reinterpret_cast<const uint8_t*>(&v), sizeof v);
}

std::string CanvasHashText(uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Every primitive at the picture's edges and past them, opaque and see-through over what is drawn,
// so a faster fill that clips, blends or rounds differently shows as another picture.
PixelCanvas PaintEdges() {
    PixelCanvas c(37, 23);
    const Rgba half{200, 40, 10, 128}, faint{10, 90, 220, 40};
    c.Rect(-3.5f, -2.2f, 9.7f, 6.1f, game::art::pal::Iron);
    c.Rect(30.2f, 18.6f, 20, 20, half);
    c.Ellipse(18.3f, 11.7f, 9.4f, 5.2f, faint);
    c.Ellipse(-1, 22, 6, 6, game::art::pal::Skin);
    c.Disc(36.5f, 0.5f, 3.3f, half);
    c.Line(-4, 30, 40, -6, 2.7f, game::art::pal::Leather);
    c.Line(5.5f, 5.5f, 5.5f, 5.5f, 1.0f, half);  // a dot: a stroke of no length
    c.Line(2, 20, 34, 21, 0.4f, faint);          // thinner than a pixel
    c.Triangle(3, 3, 33.7f, 8.2f, 12.4f, 21.9f, faint);
    c.Triangle(36, 22, 20, -5, -3, 15, half);  // turned the other way, past three edges
    c.Triangle(1, 1, 2, 2, 3, 3, half);        // no area: nothing
    c.Blend(-1, 4, half);
    c.Blend(0, 0, {0, 0, 0, 0});
    c.Grain(7, 0.2f);
    c.Outline();
    return c;
}

uint64_t CanvasHash(const PixelCanvas& c) {
    uint64_t h = FoldCanvasNumber(FoldCanvasNumber(0xCBF29CE484222325ull, c.width()), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.Get(x, y);
            const uint8_t bytes[4] = {p.r, p.g, p.b, p.a};
            h = FoldCanvasBytes(h, bytes, 4);
        }
    return h;
}

// The primitives paint exactly the pixels they always have: the figures, scenery and icons are made
// from them at every start, and a picture that changed by one pixel is another picture.
TEST_F(PixelCanvasTest, PrimitivesPaintTheSamePixels) {
    const PixelCanvas c = PaintEdges();
    EXPECT_EQ(CanvasHashText(CanvasHash(c)), "5061ca4083ffe036");
    const PixelCanvas::Box box = c.DrawnBox();
    const PixelCanvas crop = c.Cropped({box.x + 2, box.y + 3, box.width - 5, box.height - 4});
    EXPECT_EQ(CanvasHashText(CanvasHash(crop)), "41d467db0f1854f0");
    // A crop reaching past the picture keeps the part outside clear.
    const PixelCanvas past = c.Cropped({-4, 20, 10, 8});
    EXPECT_EQ(past.Get(0, 0).a, 0);
    EXPECT_EQ(past.Get(4, 0).r, c.Get(0, 20).r);
    EXPECT_EQ(past.Get(9, 7).a, 0);
}

TEST_F(PixelCanvasTest, EmptyAndFullPicturesHaveTheirBoxes) {
    PixelCanvas empty(9, 5);
    const PixelCanvas::Box none = empty.DrawnBox();
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    PixelCanvas dot(9, 5);
    dot.Set(8, 4, game::art::pal::Ink);
    const PixelCanvas::Box corner = dot.DrawnBox();
    EXPECT_EQ(corner.x, 8);
    EXPECT_EQ(corner.y, 4);
    EXPECT_EQ(corner.width, 1);
    EXPECT_EQ(corner.height, 1);
    // A solid pixel on the edge is ringed inside the picture only.
    dot.Outline();
    EXPECT_EQ(dot.DrawnBox().x, 7);
    EXPECT_EQ(dot.DrawnBox().y, 3);
    EXPECT_EQ(dot.Get(7, 3).a, 0);  // a corner is no neighbour
}

// The stroke and the triangle as plain tests of every pixel of their boxes: the fills skip parts of
// the box, and must still paint exactly these pixels.
void PlainLine(PixelCanvas& c, float x0, float y0, float x1, float y1, float thickness, Rgba col) {
    float r = std::max(0.5f, thickness * 0.5f);
    int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r)),
        bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r)),
        by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int j = by0; j <= by1; ++j)
        for (int i = bx0; i <= bx1; ++i) {
            float px = i + 0.5f - x0, py = j + 0.5f - y0;
            float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
            float ex = px - t * dx, ey = py - t * dy;
            if (ex * ex + ey * ey <= r * r) c.Blend(i, j, col);
        }
}

void PlainTriangle(PixelCanvas& c, float x0, float y0, float x1, float y1, float x2, float y2, Rgba col) {
    int bx0 = static_cast<int>(std::floor(std::min({x0, x1, x2}))),
        bx1 = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    int by0 = static_cast<int>(std::floor(std::min({y0, y1, y2}))),
        by1 = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    float area = edge(x0, y0, x1, y1, x2, y2);
    if (area == 0) return;
    for (int j = by0; j <= by1; ++j)
        for (int i = bx0; i <= bx1; ++i) {
            float px = i + 0.5f, py = j + 0.5f;
            float a = edge(x1, y1, x2, y2, px, py) / area, b = edge(x2, y2, x0, y0, px, py) / area,
                  d = edge(x0, y0, x1, y1, px, py) / area;
            if (a >= 0 && b >= 0 && d >= 0) c.Blend(i, j, col);
        }
}

struct ShapeCase {
    const char* name;
    float spread;  // how far from the picture's middle the corners may lie
    float thin;    // 0: any shape; else the third corner lies this close to the line of the first two
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class PixelCanvasShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PixelCanvasShapes, FillsPaintWhatATestOfEveryPixelPaints) {
    const ShapeCase& shape = GetParam();
    uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const Rgba half{200, 40, 10, 128}, solid = game::art::pal::Leather;
    for (int round = 0; round < 400; ++round) {
        const float mx = 20.5f, my = 16.5f, s = shape.spread;
        const float ax = next(mx - s, mx + s), ay = next(my - s, my + s), bx = next(mx - s, mx + s),
                    by = next(my - s, my + s);
        float cx = next(mx - s, mx + s), cy = next(my - s, my + s);
        if (shape.thin > 0) {
            const float t = next(-0.5f, 1.5f), off = next(-shape.thin, shape.thin);
            const float len = std::max(1e-3f, std::hypot(bx - ax, by - ay));
            cx = ax + (bx - ax) * t - (by - ay) / len * off;
            cy = ay + (by - ay) * t + (bx - ax) / len * off;
        }
        const Rgba col = round % 2 ? half : solid;
        const float thickness = next(0.1f, 7.0f);
        PixelCanvas fastTri(41, 33), plainTri(41, 33);
        fastTri.Triangle(ax, ay, bx, by, cx, cy, col);
        PlainTriangle(plainTri, ax, ay, bx, by, cx, cy, col);
        PixelCanvas fastLine(41, 33), plainLine(41, 33);
        const float ux = bx + next(-0.01f, 0.01f), uy = by + next(-30, 30);
        fastLine.Line(ax, ay, cx, cy, thickness, col);
        PlainLine(plainLine, ax, ay, cx, cy, thickness, col);
        fastLine.Line(bx, by, ux, uy, thickness, col);
        PlainLine(plainLine, bx, by, ux, uy, thickness, col);
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 41; ++x) {
                ASSERT_EQ(fastTri.Get(x, y), plainTri.Get(x, y))
                    << "triangle " << round << " at " << x << "," << y;
                ASSERT_EQ(fastLine.Get(x, y), plainLine.Get(x, y))
                    << "stroke " << round << " at " << x << "," << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PixelCanvasShapes,
                         ::testing::Values(ShapeCase{"InsideThePicture", 18, 0},
                                           ShapeCase{"PastItsEdges", 60, 0}, ShapeCase{"Slivers", 40, 0.05f},
                                           ShapeCase{"Tiny", 1.5f, 0}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name);
                         });

// Every figure frame the battle and the windows show, each body, people, line and tier, with the
// box it was cropped from: the sprites are sized and pinned by that box.
TEST_F(PixelCanvasTest, EveryFigureFrameKeepsItsPixels) {
    uint64_t h = 0xCBF29CE484222325ull;
    int frames = 0;
    const FigureBody bodies[] = {FigureBody::Foot,     FigureBody::Rider, FigureBody::Horse,
                                 FigureBody::Elephant, FigureBody::Ram,   FigureBody::WallArcher,
                                 FigureBody::General};
    for (FigureBody body : bodies)
        for (int faction = 0; faction <= 4; ++faction)
            for (int line = 0; line <= 4; ++line)
                for (int tier = 0; tier <= 3; ++tier)
                    for (int pose = 0; pose <= static_cast<int>(FigurePose::Order); ++pose)
                        for (int frame = 0; frame < game::art::kFramesPerClip; ++frame) {
                            const FigureLook look{
                                body, static_cast<game::Faction>(faction), static_cast<game::UnitType>(line),
                                tier,
                                tier == 3 && line == 2 ? game::HeroeType::Gladiator : game::HeroeType::None};
                            const auto t = game::art::FigureFrame(look, static_cast<FigurePose>(pose), frame);
                            ASSERT_TRUE(t);
                            h = FoldCanvasNumber(FoldCanvasNumber(h, t->width()), t->height());
                            h = FoldCanvasBytes(h, t->pixels().data(), t->pixels().size());
                            if (const auto* crop = game::art::ArtCache::CropOf(t.get()))
                                for (int v : {crop->box.x, crop->box.y, crop->fullWidth, crop->fullHeight})
                                    h = FoldCanvasNumber(h, v);
                            ++frames;
                        }
    EXPECT_EQ(frames, 7 * 5 * 5 * 4 * 7 * 4);
    EXPECT_EQ(CanvasHashText(h), "13cd533b7f725993");
}

// The ring as a plain test of every pixel: a clear pixel with a solid pixel beside, above or below it
// turns to ink. Widths about a 64-pixel word's edges, scattered pixels at both sides of the solid alpha.
TEST_F(PixelCanvasTest, OutlineRingsWhatATestOfEveryPixelRings) {
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const uint8_t alphas[] = {0, 127, 128, 255};
    for (int width : {1, 2, 62, 63, 64, 65, 66, 127, 128, 130}) {
        SCOPED_TRACE("width " + std::to_string(width));
        PixelCanvas fast(width, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x)
                if (next() % 3 == 0) fast.Set(x, y, {30, 60, 90, alphas[next() % 4]});
        PixelCanvas plain = fast;
        const PixelCanvas before = fast;
        auto solid = [&](int x, int y) { return before.Get(x, y).a > 127; };
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x)
                if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                    plain.Set(x, y, game::art::pal::Ink);
        fast.Outline();
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < width; ++x) ASSERT_EQ(fast.Get(x, y), plain.Get(x, y)) << "at " << x << "," << y;
    }
}

// A see-through colour over any other mixes as the blend's rule says, each channel rounded as
// std::lround rounds it (halves up).
TEST_F(PixelCanvasTest, BlendsRoundEveryChannelAsLroundDoes) {
    for (int ca = 0; ca < 255; ca += 3)
        for (int da = 0; da <= 255; da += 5)
            for (int sv : {0, 1, 127, 128, 254, 255})
                for (int dv : {0, 3, 128, 255}) {
                    PixelCanvas c(1, 1);
                    const Rgba under{static_cast<uint8_t>(dv), static_cast<uint8_t>(255 - dv), 7,
                                     static_cast<uint8_t>(da)};
                    const Rgba over{static_cast<uint8_t>(sv), 9, static_cast<uint8_t>(255 - sv),
                                    static_cast<uint8_t>(ca)};
                    c.Set(0, 0, under);
                    c.Blend(0, 0, over);
                    const float a = over.a / 255.0f, d = under.a / 255.0f, oa = a + d * (1 - a);
                    if (oa <= 0) {
                        EXPECT_EQ(c.Get(0, 0), under);
                        continue;
                    }
                    auto mix = [&](uint8_t s, uint8_t t) {
                        return static_cast<uint8_t>(std::lround((s * a + t * d * (1 - a)) / oa));
                    };
                    const Rgba want{mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
                                    static_cast<uint8_t>(std::lround(oa * 255))};
                    ASSERT_EQ(c.Get(0, 0), want) << "alpha " << ca << " over " << da << ", " << sv << " over " << dv;
                }
}

}  // namespace
