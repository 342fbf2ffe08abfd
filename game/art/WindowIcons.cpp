/*
 * Paints the window and banner pictures: chests, card back, gift box, laurel, shield, bar parts,
 * tick box, swords, skull, bow, cloth and rays. Each public function asks ArtCache for its picture
 * under a text key and does its painting only in the callback it passes along, so whatever changes
 * the picture has to be in the key. Inside the callback shapes go on from back to front, so the
 * order of the calls decides what covers what. Where a picture has the dark outline, it is added
 * once the shapes are done and before the canvas becomes a texture. The three chest pictures share
 * the box, lid and lock painters, which keeps their parts alike.
 */
#include "game/art/WindowIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"

namespace game::art {
namespace {

constexpr float kHalfTurn = 3.14159265f;  // pi

// The metal of a chest's grade, the same three as the cards' frames.
Rgba ChestMetal(int grade) {
    constexpr std::array<Rgba, 3> metals{pal::Bronze, pal::Silver, pal::Gold};
    // Clamped before the cast, because a negative grade turned into size_t would index far outside
    // the array. Grade -1 gives bronze and grade 7 gives gold.
    return metals[static_cast<size_t>(grade < 0 ? 0 : (grade > 2 ? 2 : grade))];
}

// Planks: the wood with a darker seam every `step` pixels.
void Planks(PixelCanvas& c, float x, float y, float w, float h, float step) {
    c.Rect(x, y, w, h, pal::Wood);
    // The first seam lies one step down and the last stays off the bottom row. With y 24, h 30 and
    // step 7 the seams fall at 31, 38, 45 and 52.
    for (float sy = y + step; sy < y + h - 1; sy += step) c.Rect(x, sy, w, 1, pal::WoodDark);
}

// Fills the canvas from `top` down to two rows above its bottom edge, so the caller sets the box's
// height through the canvas size. The whole chest (56 high, top 24) and the lone box (34 high, top
// 2) both come to 30 pixels.
void PaintChestBox(PixelCanvas& c, int grade, float top) {
    const Rgba metal = ChestMetal(grade);
    const float h = static_cast<float>(c.height()) - top - 2;
    Planks(c, 3, top, static_cast<float>(c.width()) - 6, h, 7);
    // The straps sit 8 pixels in from either side: on a 64 wide canvas they cover 8 to 14 and 50
    // to 56. PaintChestLid uses the same two positions, so change both together or the straps no
    // longer meet.
    for (float x : {8.0f, static_cast<float>(c.width()) - 14.0f}) {
        c.Rect(x, top, 6, h, metal);
        c.Rect(x + 1, top + 1, 1, h - 2, pal::White.WithAlpha(120));
    }
    // Painted after the straps so that the bottom band runs across their feet.
    c.Rect(3, top + h - 4, static_cast<float>(c.width()) - 6, 4, metal.Shade(0.8f));
}

// `bottom` is the lower edge of the lid's metal band, not of all its paint: the ellipse is centred
// 6 rows above it with a radius of 10, so its middle reaches 4 rows further down.
void PaintChestLid(PixelCanvas& c, int grade, float bottom) {
    const Rgba metal = ChestMetal(grade);
    const float w = static_cast<float>(c.width());
    // A rounded lid: a half ellipse over a band.
    c.Ellipse(w / 2, bottom - 6, w / 2 - 3, 10, pal::WoodDark);
    c.Rect(3, bottom - 8, w - 6, 8, pal::WoodDark);
    c.Rect(3, bottom - 4, w - 6, 4, metal);
    for (float x : {8.0f, w - 14.0f}) c.Rect(x, bottom - 15, 6, 15, metal);
}

// `cx` is the middle of the plate and `top` its upper edge. The keyhole is a disc with a slot
// below it, both placed from these two, so the lock moves as one piece.
void PaintLock(PixelCanvas& c, int grade, float cx, float top) {
    const Rgba metal = ChestMetal(grade);
    c.Rect(cx - 5, top, 10, 11, metal);
    c.Disc(cx, top + 4, 2, pal::Ink);
    c.Rect(cx - 0.5f, top + 5, 1.5f, 4, pal::Ink);
}

// A leaf of a wreath, an ellipse turned along the ring.
void Leaf(PixelCanvas& c, float cx, float cy, float angle, float len, Rgba colour) {
    // Half the length goes to each side of the centre, so turning a leaf leaves its middle on the
    // ring. The leaf is a single thick stroke whose width follows its length: a leaf of 10 is 5.5
    // wide.
    const float dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    c.Line(cx - dx * 0.5f, cy - dy * 0.5f, cx + dx * 0.5f, cy + dy * 0.5f, len * 0.55f, colour);
}

// A laurel wreath open at the bottom, `leaves` leaves a side.
void Wreath(PixelCanvas& c, float cx, float cy, float r, int leaves, float leafLen, Rgba colour) {
    // `leaves` must be at least 2, since the spacing divides by leaves - 1. Along a side t runs
    // from 0.18 to 0.96 of a half turn, which leaves about 65 degrees open at the bottom and 14 at
    // the top. Every other leaf is darker so that neighbours stay distinct.
    for (int side : {-1, 1})
        for (int i = 0; i < leaves; ++i) {
            // From the bottom (a quarter turn down) up to near the top.
            const float t = 0.18f + 0.78f * static_cast<float>(i) / static_cast<float>(leaves - 1);
            // y grows downwards, so a quarter turn points to the bottom. Side -1 climbs the right
            // half from there and side 1 the left.
            const float a = kHalfTurn / 2 + static_cast<float>(side) * t * kHalfTurn;
            const float x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            // Leaves lean outwards along the ring.
            Leaf(c, x, y, a + static_cast<float>(side) * 0.9f, leafLen, i % 2 ? colour : colour.Shade(0.82f));
        }
}

// The end coordinates are exclusive. Pixels are set to clear one by one, which takes paint away
// where a clear rectangle might just be laid over it.
void Erase(PixelCanvas& c, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) c.Set(x, y, pal::Clear);
}

}  // namespace

