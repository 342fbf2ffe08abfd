#include "game/art/TavernPainter.h"

#include <cmath>
#include <string>

#include "engine/render/Graphics.h"
#include "game/art/FigurePainter.h"
#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"

namespace game::art {
namespace {

void Ring(PixelCanvas& c, float r, float width, Rgba colour) {
    for (int i = 0; i < 180; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 90.0f;
        c.Disc(32 + r * std::cos(a), 32 + r * std::sin(a), width * 0.5f, colour);
    }
}

}  // namespace

TavernTexturePtr TavernSymbolTexture(TavernSymbol symbol) {
    return ArtCache::Get("tavern/symbol/" + std::to_string(static_cast<int>(symbol)), [symbol] {
        PixelCanvas c(64, 64);
        switch (symbol) {
            case TavernSymbol::Timer:  // an hourglass
                c.Rect(18, 10, 28, 5, pal::WoodDark);
                c.Rect(18, 49, 28, 5, pal::WoodDark);
                c.Triangle(21, 15, 43, 15, 32, 32, pal::WaterLight);
                c.Triangle(21, 49, 43, 49, 32, 32, pal::WaterLight);
                c.Triangle(26, 49, 38, 49, 32, 40, pal::Sand);
                c.Triangle(25, 18, 39, 18, 32, 28, pal::Sand);
                break;
            case TavernSymbol::Mission:  // a sealed scroll
                c.Rect(14, 16, 36, 32, pal::Canvas);
                c.Rect(10, 12, 44, 6, pal::Wood);
                c.Rect(10, 46, 44, 6, pal::Wood);
                for (int i = 0; i < 3; ++i) c.Line(19, 24 + i * 7.0f, 45, 24 + i * 7.0f, 2, pal::Leather);
                c.Disc(40, 42, 5, pal::Blood);
                break;
            case TavernSymbol::Archer:  // a bow with its arrow
                for (int i = 0; i < 40; ++i) {
                    const float a = -1.2f + 2.4f * static_cast<float>(i) / 39.0f;
                    c.Disc(22 + 22 * std::cos(a), 32 + 22 * std::sin(a), 2.2f, pal::Wood);
                }
                c.Line(34, 12, 34, 52, 1, pal::White);
                c.Line(12, 32, 54, 32, 2, pal::Leather);
                c.Triangle(50, 27, 58, 32, 50, 37, pal::Iron);
                c.Triangle(12, 28, 18, 32, 12, 36, pal::Blood);
                break;
            case TavernSymbol::Chest: {
                c.Rect(12, 30, 40, 22, pal::Wood);
                c.Ellipse(32, 30, 20, 10, pal::WoodDark);
                c.Rect(12, 28, 40, 4, pal::Bronze);
                c.Rect(29, 30, 6, 9, pal::Gold);
                c.Rect(12, 44, 40, 3, pal::Bronze);
                break;
            }
            case TavernSymbol::NoConnection:
                c.Line(16, 16, 48, 48, 7, pal::Blood);
                c.Line(48, 16, 16, 48, 7, pal::Blood);
                break;
        }
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernRingTexture(bool timer) {
    return ArtCache::Get(std::string("tavern/ring/") + (timer ? "timer" : "quest"), [timer] {
        PixelCanvas c(64, 64);
        Ring(c, 27, 6, timer ? pal::Sky : pal::Gold);
        return c.ToTexture();
    });
}

TavernTexturePtr TavernChestTexture(bool open) {
    return ArtCache::Get(std::string("tavern/chest/") + (open ? "open" : "closed"), [open] {
        PixelCanvas c(64, 64);
        c.Rect(10, 30, 44, 24, pal::Wood);
        c.Rect(10, 46, 44, 3, pal::Bronze);
        if (open) {
            c.Rect(12, 10, 40, 14, pal::WoodDark);  // the lid thrown back
            c.Rect(13, 26, 38, 6, pal::Ink);
            c.Disc(24, 28, 4, pal::WaterLight);
            c.Disc(36, 27, 4, pal::Gold);
        } else {
            c.Ellipse(32, 30, 22, 11, pal::WoodDark);
            c.Rect(10, 28, 44, 4, pal::Bronze);
            c.Rect(29, 30, 6, 9, pal::Gold);
        }
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernSlotTexture(bool completed, bool hero) {
    const std::string key =
        std::string("tavern/slot/") + (completed ? "done" : "current") + (hero ? "/hero" : "");
    return ArtCache::Get(key, [completed, hero] {
        PixelCanvas c(64, 64);
        const Rgba fill = completed ? (hero ? pal::Hero : pal::Gold) : (hero ? pal::Bronze : pal::Stone);
        c.Disc(32, 32, 28, pal::WoodDark);
        c.Disc(32, 32, 23, fill);
        if (completed) {
            c.Line(20, 33, 29, 42, 5, pal::Ink);
            c.Line(29, 42, 45, 22, 5, pal::Ink);
        }
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernGemTexture() {
    return ArtCache::Get("tavern/gem", [] {
        PixelCanvas c(64, 64);
        c.Triangle(12, 24, 52, 24, 32, 56, pal::Water);
        c.Triangle(20, 10, 44, 10, 52, 24, pal::WaterLight);
        c.Triangle(20, 10, 12, 24, 52, 24, pal::WaterLight);
        c.Line(22, 26, 32, 52, 2, pal::White);
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernHeroSilhouette(HeroeType hero) {
    return ArtCache::Get("tavern/hero/" + std::to_string(static_cast<int>(hero)), [hero] {
        auto frame =
            FigureFrame({FigureBody::Foot, Faction::Roman, UnitType::Sword, 0, hero}, FigurePose::Idle, 0);
        PixelCanvas c(frame->width(), frame->height());
        const auto& px = frame->pixels();
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width(); ++x)
                if (px[static_cast<size_t>((y * frame->width() + x) * 4 + 3)] >= 128) c.Set(x, y, pal::Ink);
        return c.ToTexture();
    });
}

TavernTexturePtr TavernDefeatSkullTexture() {
    return ArtCache::Get("tavern/defeat/skull", [] {
        PixelCanvas c(64, 64);
        const Rgba bone = pal::Canvas, shade = pal::Sand.Shade(0.85f);
        // Cranium, cheeks and jaw.
        c.Ellipse(32, 26, 21, 19, bone);
        c.Rect(17, 28, 30, 12, bone);
        c.Rect(21, 40, 22, 12, bone);
        c.Ellipse(32, 51, 11, 5, bone);
        c.Rect(19, 37, 26, 3, shade);  // under the cheekbones
        // Eye sockets, nose and the row of teeth.
        c.Ellipse(24, 29, 6, 6.5f, pal::Ink);
        c.Ellipse(40, 29, 6, 6.5f, pal::Ink);
        c.Triangle(29, 41, 35, 41, 32, 35, pal::Ink);
        c.Line(23, 47, 41, 47, 1.2f, pal::Ink);
        for (int i = 0; i < 5; ++i) {
            const float x = 25.0f + 3.5f * static_cast<float>(i);
            c.Line(x, 44, x, 51, 1, pal::Ink);
        }
        // A crack over the brow.
        c.Line(36, 9, 33, 15, 1, pal::StoneDark);
        c.Line(33, 15, 37, 19, 1, pal::StoneDark);
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernBrokenBowTexture() {
    return ArtCache::Get("tavern/defeat/bow", [] {
        PixelCanvas c(64, 64);
        // The bow's arc drawn as two limbs, each knocked aside where it snapped at the grip.
        auto limb = [&c](float from, float to, float dx, float dy) {
            for (int i = 0; i <= 24; ++i) {
                const float a = from + (to - from) * static_cast<float>(i) / 24.0f;
                c.Disc(12 + dx + 28 * std::cos(a), 32 + dy + 28 * std::sin(a), 3.4f, pal::Wood);
            }
        };
        limb(-1.25f, -0.12f, -1, -3);
        limb(0.18f, 1.25f, 2, 3);
        // Splinters at the break.
        c.Line(38, 27, 45, 23, 1.6f, pal::WoodDark);
        c.Line(40, 37, 46, 42, 1.6f, pal::WoodDark);
        // The grip's leather wrap on the lower half.
        c.Rect(38, 37, 7, 6, pal::Leather);
        // The cut string hangs from both tips.
        c.Line(20, 6, 24, 24, 1.2f, pal::StoneDark);
        c.Line(23, 59, 26, 44, 1.2f, pal::StoneDark);
        c.Outline();
        return c.ToTexture();
    });
}

}  // namespace game::art
