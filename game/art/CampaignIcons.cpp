/*
 * Paints the campaign's small pictures in code, from palette colours and simple shapes. Each
 * function asks ArtCache for a key and hands it a painter, which fills a canvas, outlines it where
 * the picture is a solid object, and turns it into a texture. Whatever changes a picture has to be
 * part of its key, or two variants would share one texture. Within a painter later shapes cover
 * earlier ones, so the order of the calls is part of the drawing.
 */
#include "game/art/CampaignIcons.h"

#include <cmath>
#include <string>

#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"

namespace game::art {
namespace {

void Star(PixelCanvas& c, float cx, float cy, float r, Rgba colour) {
    // Five points, each a triangle from the centre through two inner corners.
    constexpr float kPi = 3.14159265f;
    // The angle starts at -90 degrees, which is up because y grows downwards, and moves 72 degrees
    // per point. The inner corners lie 36 degrees to either side, so neighbouring points share
    // them and leave no gap.
    for (int i = 0; i < 5; ++i) {
        const float a = -kPi / 2 + static_cast<float>(i) * 2 * kPi / 5;
        const float left = a - kPi / 5, right = a + kPi / 5;
        const float inner = r * 0.42f;
        c.Triangle(cx + r * std::cos(a), cy + r * std::sin(a), cx + inner * std::cos(left),
                   cy + inner * std::sin(left), cx + inner * std::cos(right), cy + inner * std::sin(right),
                   colour);
        // Fills the part between the centre and the base of the point; without it the star would
        // have a hole in its middle.
        c.Triangle(cx, cy, cx + inner * std::cos(left), cy + inner * std::sin(left),
                   cx + inner * std::cos(right), cy + inner * std::sin(right), colour);
    }
}

}  // namespace

std::shared_ptr<engine::Texture> GemTexture() {
    // The one gem of the game: the store, the offers, the map, the rewards and the tavern all show
    // this blue, so a player learns one colour for the currency.
    return ArtCache::Get("campaign/gem", [] {
        PixelCanvas c(48, 48);
        c.Triangle(6, 18, 42, 18, 24, 45, pal::Water);  // the pavilion
        c.Triangle(14, 5, 34, 5, 42, 18, pal::WaterLight);  // the crown
        c.Triangle(14, 5, 6, 18, 42, 18, pal::WaterLight);
        c.Triangle(17, 18, 31, 18, 24, 40, pal::Water.Shade(1.15f));  // the middle facet
        c.Line(6, 18, 42, 18, 1, pal::Water.Shade(0.75f));
        c.Triangle(16, 8, 22, 8, 14, 15, pal::White);  // the glint
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> CoinTexture() {
    return ArtCache::Get("campaign/coin", [] {
        PixelCanvas c(48, 48);
        c.Disc(24, 24, 20, pal::Gold);
        // Leaves a gold rim 6 pixels wide, 20 less 14.
        c.Disc(24, 24, 14, pal::Bronze);
        c.Rect(21, 14, 6, 20, pal::Gold);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> OfflineTexture() {
    return ArtCache::Get("campaign/offline", [] {
        PixelCanvas c(48, 48);
        c.Disc(24, 24, 20, pal::Grey);
        // Painting with Clear cuts the disc open and leaves a ring 7 pixels thick.
        c.Disc(24, 24, 13, pal::Clear);
        // The gap that turns with the sign.
        c.Rect(20, 2, 8, 12, pal::Clear);
        // Comes after the gap is cut, or the cut would erase it. The dot spans x 20 to 28, the
        // same width as the gap.
        c.Disc(24, 8, 4, pal::Blood);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> BankReadyTexture() {
    return ArtCache::Get("campaign/bankready", [] {
        PixelCanvas c(48, 48);
        c.Rect(6, 18, 36, 24, pal::Wood);
        c.Rect(6, 12, 36, 8, pal::WoodDark);
        c.Rect(21, 20, 6, 8, pal::Gold);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> VictorySlotTexture(bool filled) {
    // The painter runs only when the key is new, so the filled and the empty slot need a key each.
    return ArtCache::Get(std::string("campaign/slot/") + (filled ? "on" : "off"), [filled] {
        PixelCanvas c(40, 40);
        c.Disc(20, 20, 18, filled ? pal::Bronze : pal::StoneDark);
        c.Disc(20, 20, 13, filled ? pal::Gold : pal::Stone);
        // The centre is one pixel below the middle because a star reaches less far down than up:
        // from 21 it goes up 10 to 11 and down about 8 to 29, which centres it on 20.
        if (filled) Star(c, 20, 21, 10, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

// Gives 16 pictures, 10 for the sweep and 6 for the rest. The vector is built anew on each call,
// but its textures come from the cache.
std::vector<std::shared_ptr<engine::Texture>> SupplyShineFrames() {
    constexpr int kWidth = 96, kHeight = 24, kSweep = 10, kRest = 6;
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (int f = 0; f < kSweep + kRest; ++f) {
        frames.push_back(ArtCache::Get("campaign/supply_shine_" + std::to_string(f), [f] {
            PixelCanvas c(kWidth, kHeight);
            // A rest step returns the canvas untouched, so it is fully transparent.
            if (f >= kSweep) return c.ToTexture();
            // The band leans right, brightest in its middle, and leaves the badge on the last step.
            const float centre = -12.0f + static_cast<float>(f) * (kWidth + 24.0f) / (kSweep - 1);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // The distance is measured along the row from the band's middle, which shifts
                    // half a pixel per row and so gives the slant. The middle moves from -12 at
                    // step 0 to 108 at step 9, about 13.3 pixels a step; at both ends the band
                    // lies wholly outside the badge.
                    const float d = std::fabs(static_cast<float>(x) - centre - 0.5f * static_cast<float>(y - kHeight / 2));
                    if (d > 6.0f) continue;
                    const Rgba light = pal::White;
                    // The alpha falls off evenly to the sides: 150 in the middle, 75 at a distance
                    // of 3, 0 at 6.
                    c.Blend(x, y, {light.r, light.g, light.b, static_cast<uint8_t>(150.0f * (1.0f - d / 6.0f))});
                }
            return c.ToTexture();
        }));
    }
    return frames;
}

}  // namespace game::art
