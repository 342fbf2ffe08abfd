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

// One pose of the bartender: how far his chest rises, where the cup hand is and where the cloth hand.
struct BartenderPose {
    float breath;      // the body up (negative), in pixels
    float cupX, cupY;  // the hand holding the cup
    float clothX, clothY;
    float tilt;  // the cup turned toward his mouth, 0 upright to 1 drinking
};

BartenderPose PoseOf(BartenderIdle idle, int frame) {
    const float t = static_cast<float>(frame) / static_cast<float>(kBartenderFrames);
    const float turn = t * 2.0f * 3.14159265f;
    if (idle == BartenderIdle::Default) {
        // The cloth goes round inside the cup held before his belly, his chest rising once a round.
        return {-0.6f - 0.6f * std::sin(turn), 26, 34, 26 + 4 * std::cos(turn), 31 + 2 * std::sin(turn), 0};
    }
    // Raised to the house (frames 0–2), drunk (3–5), lowered (6–7); the cloth hand rests on the hip.
    static constexpr float kLift[kBartenderFrames] = {0.35f, 0.7f, 1, 1, 1, 1, 0.6f, 0.25f};
    static constexpr float kTilt[kBartenderFrames] = {0, 0, 0.3f, 0.8f, 1, 0.8f, 0.2f, 0};
    const float lift = kLift[frame];
    return {-0.5f * lift, 26 - 3 * lift, 34 - 18 * lift, 13, 33, kTilt[frame]};
}

void Bartender(PixelCanvas& c, const BartenderPose& pose) {
    const float b = pose.breath;
    const Rgba tunic = pal::Sky.Shade(0.55f);
    const Rgba apron = pal::Canvas;
    // Legs and sandals.
    c.Rect(16, 43, 3.5f, 10, pal::Skin);
    c.Rect(21.5f, 43, 3.5f, 10, pal::Skin);
    c.Rect(15, 52, 5, 2.5f, pal::Leather);
    c.Rect(21, 52, 5, 2.5f, pal::Leather);
    // A round belly under the tunic, the apron over it.
    c.Ellipse(20.5f, 34 + b, 9.5f, 11, tunic);
    c.Ellipse(20.5f, 25 + b, 8.5f, 5, tunic);  // shoulders
    c.Rect(11, 40 + b, 19, 5, tunic);
    c.Rect(14, 30 + b, 13, 15, apron);
    c.Line(14, 30 + b, 27, 30 + b, 1.2f, pal::Leather);  // the apron's string
    // The cloth arm and its hand.
    c.Line(12, 27 + b, pose.clothX, pose.clothY + b, 3.4f, tunic);
    c.Disc(pose.clothX, pose.clothY + b, 2.2f, pal::Skin);
    c.Ellipse(pose.clothX + 0.5f, pose.clothY + 2 + b, 2.5f, 2.0f, pal::White);
    // Head: bald crown, a fringe of grey hair and a full beard.
    c.Rect(18.5f, 17 + b, 4, 5, pal::Skin);  // neck
    c.Ellipse(20.5f, 13 + b, 5.5f, 6, pal::Skin);
    c.Ellipse(20.5f, 17 + b, 5, 3.2f, pal::Grey);
    c.Rect(15, 11 + b, 2, 4, pal::Grey);
    c.Rect(24, 11 + b, 2, 4, pal::Grey);
    c.Disc(22.8f, 12.5f + b, 0.8f, pal::Ink);    // eye, turned a little toward the camp
    c.Rect(21, 16.5f + b, 3, 1, pal::SkinDark);  // mouth
    // The cup arm in front, its hand and the bronze cup, tipped toward his mouth as he drinks.
    c.Line(28, 26 + b, pose.cupX + 1, pose.cupY + b, 3.6f, tunic);
    c.Disc(pose.cupX, pose.cupY + b, 2.3f, pal::Skin);
    const float lean = 3.0f * pose.tilt;
    c.Triangle(pose.cupX - 3 - lean, pose.cupY - 5 + b, pose.cupX + 3 - lean, pose.cupY - 5 + b + lean,
               pose.cupX, pose.cupY + 1 + b, pal::Bronze);
    c.Rect(pose.cupX - 1, pose.cupY + b, 2, 2, pal::Bronze.Shade(0.8f));
    if (pose.tilt >= 0.8f)
        c.Line(pose.cupX - 3 - lean, pose.cupY - 5 + b, 23, 17 + b, 1, pal::Blood);  // wine
}

}  // namespace

TavernTexturePtr TavernBartenderFrame(BartenderIdle idle, int frame) {
    frame = ((frame % kBartenderFrames) + kBartenderFrames) % kBartenderFrames;
    const std::string key = std::string("tavern/bartender/") +
                            (idle == BartenderIdle::Default ? "default/" : "variation/") +
                            std::to_string(frame);
    return ArtCache::Get(key, [idle, frame] {
        PixelCanvas c(40, 56);
        Bartender(c, PoseOf(idle, frame));
        c.Outline();
        return c.ToTexture();
    });
}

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

TavernTexturePtr TavernCupSignTexture() {
    return ArtCache::Get("tavern/cup-sign", [] {
        PixelCanvas c(24, 32);
        c.Line(12, 0, 12, 6, 1, pal::Iron);  // its chain
        c.Triangle(3, 6, 21, 6, 12, 19, pal::Bronze);
        c.Ellipse(12, 7, 9, 2, pal::Bronze.Shade(0.75f));  // the wine's dark mouth
        c.Rect(11, 18, 2.5f, 8, pal::Bronze);
        c.Ellipse(12, 27, 6, 2, pal::Bronze.Shade(0.9f));
        c.Outline();
        return c.ToTexture();
    });
}

TavernTexturePtr TavernPointerTexture() {
    return ArtCache::Get("tavern/pointer", [] {
        PixelCanvas c(32, 40);
        c.Rect(10, 2, 12, 20, pal::Gold);
        c.Triangle(2, 20, 30, 20, 16, 38, pal::Gold);
        c.Rect(13, 4, 3, 16, pal::Gold.Shade(1.2f));  // the light on its left edge
        c.Outline();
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
