#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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
uint64_t Fold(uint64_t h, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h;
}
uint64_t FoldInt(uint64_t h, int v) { return Fold(h, reinterpret_cast<const uint8_t*>(&v), sizeof v); }

std::string Hex(uint64_t h) {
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

uint64_t HashOf(const PixelCanvas& c) {
    uint64_t h = FoldInt(FoldInt(0xCBF29CE484222325ull, c.width()), c.height());
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.Get(x, y);
            const uint8_t bytes[4] = {p.r, p.g, p.b, p.a};
            h = Fold(h, bytes, 4);
        }
    return h;
}

// The primitives paint exactly the pixels they always have: the figures, scenery and icons are made
// from them at every start, and a picture that changed by one pixel is another picture.
TEST_F(PixelCanvasTest, PrimitivesPaintTheSamePixels) {
    const PixelCanvas c = PaintEdges();
    EXPECT_EQ(Hex(HashOf(c)), "5061ca4083ffe036");
    const PixelCanvas::Box box = c.DrawnBox();
    const PixelCanvas crop = c.Cropped({box.x + 2, box.y + 3, box.width - 5, box.height - 4});
    EXPECT_EQ(Hex(HashOf(crop)), "41d467db0f1854f0");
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

// Every figure frame the battle and the windows show, each body, people, line and tier, with the
// box it was cropped from: the sprites are sized and pinned by that box.
TEST_F(PixelCanvasTest, EveryFigureFrameKeepsItsPixels) {
    uint64_t h = 0xCBF29CE484222325ull;
    int frames = 0;
    const FigureBody bodies[] = {FigureBody::Foot,     FigureBody::Rider,      FigureBody::Horse,  FigureBody::Elephant,
                                 FigureBody::Ram,      FigureBody::WallArcher, FigureBody::General};
    for (FigureBody body : bodies)
        for (int faction = 0; faction <= 4; ++faction)
            for (int line = 0; line <= 4; ++line)
                for (int tier = 0; tier <= 3; ++tier)
                    for (int pose = 0; pose <= static_cast<int>(FigurePose::Order); ++pose)
                        for (int frame = 0; frame < game::art::kFramesPerClip; ++frame) {
                            const FigureLook look{body, static_cast<game::Faction>(faction),
                                                  static_cast<game::UnitType>(line), tier,
                                                  tier == 3 && line == 2 ? game::HeroeType::Gladiator
                                                                         : game::HeroeType::None};
                            const auto t = game::art::FigureFrame(look, static_cast<FigurePose>(pose), frame);
                            ASSERT_TRUE(t);
                            h = FoldInt(FoldInt(h, t->width()), t->height());
                            h = Fold(h, t->pixels().data(), t->pixels().size());
                            if (const auto* crop = game::art::ArtCache::CropOf(t.get()))
                                h = FoldInt(FoldInt(FoldInt(FoldInt(h, crop->box.x), crop->box.y), crop->fullWidth),
                                            crop->fullHeight);
                            ++frames;
                        }
    EXPECT_EQ(frames, 7 * 5 * 5 * 4 * 7 * 4);
    EXPECT_EQ(Hex(h), "13cd533b7f725993");
}

}  // namespace
