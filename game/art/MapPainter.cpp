/*
 * Draws the campaign map's board, city pictures and badges in code and hands them out as shared
 * textures. Each texture function looks its key up in ArtCache, and its lambda paints on a
 * PixelCanvas only when that key is new. The towns, colonies and capital come from one helper,
 * varied by cloth, tower count and rank. The board is built in a fixed order: sea, shores, marked
 * land, an owner for each land pixel, then grounds and borders. Opaque shapes replace what lies
 * under them, so the order of the drawing calls decides what shows.
 */
#include "game/art/MapPainter.h"

#include <cmath>
#include <string>

#include "game/art/PixelCanvas.h"

namespace game::art {

namespace {

constexpr Rgba kSea{60, 112, 160};
constexpr Rgba kSeaDeep{48, 92, 138};
constexpr Rgba kShore{214, 196, 146};
constexpr Rgba kBorder{70, 74, 52};
// Stands for land while the coast is drawn; every such pixel is coloured by its people afterwards.
constexpr Rgba kLandMark{1, 2, 3};

Rgba Lighter(Rgba c, Rgba toward, float t) {
    // b - a is worked out as an int, so a channel can fall as well as rise, and the cast drops the
    // fraction: green 140 toward 92 at 0.18 gives 131.36, stored as 131.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
    return {mix(c.r, toward.r), mix(c.g, toward.g), mix(c.b, toward.b), 255};
}

// A small walled town: wall, gate and towers in the people's cloth.
PixelCanvas Town(Rgba cloth, int towers, bool capital) {
    PixelCanvas c(40, 40);
    const Rgba stone = capital ? pal::Stone.Shade(1.08f) : pal::Stone;
    c.Rect(6, 20, 28, 14, stone);
    c.Rect(6, 20, 28, 3, pal::StoneDark);
    for (int i = 0; i < towers; ++i) {
        // Spreads the towers evenly from x 5 to 29: three stand at 5, 17 and 29. A single tower is
        // set apart because the spacing would divide by zero.
        const float x = towers == 1 ? 16.0f : 5.0f + i * (24.0f / static_cast<float>(towers - 1));
        c.Rect(x, 10, 8, 24, stone);
        c.Triangle(x - 1, 11, x + 9, 11, x + 4, 3, cloth);
    }
    // Painted after the towers, since a single or middle tower covers the same columns and would
    // hide the gate.
    c.Rect(17, 26, 6, 8, pal::WoodDark);
    if (capital) c.Disc(20, 6, 3, pal::Gold);
    // Grain comes before the outline so the ink keeps its exact colour.
    c.Grain(static_cast<uint32_t>(towers * 31 + (capital ? 7 : 0)), 0.06f);
    c.Outline();
    return c;
}

}  // namespace

Rgba MapLandColour(Faction people) {
    switch (people) {
        case Faction::Gallic:
            return Lighter(pal::Grass, pal::PeopleCloth[2], 0.18f);
        case Faction::Iberian:
            return Lighter(pal::Earth, pal::PeopleCloth[3], 0.2f);
        case Faction::Carthaginian:
            return Lighter(pal::Sand, pal::PeopleCloth[4], 0.12f);
        // Roman and Italian both end here and get the same ground, so MapTexture draws no border
        // between them.
        default:
            return Lighter(pal::Grass, pal::PeopleCloth[1], 0.15f);
    }
}

std::shared_ptr<engine::Texture> MapTexture(float halfWidth, float halfHeight,
                                            const std::vector<std::pair<engine::Vector2, Faction>>& cities) {
    // Capturing by reference is fine here: Get runs the lambda before it returns and stores only
    // the texture.
    return ArtCache::Get("map/board_" + std::to_string(cities.size()), [&] {
        const int w = static_cast<int>(std::lround(2 * halfWidth * kMapPixelsPerUnit));
        const int h = static_cast<int>(std::lround(2 * halfHeight * kMapPixelsPerUnit));
        const float s = static_cast<float>(kMapPixelsPerUnit);
        PixelCanvas c(w, h);
        c.Fill(kSea);
        // Wave dashes lie on every ninth row, with every second such row shifted by 6 pixels.
        for (int y = 0; y < h; y += 9)
            for (int x = (y / 9) % 2 * 6; x < w; x += 14)
                c.Rect(static_cast<float>(x), static_cast<float>(y), 5, 1, kSeaDeep);
        // The coast: a sandy shore around every city, then the land inside it.
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& [at, people] : cities) {
                const float r = (pass == 0 ? 1.75f : 1.5f) * s;
                // World y grows upward and picture y downward, hence the flip.
                const float x = (at.x + halfWidth) * s, y = (halfHeight - at.y) * s;
                c.Ellipse(x, y, r * 1.25f, r, pass == 0 ? kShore : kLandMark);
            }
        // Each people holds the land nearest its cities. Colouring by the nearest city (rather than
        // by whichever city's ground was drawn last) keeps a lone city of one people from laying a
        // disc of its colour over its neighbours' land, and a dark line marks where two peoples meet.
        std::vector<int> owner(static_cast<std::size_t>(w * h), -1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The exact match works because Ellipse writes an opaque colour unblended, with no
                // softened edge.
                if (c.Get(x, y) != kLandMark) continue;
                // Undoes the city-to-pixel mapping above, taken at the pixel's centre.
                const float wx = (static_cast<float>(x) + 0.5f) / s - halfWidth;
                const float wy = halfHeight - (static_cast<float>(y) + 0.5f) / s;
                float best = 0;
                int people = -1;
                for (const auto& [at, who] : cities) {
                    // The same stretched distance the coast is drawn with.
                    const float dx = (wx - at.x) / 1.25f, dy = wy - at.y, d = dx * dx + dy * dy;
                    // The first city is taken whatever its distance; after that only a strictly
                    // nearer one wins, so a tie stays with the city listed earlier.
                    if (people < 0 || d < best) best = d, people = static_cast<int>(who);
                }
                owner[static_cast<std::size_t>(y * w + x)] = people;
            }
        auto ownerAt = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? -1 : owner[static_cast<std::size_t>(y * w + x)];
        };
        // A separate scan, because the border test reads the owners to the right and below, which
        // must already be settled.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int people = ownerAt(x, y);
                if (people < 0) continue;
                const Rgba ground = MapLandColour(static_cast<Faction>(people));
                // Peoples that share a ground (the capital's among the Italians) share their land too.
                auto differs = [&](int other) {
                    return other >= 0 && MapLandColour(static_cast<Faction>(other)) != ground;
                };
                // Looking only right and down darkens one side of a meeting line, keeping it one
                // pixel wide. Sea, shore and the picture's edge have owner -1 and make no border.
                const bool border = differs(ownerAt(x + 1, y)) || differs(ownerAt(x, y + 1));
                c.Set(x, y, border ? kBorder : ground);
            }
        c.Grain(1701, 0.04f);
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> TownTexture(Faction people) {
    // Used directly as an index into the five cloths, so it must lie from 0 to 4.
    const int p = static_cast<int>(people);
    return ArtCache::Get("map/town_" + std::to_string(p), [&] {
        return Town(pal::PeopleCloth[static_cast<std::size_t>(p)], 2, false).ToTexture();
    });
}

std::shared_ptr<engine::Texture> ColonyTexture(int level) {
    return ArtCache::Get("map/colony_" + std::to_string(level), [&] {
        // Level 1 gives one tower, levels 2 and 3 give two, and levels 4 and 5 give four.
        PixelCanvas c = Town(pal::PeopleCloth[0], 1 + level / 2 + (level >= 4 ? 1 : 0), false);
        // A standard over the town, taller with each level.
        c.Line(33, 20, 33, static_cast<float>(12 - level * 2), 1.5f, pal::WoodDark);
        c.Rect(33, static_cast<float>(12 - level * 2), 6, 4, pal::Gold);
        // Inks the new standard. Town's own ink counts as solid too, so the town gains a second
        // ring outside its first.
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> CapitalTexture() {
    return ArtCache::Get("map/capital", [] { return Town(pal::PeopleCloth[0], 3, true).ToTexture(); });
}

std::shared_ptr<engine::Texture> DefenceShieldTexture() {
    return ArtCache::Get("map/shield", [] {
        PixelCanvas c(40, 40);
        c.Ellipse(20, 18, 14, 16, pal::Gold);
        // The smaller ellipse leaves 2.5 pixels of the gold one showing as a rim.
        c.Ellipse(20, 18, 11.5f, 13.5f, pal::PeopleCloth[0]);
        c.Rect(18, 6, 4, 24, pal::Gold);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> StarsTexture(int stars) {
    return ArtCache::Get("map/stars_" + std::to_string(stars), [&] {
        PixelCanvas c(48, 18);
        for (int i = 0; i < 3; ++i) {
            const float cx = 8.0f + 16.0f * static_cast<float>(i);
            // Zero or less leaves all three stars grey, and 3 or more turns all gold.
            const Rgba fill = i < stars ? pal::Gold : pal::Grey;
            for (int k = 0; k < 5; ++k) {
                // Starts at the top, as y grows downward, and steps a fifth of a turn. Each point
                // is two triangles meeting along the line from centre to tip, with notches 0.63
                // radians to either side at radius 3.
                const float a = -1.5708f + k * 1.2566f;
                c.Triangle(cx, 9, cx + 7.5f * std::cos(a), 9 + 7.5f * std::sin(a),
                           cx + 3 * std::cos(a + 0.63f), 9 + 3 * std::sin(a + 0.63f), fill);
                c.Triangle(cx, 9, cx + 7.5f * std::cos(a), 9 + 7.5f * std::sin(a),
                           cx + 3 * std::cos(a - 0.63f), 9 + 3 * std::sin(a - 0.63f), fill);
            }
        }
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> PlusTexture() {
    return ArtCache::Get("map/plus", [] {
        PixelCanvas c(20, 20);
        c.Disc(10, 10, 8.5f, pal::GrassDark);
        // Rect widens to whole pixels, so 8.5 to 11.5 fills columns 8 to 11, a bar four pixels
        // wide centred on 10.
        c.Rect(8.5f, 4, 3, 12, pal::White);
        c.Rect(4, 8.5f, 12, 3, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> LabelPlateTexture() {
    return ArtCache::Get("map/label_plate", [] {
        PixelCanvas c(48, 16);
        c.Rect(3, 1, 42, 14, pal::Ink.Shade(1.6f));
        // The end discs round the plate; each reaches past the picture, whose edge cuts it off.
        c.Disc(3, 8, 7, pal::Ink.Shade(1.6f));
        c.Disc(45, 8, 7, pal::Ink.Shade(1.6f));
        return c.ToTexture();
    });
}

}  // namespace game::art
