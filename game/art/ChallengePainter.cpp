#include "game/art/ChallengePainter.h"

#include <string>

#include "game/art/Palette.h"
#include "game/art/PixelCanvas.h"

namespace game::art {
namespace {

Faction ShieldPeople(Faction people) {
    const int p = static_cast<int>(people);
    return p >= 1 && p <= 4 ? people : Faction::Italian;
}

// The face of the tall shield on a 9×28 picture, without its outline: the Gauls and Italians carry an
// oval, the Iberians and Carthaginians an oblong with rounded corners.
void PaintShieldFace(PixelCanvas& c, Faction people) {
    const Rgba cloth = PeopleCloth(people), accent = PeopleAccent(people);
    const Rgba rim = pal::WoodDark;
    if (people == Faction::Gallic || people == Faction::Italian) {
        c.Ellipse(4.5f, 14, 3.6f, 13.2f, rim);
        c.Ellipse(4.5f, 14, 2.6f, 12, cloth);
    } else {
        c.Rect(2, 1, 5, 26, rim);
        c.Rect(1, 2, 7, 24, rim);
        c.Rect(2, 2, 5, 24, cloth);
    }
    // The light falls from the archer's side (the left), and the spine runs down the middle.
    c.Rect(2, 5, 1, 18, cloth.Shade(1.22f));
    c.Rect(6, 5, 1, 18, cloth.Shade(0.78f));
    c.Rect(4, 3, 1, 22, accent);
}

// The lower part of a 9×28 shield or board, below a split that zigzags across it, a crack running
// down from its deepest notch; a row is kept clear above the highest tooth for the outline.
PixelCanvas LowerPart(const PixelCanvas& whole) {
    constexpr int kTop = 10;
    constexpr int kJag[9] = {3, 1, 2, 4, 1, 3, 2, 1, 3};
    PixelCanvas c(9, 18);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (y >= kJag[x]) c.Set(x, y, whole.Get(x, y + kTop));
    c.Line(3.5f, 4.5f, 4.5f, 9.5f, 1, pal::Ink.WithAlpha(200));
    c.Outline();
    return c;
}

void PaintBoard(PixelCanvas& c) {
    c.Rect(1, 1, 7, 26, pal::Wood);
    for (int x : {3, 6}) c.Rect(static_cast<float>(x), 1, 1, 26, pal::WoodDark);
    c.Grain(35, 0.1f);
    for (int y : {5, 20}) {
        c.Rect(1, static_cast<float>(y), 7, 2, pal::WoodDark.Shade(0.85f));
        c.Set(2, y, pal::Iron);
        c.Set(6, y, pal::Iron);
    }
}

void PaintStraw(PixelCanvas& c, uint32_t seed) {
    // Strands: a darker and a lighter stroke here and there down the straw.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba at = c.Get(x, y);
            if (at != pal::Sand) continue;
            const float h = Hash01(seed, x, y / 3);
            if (h < 0.22f) c.Set(x, y, pal::Sand.Shade(0.8f));
            else if (h > 0.85f) c.Set(x, y, pal::Gold.Shade(0.95f));
        }
}

}  // namespace

