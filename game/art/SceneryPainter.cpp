/*
 * Paints the scenery, missile and badge textures from simple shapes. A texture function builds a
 * key from its arguments and asks ArtCache for it; its lambda paints a PixelCanvas when the key is
 * new. Whatever changes the picture must therefore be in the key, and arguments with a limited
 * range are clamped before the key is built. Shapes are laid down back to front, then comes the
 * grain, and the outline goes last so that the grain can't speckle it. Pictures that go through
 * GetCropped return the canvas itself, because the cache trims it; the others return a finished
 * texture.
 */
#include "game/art/SceneryPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Graphics.h"
#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"

namespace game::art {

namespace {

// Writes the channels in decimal for use in cache keys. The dots keep 1, 23 and 12, 3 apart. Alpha
// is left out, so a picture that depends on it must add it to its key, as SpotTexture does.
std::string Hex(Rgba c) { return std::to_string(c.r) + "." + std::to_string(c.g) + "." + std::to_string(c.b); }

// Sky to horizon, then rolling hills: the far land every backdrop starts from. `k` is the canvas's
// texels per texel of the 512-wide design, so a finer canvas keeps the same hills.
void Landscape(PixelCanvas& c, Rgba hill, Rgba farHill, uint32_t seed, float horizon, float k = 1) {
    // The blend runs over the full canvas height, not just down to the horizon, so with a horizon
    // of 0.62 the sky is about 62% of the way to the lower colour where the hills begin.
    for (int y = 0; y < c.height(); ++y) {
        float t = static_cast<float>(y) / c.height();
        Rgba sky{static_cast<uint8_t>(pal::SkyHigh.r + (pal::Sky.r - pal::SkyHigh.r) * t),
                 static_cast<uint8_t>(pal::SkyHigh.g + (pal::Sky.g - pal::SkyHigh.g) * t),
                 static_cast<uint8_t>(pal::SkyHigh.b + (pal::Sky.b - pal::SkyHigh.b) * t), 255};
        for (int x = 0; x < c.width(); ++x) c.Set(x, y, sky);
    }
    const float h = c.height() * horizon;
    for (int x = 0; x < c.width(); ++x) {
        // Dividing by `k` puts the waves in design texels, and multiplying the heights by `k`
        // brings them back to canvas size.
        float fx = static_cast<float>(x) / k;
        // Rows count downwards, so subtracting raises the crest: it swings from 23 design texels
        // above the horizon to 3 below it. The seed only shifts the phase of the waves.
        float far = h - k * (10 + 8 * std::sin(fx * 0.021f + seed) + 5 * std::sin(fx * 0.057f + seed * 2));
        float near = h + k * (2 - 6 * std::sin(fx * 0.034f + seed * 3) - 3 * std::sin(fx * 0.09f));
        for (int y = static_cast<int>(far); y < c.height(); ++y) c.Set(x, y, farHill);
        // Painted after the far range and over it; the far colour stays visible only where its
        // crest stands higher than this one.
        for (int y = static_cast<int>(near); y < c.height(); ++y) c.Set(x, y, hill);
    }
}

// `x` and `base` give the left foot. The pole tip is 0.85 of `w` above the base, so the canvas
// needs that much room: TentTexture's 36-wide tent on row 31 reaches up to row 0.4.
void Tent(PixelCanvas& c, float x, float base, float w, Rgba cloth, Rgba trim) {
    c.Triangle(x, base, x + w * 0.5f, base - w * 0.7f, x + w, base, cloth);
    c.Triangle(x + w * 0.35f, base, x + w * 0.5f, base - w * 0.45f, x + w * 0.65f, base, pal::Ink.Shade(1.6f));
    c.Line(x + w * 0.5f, base - w * 0.7f, x + w * 0.5f, base - w * 0.85f, 1, trim);
}

}  // namespace

TexturePtr StoneTexture(Rgba tint, int courses) {
    // Clamping before the key is built makes 0 and 1 share one picture, and keeps the row height
    // below from dividing by zero.
    courses = std::clamp(courses, 1, 8);
    return ArtCache::Get("stone/" + Hex(tint) + "/" + std::to_string(courses), [&] {
        PixelCanvas c(32, 32);
        c.Fill(tint);
        const float rowH = 32.0f / courses;
        for (int r = 0; r < courses; ++r) {
            float y = r * rowH;
            c.Rect(0, y, 32, 1, pal::Mortar);
            // Odd courses move their joints by half a block: 8 and 24 instead of 0 and 16, so the
            // joints don't line up from one course to the next.
            float shift = (r % 2) * 8.0f;
            for (float x = shift; x < 32; x += 16) c.Rect(x, y, 1, rowH, pal::Mortar);
            // Starts at column 1 and runs past the right edge, where the canvas clips it. It comes
            // after the joints and so crosses them.
            c.Rect(1, y + 1, 32, 1, tint.Shade(1.12f));  // the lit top of each course
        }
        c.Grain(7, 0.08f);
        return c.ToTexture();
    });
}

TexturePtr TimberTexture(Rgba tint) {
    return ArtCache::Get("timber/" + Hex(tint), [&] {
        PixelCanvas c(32, 32);
        c.Fill(tint);
        // The seams fall at 0, 6, up to 30, which leaves the last plank only two texels wide.
        for (int x = 0; x < 32; x += 6) {
            c.Rect(static_cast<float>(x), 0, 1, 32, tint.Shade(0.6f));
            c.Triangle(static_cast<float>(x), 0, x + 6.0f, 0, x + 3.0f, -3.0f, tint);
        }
        // The iron bands come after the seams so that they run across the planks unbroken.
        c.Rect(0, 7, 32, 2, pal::IronDark);
        c.Rect(0, 24, 32, 2, pal::IronDark);
        c.Grain(11, 0.1f);
        return c.ToTexture();
    });
}

TexturePtr HideTexture(Rgba tint) {
    return ArtCache::Get("hide/" + Hex(tint), [&] {
        PixelCanvas c(32, 32);
        c.Fill(tint);
        // Stitches sit on every second texel of rows 0, 8, 16 and 24, and the odd rows are moved
        // one texel to the right. The furthest one lands on column 31, still inside.
        for (int y = 0; y < 32; y += 8)
            for (int x = 0; x < 32; x += 2) c.Set(x + (y / 8) % 2, y, tint.Shade(0.6f));
        c.Grain(13, 0.12f);
        return c.ToTexture();
    });
}

namespace {
// Ground and tuft colours are chosen together, so GroundColour and TuftTexture stay matched when a
// terrain is added or changed.
struct GroundColours {
    Rgba base, tuft;
};
// Home ground ignores the terrain and is grass, as is any terrain without a case of its own.
GroundColours GroundOf(CityTerrain terrain, bool home) {
    if (!home) switch (terrain) {
            case CityTerrain::Beach: return {pal::Sand, pal::Earth};
            case CityTerrain::MountainSnow: return {pal::Snow, pal::StoneDark};
            case CityTerrain::Rocky:
            case CityTerrain::Mountain: return {pal::Earth, pal::StoneDark};
            default: break;
        }
    return {pal::Grass, pal::GrassDark};
}
}  // namespace

Rgba GroundColour(CityTerrain terrain, bool home) { return GroundOf(terrain, home).base; }

TexturePtr TuftTexture(CityTerrain terrain, bool home) {
    return ArtCache::Get("tuft/" + std::to_string(static_cast<int>(terrain)) + (home ? "h" : "e"), [&] {
        const GroundColours g = GroundOf(terrain, home);
        PixelCanvas c(12, 8);
        // The tips are spaced 3 apart and the roots 2.5, so the blades fan out: the first leans
        // from 2 to 1, the last from 9.5 to 10.
        for (int i = 0; i < 4; ++i) c.Line(2.0f + i * 2.5f, 7, 1.0f + i * 3.0f, 1.5f + (i % 2), 1.2f, g.tuft);
        return c.ToTexture();
    });
}

TexturePtr WaterTexture() {
    return ArtCache::Get("water", [] {
        PixelCanvas c(64, 32);
        c.Fill(pal::Water);
        for (int i = 0; i < 14; ++i) {
            // The last argument picks an independent value for each coordinate of the same streak.
            // The seed is fixed, so the water looks the same in every run.
            float x = Hash01(31, i, 0) * 64, y = Hash01(31, i, 1) * 32;
            c.Line(x, y, x + 6, y, 1, pal::WaterLight);
        }
        return c.ToTexture();
    });
}

TexturePtr DitchTexture() {
    return ArtCache::Get("ditch", [] {
        PixelCanvas c(32, 32);
        c.Fill(pal::EarthDark);
        for (int i = 0; i < 20; ++i) c.Disc(Hash01(41, i, 0) * 32, Hash01(41, i, 1) * 32, 1.2f, pal::Earth);
        c.Grain(43, 0.1f);
        return c.ToTexture();
    });
}

TexturePtr BackdropTexture(int index) {
    // The clamped index drives the whole camp: the palisade comes at 5, houses at 12 and the
    // temple at 17. They are painted in the opposite order, farthest first, so the nearer things
    // cover the farther ones.
    index = std::clamp(index, 0, 19);
    return ArtCache::GetCropped("backdrop/" + std::to_string(index), [&] {
        // The camp alone, on clear ground: it stands before the far land of the battle.
        PixelCanvas c(256, 96);
        // The camp grows with the wall: more tents, then a palisade, then stone houses and a temple
        // behind it.
        if (index >= 17) {  // the temple on the hill
            c.Rect(190, 30, 44, 4, pal::White);
            for (float x = 192; x < 234; x += 7) c.Rect(x, 34, 3, 16, pal::White);
            c.Triangle(188, 30, 212, 20, 236, 30, pal::White);
            c.Rect(188, 50, 48, 30, pal::Hill);
        }
        if (index >= 12)
            for (int i = 0; i < (index - 10); ++i) {
                // Index 12 gives two houses and 19 gives nine; the ninth starts at 228 and its
                // roof ends at 246, inside the 256-wide canvas.
                float x = 20 + i * 26.0f;
                c.Rect(x, 48, 16, 26, pal::Stone);
                c.Triangle(x - 2, 48, x + 8, 40, x + 18, 48, pal::PeopleCloth[0].Shade(0.8f));
            }
        if (index >= 5)
            for (float x = 0; x < 256; x += 4) c.Triangle(x, 62, x + 1.5f, 57, x + 3, 62, pal::Wood), c.Rect(x, 62, 3, 18, pal::Wood);
        const int tents = 2 + index;
        for (int i = 0; i < tents; ++i) {
            // The remainder wraps the row of tents: the eighth (i = 7) would be at 259 and comes
            // back to 23, so x is 27. The base steps through rows 95, 90 and 85 to give the camp
            // depth.
            float x = 4 + std::fmod(i * 37.0f, 236.0f), base = 95 - (i % 3) * 5.0f;
            Tent(c, x, base, 14 + (i % 2) * 4, i % 4 == 3 ? pal::PeopleCloth[0] : pal::Canvas, pal::Gold);
        }
        c.Outline();
        return c;
    });
}

TexturePtr TavernBackdropTexture(int index) {
    index = std::clamp(index, 0, 5);
    return ArtCache::GetCropped("tavernyard/" + std::to_string(index), [&] {
        PixelCanvas c(96, 48);
        // Benches, barrels and awnings: one more of each for every level the yard has grown.
        for (int i = 0; i <= index; ++i) {
            // At index 5 the last group starts at 79 and its barrel ends at 94 of 96 columns. A
            // higher clamp would need a wider canvas.
            float x = 4 + i * 15.0f;
            c.Rect(x, 38, 10, 3, pal::Wood);
            c.Rect(x + 1, 41, 2, 5, pal::WoodDark);
            c.Rect(x + 7, 41, 2, 5, pal::WoodDark);
            c.Ellipse(x + 12, 40, 3, 5, pal::Wood);
            c.Rect(x + 9, 39, 6, 1, pal::IronDark);
            // Awnings come at even `i` only, so six benches and barrels go with three awnings.
            if (i % 2 == 0) c.Triangle(x - 2, 30, x + 6, 22, x + 14, 30, pal::PeopleCloth[3]);
        }
        c.Outline();
        return c;
    });
}

TexturePtr ScenarioBackdropTexture(CityTerrain terrain, bool home) {
    return ArtCache::Get("scenario/" + std::to_string(static_cast<int>(terrain)) + (home ? "h" : "e"), [&] {
        // Drawn at twice the design's texels: stretched across the whole battle's view, the peaks' and
        // hills' edges would otherwise climb in steps as tall as a soldier's head.
        constexpr float k = 2;
        // This is a design of 512 by 64 texels at `k` = 2. The positions below are in design
        // texels and multiplied by `k`, so a change of `k` needs a change of the canvas size too.
        PixelCanvas c(1024, 128);
        Rgba hill = pal::Hill, far = pal::HillFar;
        if (!home) switch (terrain) {
                case CityTerrain::MountainSnow: hill = pal::Snow, far = pal::Silver; break;
                case CityTerrain::Mountain:
                case CityTerrain::Rocky: hill = pal::StoneDark, far = pal::Stone; break;
                case CityTerrain::Beach: hill = pal::Sand, far = pal::WaterLight; break;
                default: break;
            }
        // The terrain is part of the seed, so each terrain gets its own line of hills, at home as
        // well.
        Landscape(c, hill, far, 5 + static_cast<uint32_t>(terrain), 0.62f, k);
        if (!home && (terrain == CityTerrain::Mountain || terrain == CityTerrain::MountainSnow ||
                      terrain == CityTerrain::Cascade)) {
            for (int i = 0; i < 8; ++i) {
                // Peaks stand 64 design texels apart and are 60 wide, with tops alternating
                // between rows 6 and 12. The last one ends at 518 of 512 and is cut by the edge.
                float x = k * (10 + i * 64.0f), peak = k * (6 + (i % 2) * 6.0f);
                c.Triangle(x, k * 44, x + k * 30, peak, x + k * 60, k * 44, far.Shade(0.85f));
                c.Triangle(x + k * 24, peak + k * 7, x + k * 30, peak, x + k * 36, peak + k * 7, pal::Snow);
            }
        }
        if (!home && terrain == CityTerrain::Cascade) c.Rect(k * 250, k * 10, k * 8, k * 50, pal::WaterLight);
        // Trees along the foot of the hills.
        for (int i = 0; i < 40; ++i) {
            // The ranges keep a whole tree on the canvas: x stays within 506 and the crown reaches
            // 6 further, to 512; the trunk's foot is at most at 60 + 4 = 64.
            float x = k * Hash01(51 + static_cast<uint32_t>(terrain), i, 0) * 506, y = k * (50 + Hash01(53, i, 1) * 10);
            c.Rect(x + k * 2, y, k * 2, k * 4, pal::WoodDark);
            c.Disc(x + k * 3, y - k * 2, k * 3, home || terrain != CityTerrain::MountainSnow ? pal::GrassDark : pal::StoneDark);
        }
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr BankTexture(int level) {
    level = std::clamp(level, 0, 20);
    return ArtCache::GetCropped("bank/" + std::to_string(level), [&] {
        PixelCanvas c(64, 56);
        // A strongroom that gains columns with its level, and its roof turns to gold at the top levels.
        const int columns = 2 + level / 4;
        const float w = 20 + columns * 6.0f, x0 = 32 - w / 2;
        c.Rect(x0 - 2, 50, w + 4, 4, pal::StoneDark);
        c.Rect(x0, 26, w, 24, pal::Stone);
        // The columns are spread over `w - 8`, so the first starts 3 texels in from the left wall
        // and the last ends 2 short of the right one. The door is painted afterwards and covers
        // any column behind it.
        for (int i = 0; i < columns; ++i) c.Rect(x0 + 3 + i * (w - 8) / std::max(1, columns - 1), 26, 3, 24, pal::White);
        c.Triangle(x0 - 3, 26, 32, 12, x0 + w + 3, 26, level >= 15 ? pal::Gold : pal::PeopleCloth[0]);
        c.Rect(28, 38, 8, 12, pal::WoodDark);
        // One coin per level up to ten; they are 3 apart and 4 wide, so they overlap into a heap.
        for (int i = 0; i < std::min(level, 10); ++i) c.Ellipse(x0 + 2 + i * 3.0f, 52, 2, 1.2f, pal::Gold);  // coins
        c.Outline();
        return c;
    });
}

TexturePtr TavernTexture() {
    return ArtCache::GetCropped("tavern", [] {
        PixelCanvas c(64, 56);
        c.Rect(8, 26, 48, 26, pal::Wood);
        c.Triangle(4, 28, 32, 8, 60, 28, pal::PeopleCloth[3].Shade(0.8f));
        c.Rect(26, 36, 10, 16, pal::WoodDark);
        c.Rect(12, 32, 8, 8, pal::FireCore);
        c.Rect(44, 32, 8, 8, pal::FireCore);
        // The arm starts exactly at the right wall, column 8 + 48 = 56, and carries the jug.
        c.Line(56, 30, 62, 30, 1, pal::WoodDark);
        c.Ellipse(61, 35, 3, 4, pal::Bronze);  // the jug on its sign
        c.Outline();
        return c;
    });
}

TexturePtr BannerTexture(Faction faction) {
    return ArtCache::GetCropped("banner/" + std::to_string(static_cast<int>(faction)), [&] {
        PixelCanvas c(16, 32);
        // The pole runs the full height of the canvas, so the crop keeps its foot on the bottom
        // row.
        c.Rect(1, 0, 2, 32, pal::WoodDark);
        c.Rect(3, 2, 11, 18, PeopleCloth(faction));
        c.Triangle(3, 20, 14, 20, 8.5f, 26, PeopleCloth(faction));
        c.Disc(8.5f, 10, 3, PeopleAccent(faction));
        c.Outline();
        return c;
    });
}

TexturePtr TorchTexture() {
    return ArtCache::GetCropped("torch", [] {
        PixelCanvas c(12, 40);
        c.Rect(5, 10, 2, 30, pal::WoodDark);
        // The flame reaches down to row 13, over the top of the shaft at row 10, so no gap shows
        // between them.
        c.Ellipse(6, 7, 3.5f, 6, pal::Fire);
        c.Ellipse(6, 8, 1.8f, 3.5f, pal::FireCore);
        c.Outline();
        return c;
    });
}

TexturePtr FieldSectionTexture(int width) {
    // The width is used as given, both for the canvas and in the key, so each width asked for is
    // painted and kept separately.
    return ArtCache::Get("field-section/" + std::to_string(width), [width] {
        constexpr int kHeight = 90;
        PixelCanvas c(width, kHeight);
        c.Rect(0, 0, static_cast<float>(width), kHeight, pal::Earth);
        // Darker strata deeper down, a wavy line between each.
        for (int band = 1; band < 4; ++band) {
            // Bands begin near rows 30, 50 and 70, shaded 0.91, 0.82 and 0.73. Each is filled down
            // to the bottom and the next paints over its lower part, so the order from top to
            // bottom matters.
            const float top = 10.0f + band * 20.0f;
            for (int x = 0; x < width; ++x) {
                const float wave = 2.0f * std::sin(static_cast<float>(x) * 0.05f + band);
                // Drawn one column at a time because the upper edge follows the wave.
                c.Rect(static_cast<float>(x), top + wave, 1, kHeight - top - wave, pal::Earth.Shade(1.0f - 0.09f * band));
            }
        }
        // One stone for every 14 texels of width, none below 14. Their centres lie between rows 18
        // and 84 and their half height is at most 3, so they stay clear of both the turf and the
        // lower edge.
        for (int i = 0; i < width / 14; ++i) {
            const float x = Hash01(31, i, 0) * width, y = 18 + Hash01(31, i, 1) * (kHeight - 24);
            c.Ellipse(x, y, 2 + Hash01(31, i, 2) * 2.5f, 1.5f + Hash01(31, i, 3) * 1.5f, pal::StoneDark);
        }
        // The turf: a grass band with a ragged lower edge and blades on top.
        c.Rect(0, 0, static_cast<float>(width), 6, pal::Grass);
        for (int x = 0; x < width; ++x) {
            // The fringe hangs 1 to 4 rows below the turf, a different length in each column.
            c.Rect(static_cast<float>(x), 6, 1, 1 + 3 * Hash01(32, x, 0), pal::GrassDark);
            // About three columns in ten get a lighter blade tip; the separate seed keeps these
            // from following the fringe's lengths.
            if (Hash01(33, x, 0) < 0.3f) c.Set(x, 0, pal::Grass.Shade(1.2f));
        }
        c.Grain(34, 0.06f);
        return c.ToTexture();
    });
}

TexturePtr SiegeTowerTexture(Faction people) {
    return ArtCache::Get("siege-tower/" + std::to_string(static_cast<int>(people)), [people] {
        PixelCanvas c(48, 100);
        // The banner on its pole above the roof.
        c.Rect(30, 0, 2, 14, pal::WoodDark);
        c.Triangle(32, 1, 44, 4, 32, 8, PeopleCloth(people));
        // The body: upright planks narrowing a little to the top, three floors of beams.
        c.Triangle(6, 18, 42, 18, 44, 88, pal::Wood);
        c.Triangle(6, 18, 4, 88, 44, 88, pal::Wood);
        // The seams lean away from the middle column 24 as they go down, in keeping with the body:
        // the one at 10 ends at 9.16.
        for (float x = 10; x < 42; x += 6) c.Line(x, 19, x + (x - 24) * 0.06f, 87, 1, pal::WoodDark);
        for (float y : {38.0f, 58.0f, 78.0f}) c.Rect(3, y, 42, 3, pal::WoodDark);
        // Hides hung over the front against fire arrows.
        c.Rect(8, 24, 14, 12, pal::Leather);
        c.Rect(26, 44, 14, 12, pal::Leather);
        // The roof and its parapet.
        c.Rect(2, 13, 44, 6, pal::WoodDark);
        // Battlements 4 wide with gaps of 4; their lowest row overlaps the roof so that they join
        // it.
        for (float x = 3; x < 45; x += 8) c.Rect(x, 9, 4, 5, pal::WoodDark);
        // The wheels.
        for (float x : {12.0f, 36.0f}) {
            // The wheels end at row 99 of 100, which leaves a row for the outline below them.
            c.Disc(x, 90, 9, pal::WoodDark);
            c.Disc(x, 90, 3, pal::Iron);
        }
        c.Grain(41, 0.07f);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr CriticalPointTexture() {
    return ArtCache::Get("siege-tower/critical-point", [] {
        PixelCanvas c(11, 11);
        // Gold on the brown wood, with a red eye in the middle: the one colour on the tower that says
        // "aim here".
        c.Disc(5.5f, 5.5f, 4.6f, pal::Gold);
        c.Disc(5.5f, 5.5f, 3.1f, pal::Blood);
        c.Disc(5.5f, 5.5f, 2.1f, pal::Gold.Shade(1.08f));
        c.Disc(5.5f, 5.5f, 0.9f, pal::Blood);
        // The nails holding it to the planks, and the light on its upper rim.
        c.Set(5, 1, pal::IronDark);
        c.Set(5, 9, pal::IronDark);
        c.Set(3, 2, pal::FireCore);
        c.Set(2, 3, pal::FireCore);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr StakeTexture(int kind) {
    return ArtCache::GetCropped("stakes/" + std::to_string(kind), [&] {
        PixelCanvas c(48, 24);
        // Kind 0 gives three stakes 14 apart, kind 2 seven stakes 6 apart. `kind` is not clamped,
        // and the canvas stays the same size, so larger kinds crowd the stakes together.
        const int n = 3 + kind * 2;
        for (int i = 0; i < n; ++i) {
            float x = 3 + i * (42.0f / n);
            c.Line(x, 23, x + 6, 4 + (i % 2) * 3.0f, 2, pal::Wood);
        }
        // Drawn after the stakes so that the beam lies across their feet and ties them together.
        c.Line(0, 20, 48, 20, 2, pal::WoodDark);
        c.Outline();
        return c;
    });
}

TexturePtr BridgeTexture(int level, bool complement) {
    return ArtCache::Get("bridge/" + std::to_string(level) + (complement ? "c" : ""), [&] {
        PixelCanvas c(32, 32);
        // Level changes two things at different steps: rails turn from wood to iron at 1, the deck
        // from wood to stone at 2, with joints 8 texels apart instead of 4.
        const Rgba deck = level >= 2 ? pal::Stone : pal::Wood;
        c.Fill(deck);
        for (int y = 0; y < 32; y += (level >= 2 ? 8 : 4)) c.Rect(0, static_cast<float>(y), 32, 1, deck.Shade(0.6f));
        if (complement) {  // the rails
            c.Rect(0, 0, 32, 3, level >= 1 ? pal::IronDark : pal::WoodDark);
            c.Rect(0, 29, 32, 3, level >= 1 ? pal::IronDark : pal::WoodDark);
        }
        c.Grain(61, 0.08f);
        return c.ToTexture();
    });
}

TexturePtr TentTexture(Faction faction) {
    return ArtCache::GetCropped("tent/" + std::to_string(static_cast<int>(faction)), [&] {
        PixelCanvas c(40, 32);
        Tent(c, 2, 31, 36, pal::Canvas, PeopleCloth(faction));
        c.Outline();
        return c;
    });
}

TexturePtr JavelinTexture() {
    return ArtCache::Get("javelin", [] {
        PixelCanvas c(32, 6);
        c.Line(1, 3, 25, 3, 1.2f, pal::Wood);
        // The head begins one texel before the shaft ends, so they join without a gap. The point
        // faces right, as on the arrow and the bolt; code that turns missiles to their flight has
        // to count on that.
        c.Triangle(24, 1, 24, 5, 31, 3, pal::Iron);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr ArrowTexture() {
    return ArtCache::Get("arrow", [] {
        PixelCanvas c(24, 6);
        c.Line(3, 3, 20, 3, 1, pal::Wood);
        c.Triangle(19, 1, 19, 5, 23, 3, pal::Iron);
        // The feathers come last and cover the tail end of the shaft.
        c.Triangle(0, 1, 5, 3, 0, 5, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr BoltTexture(bool heavy) {
    return ArtCache::Get(heavy ? "bolt/heavy" : "bolt/light", [&] {
        PixelCanvas c(32, 8);
        const float t = heavy ? 2.2f : 1.4f;
        c.Line(2, 4, 24, 4, t, pal::WoodDark);
        // Both bolts are equally long; the heavy one has a thicker shaft and a head 7 high instead
        // of 5.
        c.Triangle(23, heavy ? 0.5f : 1.5f, 23, heavy ? 7.5f : 6.5f, 31, 4, pal::Iron);
        c.Triangle(0, 1, 7, 4, 0, 7, pal::PeopleCloth[0]);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr BoulderTexture(bool heavy) {
    return ArtCache::Get(heavy ? "boulder/heavy" : "boulder/light", [&] {
        PixelCanvas c(20, 20);
        c.Disc(10, 10, heavy ? 8.5f : 6, pal::StoneDark);
        // The lighter disc is moved up and left to suggest light from there. It stays inside the
        // dark one: its centre is 2.83 away, and 2.83 + 4.5 is below 8.5, as 2.83 + 3 is below 6.
        c.Disc(8, 8, heavy ? 4.5f : 3, pal::Stone);
        c.Grain(71, 0.1f);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr SpotTexture(Rgba colour) {
    return ArtCache::Get("spot/" + Hex(colour) + "/" + std::to_string(colour.a), [&] {
        PixelCanvas c(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Adding 0.5 measures from the centre of the texel, which makes the spot
                // symmetrical: with alpha 255 the four middle texels get 253 and the outermost on
                // the middle rows 29. The corners lie beyond 1 and stay clear.
                float dx = (x + 0.5f - 8) / 8, dy = (y + 0.5f - 8) / 8, d = std::sqrt(dx * dx + dy * dy);
                if (d < 1) c.Set(x, y, colour.WithAlpha(static_cast<uint8_t>(colour.a * (1 - d * d))));
            }
        // No outline here, since a dark ring would spoil the soft edge.
        return c.ToTexture();
    });
}

TexturePtr BloodDropTexture() {
    return ArtCache::Get("blood-drop", [] {
        PixelCanvas c(12, 16);
        // The triangle's base on row 9 is 7.6 wide, just inside the disc's width at that row
        // (about 7.7), so the point runs into the round part without a step.
        c.Triangle(6, 1, 2.2f, 9, 9.8f, 9, pal::Blood);
        c.Disc(6, 10, 4, pal::Blood);
        c.Disc(4.6f, 10, 1.2f, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

TexturePtr IconTexture(IconKind kind, Faction faction, UnitType line) {
    // All three arguments are in the key, although the power signs depend on `kind` alone.
    const std::string key = "icon/" + std::to_string(static_cast<int>(kind)) + "/" +
                            std::to_string(static_cast<int>(faction)) + "/" + std::to_string(static_cast<int>(line));
    return ArtCache::Get(key, [&] {
        PixelCanvas c(64, 64);
        Rgba rim = kind == IconKind::WaveLine || kind == IconKind::Elephant ? PeopleCloth(faction) : pal::Bronze;
        // The two discs leave a rim 4 texels wide, and 2 texels outside it for the outline.
        c.Disc(32, 32, 30, rim);
        c.Disc(32, 32, 26, pal::Canvas);
        // The badge shows a figure's picture (the unit itself) or the power's own sign.
        auto figure = [&](FigureBody body, UnitType l, float scale, float ox, float oy) {
            auto t = FigureFrame({body, faction, l, 0, HeroeType::None}, FigurePose::Idle, 0);
            // Frames are kept cropped: put the picture back where it stood in its frame.
            if (const ArtCache::Crop* crop = ArtCache::CropOf(t.get())) {
                // A crop starting at column 5 with scale 1.2 moves an offset of 8 to 14. A frame
                // that was kept whole has no crop and needs no shift.
                ox += static_cast<float>(crop->box.x) * scale;
                oy += static_cast<float>(crop->box.y) * scale;
            }
            const auto& px = t->pixels();
            for (int y = 0; y < t->height(); ++y)
                for (int x = 0; x < t->width(); ++x) {
                    const uint8_t* p = &px[static_cast<size_t>((y * t->width() + x) * 4)];
                    // Faint texels are dropped and the rest made fully opaque, so the figure has a
                    // hard edge and the badge doesn't shine through it.
                    if (p[3] < 128) continue;
                    // Each texel becomes a square of `scale`: above 1 the squares still touch,
                    // below 1 several texels fall on the same canvas pixel.
                    c.Rect(ox + x * scale, oy + y * scale, scale, scale, {p[0], p[1], p[2], 255});
                }
        };
        switch (kind) {
            case IconKind::WaveLine:
                if (line == UnitType::Siege)
                    figure(FigureBody::Ram, line, 0.55f, 8, 16);
                else if (line == UnitType::Mounted) {
                    // The horse goes first so that the rider covers its back; they are separate
                    // figures, lined up only by these offsets.
                    figure(FigureBody::Horse, line, 0.8f, 10, 20);
                    figure(FigureBody::Rider, line, 0.8f, 16, 8);
                } else
                    figure(FigureBody::Foot, line, 1.2f, 8, 6);
                break;
            case IconKind::Elephant: figure(FigureBody::Elephant, UnitType::Siege, 0.5f, 8, 10); break;
            // Every line except Mounted shows the foot figure here, siege included.
            case IconKind::SpawnSlot: figure(line == UnitType::Mounted ? FigureBody::Rider : FigureBody::Foot, line, 1.2f, 8, 6); break;
            case IconKind::HeroSlot: c.Disc(32, 30, 12, pal::Hero); c.Triangle(20, 46, 32, 30, 44, 46, pal::Hero); break;
            case IconKind::PowerWarCry:
                c.Triangle(18, 28, 34, 18, 34, 46, pal::Bronze);  // a horn and its blast
                c.Rect(12, 26, 8, 12, pal::Bronze);
                for (int i = 0; i < 3; ++i) c.Line(40 + i * 5.0f, 22, 40 + i * 5.0f, 42, 2, pal::Blood);
                break;
            case IconKind::PowerBoulders:
                for (int i = 0; i < 3; ++i) c.Disc(20 + i * 12.0f, 24 + (i % 2) * 14.0f, 7, pal::StoneDark);
                break;
            case IconKind::PowerArrows:
                for (int i = 0; i < 4; ++i) {
                    // The four shafts lean right by 8, and each head sits around its shaft's lower
                    // end at row 44, so the volley points downwards.
                    float x = 16 + i * 9.0f;
                    c.Line(x, 14, x + 8, 44, 2, pal::Wood);
                    c.Triangle(x + 5, 42, x + 11, 40, x + 10, 50, pal::Iron);
                }
                break;
            case IconKind::TowerFire:
                c.Line(14, 40, 50, 22, 3, pal::WoodDark);
                c.Line(22, 20, 40, 48, 3, pal::Wood);
                c.Triangle(48, 18, 56, 20, 50, 26, pal::Iron);
                break;
            case IconKind::CatapultFire:
                c.Rect(14, 42, 36, 6, pal::WoodDark);
                c.Line(20, 42, 46, 16, 3, pal::Wood);
                c.Disc(46, 14, 6, pal::StoneDark);
                break;
        }
        c.Outline();
        return c.ToTexture();
    });
}

}  // namespace game::art