std::shared_ptr<engine::Texture> ChestTexture(int grade) {
    return ArtCache::Get("window/chest/" + std::to_string(grade), [grade] {
        PixelCanvas c(64, 56);
        // The lid's band ends at 26, two rows below the box's top at 24, so no gap shows between
        // them. The lock comes last because it spans rows 20 to 31, across the joint.
        PaintChestBox(c, grade, 24);
        PaintChestLid(c, grade, 26);
        PaintLock(c, grade, 32, 20);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChestBoxTexture(int grade) {
    return ArtCache::Get("window/chest/box/" + std::to_string(grade), [grade] {
        PixelCanvas c(64, 34);
        // The lock starts level with the box's top edge here, not above it as on the whole chest,
        // for there is no lid to reach up over.
        PaintChestBox(c, grade, 2);
        PaintLock(c, grade, 32, 2);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChestLidTexture(int grade) {
    return ArtCache::Get("window/chest/lid/" + std::to_string(grade), [grade] {
        PixelCanvas c(64, 20);
        // The canvas ends at row 20 while the lid's ellipse reaches 23, so its lowest part falls
        // outside the picture.
        PaintChestLid(c, grade, 19);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> CardBackTexture() {
    return ArtCache::Get("window/cardback", [] {
        PixelCanvas c(60, 84);
        const Rgba red = pal::PeopleCloth[0];
        c.Rect(1, 1, 58, 82, pal::Gold.Shade(0.85f));
        c.Rect(4, 4, 52, 76, red.Shade(0.7f));
        c.Rect(7, 7, 46, 70, red);
        // A diamond lattice woven into the cloth.
        for (int k = -80; k < 80; k += 10) {
            // The strokes keep within the cloth's columns, 7 to 53, but not its rows: with k = -40
            // this one runs from y -33 to 13 and only its end crosses the cloth. The wide range of
            // k is what fills the corners.
            c.Line(7, static_cast<float>(7 + k), 53, static_cast<float>(53 + k), 1, red.Shade(0.82f));
            c.Line(53, static_cast<float>(7 + k), 7, static_cast<float>(53 + k), 1, red.Shade(0.82f));
        }
        // Clears the lattice that ran over the cloth's top and bottom. This takes the border in
        // those rows with it, so the four rectangles below put the gold and dark red strips back.
        // Rows 0 and 83 stay empty.
        Erase(c, 0, 0, 60, 7);
        Erase(c, 0, 77, 60, 84);
        c.Rect(1, 1, 58, 6, pal::Gold.Shade(0.85f));
        c.Rect(1, 77, 58, 6, pal::Gold.Shade(0.85f));
        c.Rect(4, 4, 52, 3, red.Shade(0.7f));
        c.Rect(4, 77, 52, 3, red.Shade(0.7f));
        // The gold laurel round an eagle's head, the legion's mark.
        Wreath(c, 30, 42, 16, 6, 7, pal::Gold);
        c.Disc(30, 40, 8, pal::Gold);
        c.Triangle(34, 38, 41, 41, 34, 43, pal::Bronze);  // the beak
        c.Disc(29, 38, 1.5f, pal::Ink);
        c.Triangle(22, 44, 30, 48, 26, 52, pal::Gold.Shade(0.85f));  // the neck's feathers
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> GiftBoxTexture() {
    return ArtCache::Get("window/gift", [] {
        PixelCanvas c(48, 48);
        const Rgba cloth = pal::PeopleCloth[0];
        c.Rect(6, 20, 36, 24, cloth);
        c.Rect(4, 14, 40, 8, cloth.Shade(1.15f));
        c.Rect(21, 14, 6, 30, pal::Gold);
        // The bow: two loops and their tails.
        c.Ellipse(16, 10, 7, 5, pal::Gold);
        c.Ellipse(32, 10, 7, 5, pal::Gold);
        c.Ellipse(16, 10, 3, 2, pal::Bronze);
        c.Ellipse(32, 10, 3, 2, pal::Bronze);
        c.Disc(24, 12, 4, pal::Gold.Shade(0.9f));
        // The lid's shadow, covering its last row and the first row of the box below it.
        c.Rect(7, 21, 34, 2, cloth.Shade(0.7f));
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> LaurelWreathTexture() {
    return ArtCache::Get("window/laurel", [] {
        PixelCanvas c(64, 64);
        Wreath(c, 32, 32, 23, 8, 10, pal::Gold);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> PointingHandTexture() {
    return ArtCache::Get("window/hand", [] {
        PixelCanvas c(40, 48);
        c.Rect(15, 2, 8, 24, pal::Skin);  // the pointing finger
        c.Disc(19, 5, 4, pal::Skin);
        c.Rect(10, 22, 22, 20, pal::Skin);  // the palm and the folded fingers
        c.Disc(21, 40, 11, pal::Skin);
        // The creases begin at x 24, just right of the pointing finger's column (15 to 23), so
        // only the folded fingers are divided.
        for (float y : {24.0f, 30.0f, 36.0f}) c.Rect(24, y, 8, 1, pal::SkinDark);
        c.Rect(5, 26, 7, 11, pal::Skin);  // the thumb
        c.Rect(17, 4, 3, 3, pal::White.WithAlpha(150));  // the nail
        c.Rect(12, 44, 18, 4, pal::PeopleCloth[0]);  // the sleeve
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ExperienceTexture() {
    return ArtCache::Get("window/xp", [] {
        PixelCanvas c(48, 48);
        c.Rect(10, 8, 28, 32, pal::Canvas);
        c.Ellipse(10, 24, 4, 16, pal::Canvas.Shade(0.85f));  // the rolled ends
        c.Ellipse(38, 24, 4, 16, pal::Canvas.Shade(0.85f));
        for (float y : {14.0f, 20.0f, 26.0f}) c.Rect(15, y, 18, 2, pal::EarthDark);
        c.Disc(30, 34, 7, pal::Blood);  // the seal
        c.Disc(30, 34, 3, pal::Blood.Shade(0.7f));
        c.Triangle(26, 39, 30, 39, 25, 46, pal::Blood);
        c.Triangle(31, 39, 35, 39, 36, 46, pal::Blood);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> LifeShieldTexture() {
    return ArtCache::Get("window/life", [] {
        PixelCanvas c(44, 48);
        const Rgba red = pal::PeopleCloth[0];
        // The curved oblong shield, its rim, the boss and the spine.
        c.Ellipse(22, 24, 19, 22, pal::Gold.Shade(0.85f));
        // Three pixels smaller than the gold ellipse in both radii, which leaves the gold showing
        // as an even rim.
        c.Ellipse(22, 24, 16, 19, red);
        c.Rect(20, 6, 4, 36, red.Shade(0.8f));
        c.Disc(22, 24, 6, pal::Gold);
        c.Disc(21, 23, 2, pal::White.WithAlpha(190));
        c.Ellipse(14, 14, 3, 5, red.Shade(1.25f));
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> HudBarFrameTexture(int width, int height) {
    return ArtCache::Get(
        "window/hudbar/frame/" + std::to_string(width) + "x" + std::to_string(height), [width, height] {
            PixelCanvas c(width, height);
            const float w = static_cast<float>(width), h = static_cast<float>(height);
            // The rim, lit on top and shaded below as the shields are; the ink ring comes from the outline.
            c.Rect(1, 1, w - 2, h - 2, pal::Bronze);
            c.Rect(1, 1, w - 2, 1, pal::Bronze.Shade(1.22f));
            c.Rect(1, h - 2, w - 2, 1, pal::Bronze.Shade(0.7f));
            // A stud at each end, in columns 1 and width - 2. The groove painted next starts at
            // column 2 and stops before width - 2, so it leaves them alone.
            for (int x : {1, width - 2}) c.Set(x, height / 2, pal::Gold.Shade(1.1f));
            // The groove the fill slides in, with its own shadow under the rim and a notch every quarter.
            c.Rect(2, 2, w - 4, h - 4, pal::WoodDark.Shade(0.55f));
            c.Rect(2, 2, w - 4, 1, pal::Ink);
            // The notches are rounded down to whole pixels: a frame 104 wide has a groove of 100
            // and notches at 27, 52 and 77. They start below the shadow row, so the height must be
            // above 5 for them to show.
            for (int q = 1; q < 4; ++q)
                c.Rect(std::floor(2 + (w - 4) * static_cast<float>(q) / 4), 3, 1, h - 5, pal::WoodDark);
            c.Outline();
            return c.ToTexture();
        });
}

// Paints the canvas from edge to edge with no outline, unlike the frame, so no dark ring or empty
// margin comes between the fill and its groove.
std::shared_ptr<engine::Texture> HudBarFillTexture(int width, int height, Rgba colour) {
    const std::string key = "window/hudbar/fill/" + std::to_string(width) + "x" + std::to_string(height) +
                            "/" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
                            std::to_string(colour.b);
    return ArtCache::Get(key, [width, height, colour] {
        PixelCanvas c(width, height);
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // The lit band is a quarter of the height but at least one row: 2 rows for a height of 11,
        // 1 for a height of 3. The seams run between this band and the two dark rows at the
        // bottom, 7 rows in the first case.
        const float lit = std::max(1.0f, std::floor(h / 4));
        c.Rect(0, 0, w, h, colour);
        c.Rect(0, 0, w, lit, colour.Shade(1.22f));
        c.Rect(0, 1, w, 1, pal::White.WithAlpha(150));
        c.Rect(0, h - 2, w, 2, colour.Shade(0.72f));
        // Seams, so the bar reads as plates filling up and not as a smear of paint.
        for (int x = 7; x < width; x += 8)
            c.Rect(static_cast<float>(x), lit, 1, h - lit - 2, colour.Shade(0.84f));
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> HudBarMarkerTexture() {
    return ArtCache::Get("window/hudbar/marker", [] {
        PixelCanvas c(4, 15);
        c.Rect(1, 1, 2, 13, pal::FireCore);
        // Shorter than the strip beneath it, so two rows of the fire colour remain at each end.
        c.Rect(1, 3, 2, 9, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> TickBoxTexture() {
    return ArtCache::Get("window/tickbox", [] {
        PixelCanvas c(32, 32);
        c.Rect(2, 2, 28, 28, pal::Bronze);
        c.Rect(5, 5, 22, 22, pal::Canvas);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> TickTexture() {
    return ArtCache::Get("window/tick", [] {
        PixelCanvas c(32, 32);
        // Same canvas size as the tick box. With their width the strokes stay between 5 and 27,
        // the box's inner field, so the two pictures fit when drawn at the same place and size.
        c.Line(7, 16, 13, 23, 4, pal::GrassDark);
        c.Line(13, 23, 25, 8, 4, pal::GrassDark);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> EdgeFadeTexture() {
    return ArtCache::Get("window/edgefade", [] {
        PixelCanvas c(16, 1);
        // Solid for the first six pixels, then 23 less alpha per pixel: 232 at x = 6 down to 25 at
        // x = 15. The last pixel is therefore faint but not fully clear.
        for (int x = 0; x < 16; ++x) c.Set(x, 0, Rgba{255, 255, 255, static_cast<uint8_t>(x < 6 ? 255 : 255 - (x - 5) * 23)});
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> BannerSwordTexture(bool mirrored) {
    return ArtCache::Get(std::string("window/banner/sword/") + (mirrored ? "left" : "right"), [mirrored] {
        PixelCanvas c(96, 96);
        // The blade from the hilt at the lower left to the point at the upper right.
        c.Line(28, 68, 84, 12, 9, pal::Silver);
        c.Line(30, 66, 82, 14, 2, pal::Iron);  // the fuller
        c.Triangle(80, 10, 90, 6, 86, 16, pal::Silver);
        c.Line(14, 58, 38, 82, 7, pal::Gold);  // the guard
        c.Line(12, 84, 28, 68, 6, pal::Leather);  // the grip
        c.Disc(10, 86, 5, pal::Gold);  // the pommel
        c.Outline();
        if (!mirrored) return c.ToTexture();
        // The flip copies the finished, outlined sword into a second canvas, column 0 going to
        // column 95. Doing it in place would overwrite pixels still to be read.
        PixelCanvas m(c.width(), c.height());
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) m.Set(c.width() - 1 - x, y, c.Get(x, y));
        return m.ToTexture();
    });
}

std::shared_ptr<engine::Texture> BannerSkullTexture() {
    return ArtCache::Get("window/banner/skull", [] {
        PixelCanvas c(80, 80);
        // Slightly darker than white, so that the highlight on the brow can still stand out.
        const Rgba bone = pal::White.Shade(0.95f);
        c.Disc(40, 34, 26, bone);
        c.Rect(24, 46, 32, 20, bone);
        c.Ellipse(29, 38, 7, 8, pal::Ink);  // the eyes
        c.Ellipse(51, 38, 7, 8, pal::Ink);
        c.Triangle(40, 46, 36, 54, 44, 54, pal::Ink);  // the nose
        for (float x : {29.0f, 35.0f, 41.0f, 47.0f}) c.Rect(x, 60, 3, 6, pal::StoneDark);  // the teeth
        c.Rect(26, 12, 10, 4, pal::White.WithAlpha(160));
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> BannerBowTexture() {
    return ArtCache::Get("window/banner/bow", [] {
        PixelCanvas c(96, 96);
        // The bow's stave, snapped in the middle: two curves that no longer meet.
        for (int half : {0, 1}) {
            // Angles are in radians with y downwards, so the negative range is the upper half. The
            // halves stop 0.15 short of the middle on either side, and the lower one is also
            // pushed 6 right and 4 down, which makes the break plain.
            const float a0 = half ? 0.15f : -1.25f, a1 = half ? 1.25f : -0.15f;
            const float dx = half ? 6.0f : 0.0f, dy = half ? 4.0f : 0.0f;
            constexpr int kSteps = 12;
            // Each chord starts where the one before ended, and at 9 pixels thick the strokes hide
            // the corners between them.
            for (int i = 0; i < kSteps; ++i) {
                const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / kSteps;
                const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / kSteps;
                c.Line(20 + dx + 36 * std::cos(t0), 48 + dy + 40 * std::sin(t0), 20 + dx + 36 * std::cos(t1),
                       48 + dy + 40 * std::sin(t1), 9, pal::Wood);
            }
        }
        // The loose string hanging from each end.
        c.Line(34, 10, 24, 40, 2.5f, pal::Canvas);
        c.Line(40, 88, 30, 60, 2.5f, pal::Canvas);
        // The grip's leather binding on the upper half.
        c.Line(54, 40, 56, 47, 10, pal::Leather);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> BannerClothTexture(bool won) {
    return ArtCache::Get(std::string("window/banner/cloth/") + (won ? "win" : "lose"), [won] {
        PixelCanvas c(160, 64);
        // The outcome changes only the colours; both cloths have the same shape and size.
        const Rgba cloth = won ? pal::PeopleCloth[0] : pal::Smoke.Shade(0.7f);
        const Rgba trim = won ? pal::Gold : pal::IronDark;
        c.Rect(14, 6, 132, 48, cloth);
        c.Rect(14, 6, 132, 5, trim);
        c.Rect(14, 49, 132, 5, trim);
        // The swallow-tailed ends.
        c.Triangle(0, 14, 18, 14, 18, 58, cloth.Shade(0.75f));
        // Together with the triangle above it this leaves a notch about 10 pixels deep at
        // mid-height. The right end repeats both with x taken from 160, so alter the two ends
        // alike.
        c.Triangle(0, 58, 10, 36, 18, 58, cloth.Shade(0.75f));
        c.Triangle(160, 14, 142, 14, 142, 58, cloth.Shade(0.75f));
        c.Triangle(160, 58, 150, 36, 142, 58, cloth.Shade(0.75f));
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> VictoryRaysTexture() {
    return ArtCache::Get("window/banner/rays", [] {
        PixelCanvas c(128, 128);
        constexpr int kRays = 12;
        for (int i = 0; i < kRays; ++i) {
            // `w` is half a ray's width. Twelve rays stand 30 degrees apart and w is 7.5 degrees,
            // so a ray of 15 degrees is followed by a gap of 15.
            const float a = static_cast<float>(i) * 2 * kHalfTurn / kRays, w = kHalfTurn / kRays * 0.5f;
            c.Triangle(64, 64, 64 + 64 * std::cos(a - w), 64 + 64 * std::sin(a - w), 64 + 64 * std::cos(a + w),
                       64 + 64 * std::sin(a + w), pal::FireCore.WithAlpha(90));
        }
        c.Disc(64, 64, 24, pal::FireCore.WithAlpha(70));
        // No outline here: it would put a dark edge round the translucent rays.
        return c.ToTexture();
    });
}

}  // namespace game::art