std::shared_ptr<engine::Texture> ChallengeShieldTexture(Faction people) {
    const Faction p = ShieldPeople(people);
    return ArtCache::Get("challenge/shield/" + std::to_string(static_cast<int>(p)), [p] {
        PixelCanvas c(9, 28);
        PaintShieldFace(c, p);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengeBrokenShieldTexture(Faction people) {
    const Faction p = ShieldPeople(people);
    return ArtCache::Get("challenge/shield-broken/" + std::to_string(static_cast<int>(p)), [p] {
        PixelCanvas whole(9, 28);
        PaintShieldFace(whole, p);
        return LowerPart(whole).ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengeShieldBossTexture() {
    return ArtCache::Get("challenge/shield-boss", [] {
        PixelCanvas c(5, 6);
        c.Ellipse(2.5f, 3, 1.6f, 2.1f, pal::Iron);
        c.Set(1, 1, pal::Silver);
        c.Set(3, 4, pal::IronDark);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengeHealthFrameTexture() {
    return ArtCache::Get("challenge/health/frame", [] {
        PixelCanvas c(24, 7);
        c.Rect(1, 1, 22, 5, pal::IronDark);
        c.Rect(1, 1, 22, 1, pal::Iron);
        c.Rect(kChallengeHealthGrooveInset, kChallengeHealthGrooveInset, 20, 3, pal::WoodDark.Shade(0.45f));
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengeHealthFillTexture() {
    return ArtCache::Get("challenge/health/fill", [] {
        PixelCanvas c(20, 3);
        c.Rect(0, 0, 20, 3, pal::Blood.Shade(1.15f));
        c.Rect(0, 0, 20, 1, pal::Blood.Shade(1.45f));
        c.Rect(0, 2, 20, 1, pal::Blood.Shade(0.8f));
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengeArrowTexture() {
    return ArtCache::Get("challenge/arrow", [] {
        PixelCanvas c(5, 22);
        c.Rect(2, 5, 1, 15, pal::Wood);
        c.Triangle(0.5f, 5, 4.5f, 5, 2.5f, 1, pal::Iron);
        c.Set(2, 2, pal::Silver);
        c.Rect(1, 15, 1, 5, pal::White);
        c.Rect(3, 15, 1, 5, pal::Blood);
        c.Rect(2, 20, 1, 1, pal::WoodDark);  // the nock
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> TargetDummyTexture(DummyPiece piece) {
    return ArtCache::Get("challenge/dummy/" + std::to_string(static_cast<int>(piece)), [piece] {
        switch (piece) {
            case DummyPiece::Post: {
                PixelCanvas c(4, 28);
                c.Rect(1, 1, 2, 26, pal::Wood);
                c.Rect(2, 1, 1, 26, pal::WoodDark);
                c.Grain(31, 0.08f);
                c.Outline();
                return c.ToTexture();
            }
            case DummyPiece::Bar: {
                PixelCanvas c(20, 4);
                c.Rect(1, 1, 18, 2, pal::Wood);
                c.Rect(1, 2, 18, 1, pal::WoodDark);
                c.Rect(8, 1, 4, 2, pal::Leather);  // lashed to the post
                c.Grain(32, 0.08f);
                c.Outline();
                return c.ToTexture();
            }
            case DummyPiece::Sack: {
                PixelCanvas c(12, 16);
                c.Rect(2, 1, 8, 14, pal::Sand);
                c.Rect(1, 2, 10, 11, pal::Sand);
                PaintStraw(c, 33);
                // Loose straw at the foot, and the rope tied round the middle.
                for (int x = 2; x < 10; x += 2) c.Set(x, 14, pal::Clear);
                c.Rect(1, 7, 10, 2, pal::Leather);
                c.Rect(1, 8, 10, 1, pal::Leather.Shade(0.75f));
                c.Set(9, 9, pal::Leather);
                c.Outline();
                return c.ToTexture();
            }
            case DummyPiece::Head: {
                PixelCanvas c(10, 10);
                c.Disc(5, 5, 4, pal::Sand);
                PaintStraw(c, 34);
                // The mark the guide tells the player to aim at.
                c.Disc(5, 5, 2.0f, pal::White);
                c.Disc(5, 5, 1.0f, pal::Blood);
                c.Rect(4, 8, 2, 1, pal::Leather);  // the tie at the neck
                c.Outline();
                return c.ToTexture();
            }
            case DummyPiece::BrokenBoard: {
                PixelCanvas whole(9, 28);
                PaintBoard(whole);
                return LowerPart(whole).ToTexture();
            }
            case DummyPiece::Board: break;
        }
        PixelCanvas c(9, 28);
        PaintBoard(c);
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> ChallengePauseTexture() {
    return ArtCache::Get("challenge/pause", [] {
        PixelCanvas c(40, 35);
        // The rim, rounded at its corners, lit on top and shaded below as the bars' frames are.
        c.Rect(2, 1, 36, 33, pal::Bronze);
        c.Rect(1, 2, 38, 31, pal::Bronze);
        c.Rect(2, 1, 36, 1, pal::Bronze.Shade(1.22f));
        c.Rect(2, 33, 36, 1, pal::Bronze.Shade(0.7f));
        c.Rect(4, 4, 32, 27, pal::WoodDark.Shade(0.7f));
        c.Rect(4, 4, 32, 1, pal::Ink);
        for (float x : {3.0f, 36.0f})
            for (float y : {3.0f, 31.0f}) c.Rect(x, y, 1, 1, pal::Gold.Shade(1.1f));
        // The two bars, each lit on its left and with its shadow on the plate.
        for (float x : {13.0f, 22.0f}) {
            c.Rect(x + 1, 10, 5, 17, pal::Ink);
            c.Rect(x, 9, 5, 17, pal::Canvas);
            c.Rect(x, 9, 1, 17, pal::White);
            c.Rect(x + 4, 9, 1, 17, pal::Canvas.Shade(0.82f));
        }
        c.Outline();
        return c.ToTexture();
    });
}

}  // namespace game::art
