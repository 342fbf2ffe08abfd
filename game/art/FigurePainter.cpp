/*
 * Paints unit figures out of simple shapes on a pixel canvas and keeps the finished pictures in a
 * cache. A request for a frame goes through a key built from the look, pose and frame; the picture
 * is drawn at a size fixed by the body, turned over if the figure is dying, and outlined last.
 * Soldiers, riders and generals share one painter, driven by a table of joint positions per frame,
 * while horses, elephants and rams work out their own motion from the pose and frame. The
 * challenge archer's pieces are drawn apart from that path, and a mounted portrait is put together
 * from two finished frames.
 */
#include "game/art/FigurePainter.h"

#include <emmintrin.h>

#include <cmath>

#include "engine/render/Graphics.h"
#include "game/art/PixelCanvas.h"

namespace game::art {

namespace {

constexpr float kPi = 3.14159265f;
// Rows grow downward in the picture, so a positive angle points down and a negative one up: 90 is
// straight down, -90 straight up.
float Rad(float deg) { return deg * kPi / 180.0f; }

// The joints of a standing figure for one frame, in the picture's pixels (row 0 at the top).
struct Pose {
    float bob = 0;                     // the whole body up (negative) or down
    float strideA = 0, strideB = 0;    // feet forward (+) or back of the hips
    float weaponArm = 60, shieldArm = 70;  // degrees below the forward direction
    // PaintStanding adds this to weaponArm to get the weapon's own direction. An arm at 65 with a
    // tilt of -95 gives -30, forward and a little up.
    float weaponTilt = -80;            // the weapon's angle to the weapon arm
    float lean = 0;                    // the torso's top forward (+) in pixels
    float fall = 0;                    // 0 standing, 1 lying
    bool javelinInHand = false, bowDrawn = false;
    bool melee = false;  // an archer draws his knife only to fight
};

// Translates a pose and frame into joint positions for PaintStanding, and into the fall that
// FigureFrame hands to Fallen. The frame indexes four-entry tables unchecked, so it must already
// lie in 0..3; FigureFrame clamps it first. What a case leaves unset keeps the defaults in Pose:
// in Die the weapon stays at 80 - 80 = 0, straight forward.
Pose PoseOf(const FigureLook& look, FigurePose pose, int frame) {
    Pose p;
    const bool ranged = look.line == UnitType::Archer;
    const bool spear = look.line == UnitType::Spear;
    switch (pose) {
        case FigurePose::Idle:
            // Only the hips and what stands on them move with the bob. PaintStanding ends the legs
            // at a fixed row, so the feet stay planted while the body sinks by a pixel.
            p.bob = frame % 2 == 0 ? 0.0f : 1.0f;
            p.weaponArm = spear ? 80 : 65;
            p.weaponTilt = spear ? -150 : -95;
            break;
        case FigurePose::Run: {
            static constexpr float stride[kFramesPerClip] = {4, 1, -4, 1};
            p.strideA = stride[frame];
            // The feet mirror each other: 4 and -4 on frame 0, -4 and 4 on frame 2. On the odd
            // frames they pass close to each other, which is when the body rises. PaintHorse lifts
            // its horse on the same odd frames, so a running rider and horse rise together.
            p.strideB = -stride[frame];
            p.bob = frame % 2 == 1 ? -1.0f : 0.0f;
            p.lean = 1.5f;
            p.weaponArm = spear ? 70 : 45;
            p.weaponTilt = spear ? -140 : -110;
            break;
        }
        case FigurePose::Attack: {
            // An overhead blow: raised, struck (the hit lands on frame 2), followed through, recovered.
            static constexpr float arm[kFramesPerClip] = {-70, -20, 30, 0};
            static constexpr float lean[kFramesPerClip] = {-1, 1, 3, 1};
            // The spear arm swings through a narrower arc than the sword arm: -70, -20, 30, 0
            // become -8, 12, 32, 20.
            p.weaponArm = spear ? arm[frame] * 0.4f + 20 : arm[frame];
            p.weaponTilt = spear ? -160 : -60;
            p.lean = lean[frame];
            p.strideA = 3;
            p.strideB = -3;
            p.melee = true;
            break;
        }
        case FigurePose::AttackB: {
            // A straight thrust: drawn back, lunged (the hit lands on frame 2), held, withdrawn.
            static constexpr float arm[kFramesPerClip] = {40, 10, -5, 20};
            static constexpr float lean[kFramesPerClip] = {-2, 1, 4, 1};
            p.weaponArm = arm[frame];
            p.weaponTilt = spear ? -175 : -90 + arm[frame];
            p.lean = lean[frame];
            p.strideA = 4;
            p.strideB = -3;
            p.melee = true;
            break;
        }
        case FigurePose::Javaline:
            if (ranged) {
                // Nock, draw, release (frame 2), recover.
                p.bowDrawn = frame == 1;
                p.weaponArm = frame == 1 ? 0 : 20;
                // A level shield arm is what keeps the bow held out front on all four frames:
                // PaintStanding tests for an angle below 30 as well as for a drawn bow.
                p.shieldArm = 0;
                p.lean = frame == 2 ? 1.0f : 0.0f;
            } else {
                // The javelin is raised behind the head, hurled on frame 2, the arm follows through.
                static constexpr float arm[kFramesPerClip] = {-120, -140, -20, 40};
                p.weaponArm = arm[frame];
                // Once this clears on frame 2, PaintStanding draws the weapon of the figure's line
                // in the hand in place of the javelin.
                p.javelinInHand = frame < 2;
                p.lean = frame == 2 ? 3.0f : (frame == 1 ? -2.0f : 0.0f);
                p.strideA = 3;
                p.strideB = -3;
            }
            break;
        case FigurePose::Die: {
            static constexpr float fall[kFramesPerClip] = {0.1f, 0.4f, 0.8f, 1.0f};
            // Fallen turns the picture by 80 degrees times this, so a soldier tips by 8, 32, 64
            // and then 80 degrees.
            p.fall = fall[frame];
            p.weaponArm = 80;
            p.strideA = 2;
            break;
        }
        case FigurePose::Order: {
            // The general points his arm at the field and lowers it again.
            static constexpr float arm[kFramesPerClip] = {20, -40, -60, -20};
            p.weaponArm = arm[frame];
            p.weaponTilt = -30;
            p.lean = frame == 2 ? 1.0f : 0.0f;
            break;
        }
    }
    return p;
}

// A hero's headgear and cape. A helmet colour with zero alpha means that no helmet is drawn.
struct HeroLook {
    Rgba cape, helmet;
    bool hasCape, hood, horns, longHair;
};

// The values are given by position: cape, helmet, then hasCape, hood, horns, longHair. Swapping
// two of the flags would still compile, so check the order when adding a hero.
HeroLook HeroLookOf(HeroeType h) {
    switch (h) {
        case HeroeType::RomanCommander: return {{186, 40, 38}, pal::Gold, true, false, false, false};
        case HeroeType::Gladiator: return {pal::Clear, pal::Bronze, false, false, false, false};
        case HeroeType::Arcani: return {{60, 92, 58}, pal::Clear, true, true, false, false};
        case HeroeType::BarbarianCommander: return {{120, 86, 54}, pal::Iron, true, false, true, false};
        case HeroeType::Gladiatrix: return {pal::Clear, pal::Clear, false, false, false, true};
        case HeroeType::Vesta: return {pal::White, pal::Clear, true, true, false, false};
        case HeroeType::Ripper: return {{44, 40, 52}, pal::IronDark, true, false, false, false};
        case HeroeType::None: break;
    }
    // Reached for None and for a value outside the enum. With every flag false, PaintStanding can
    // ask for a hero's look without first checking that there is one.
    return {pal::Clear, pal::Clear, false, false, false, false};
}

// Draws the headgear over a head that is already painted, with hx, hy near the head's middle. A
// hero's own look replaces that of his people entirely. Hood, long hair and helmet exclude each
// other in that order, while horns are added to whichever was drawn.
void Helmet(PixelCanvas& c, const FigureLook& look, float hx, float hy) {
    const Rgba trim = TierTrim(look.tier), cloth = PeopleCloth(look.faction), accent = PeopleAccent(look.faction);
    if (look.hero != HeroeType::None) {
        HeroLook h = HeroLookOf(look.hero);
        if (h.hood) {
            c.Ellipse(hx - 0.5f, hy - 1, 4.5f, 4.2f, h.cape);
            // Opens the face again: the hood's ellipse has just covered the head.
            c.Disc(hx + 1, hy + 0.5f, 2.6f, pal::Skin);
        } else if (h.longHair) {
            c.Ellipse(hx - 2, hy + 1, 3, 5, pal::Fire.Shade(0.8f));
        } else if (h.helmet.a) {
            c.Ellipse(hx, hy - 1.5f, 4, 2.6f, h.helmet);
            if (look.hero == HeroeType::Gladiator) c.Rect(hx - 4.5f, hy - 0.5f, 9, 1.5f, h.helmet);
            if (look.hero == HeroeType::RomanCommander) c.Rect(hx - 5, hy - 6.5f, 9, 2.5f, pal::Blood);
        }
        if (h.horns) {
            c.Line(hx - 3, hy - 2, hx - 6, hy - 7, 1.6f, pal::White);
            c.Line(hx + 3, hy - 2, hx + 5, hy - 7, 1.6f, pal::White);
        }
        return;
    }
    switch (look.faction) {
        case Faction::Roman:
            c.Ellipse(hx, hy - 1.5f, 4, 2.8f, pal::Iron);
            c.Rect(hx - 4, hy - 0.5f, 2, 3, pal::Iron);                  // neck guard
            // A trim with zero alpha would leave the crest without a colour, so the people's cloth
            // takes its place.
            c.Ellipse(hx - 0.5f, hy - 5, 3.5f, 1.6f, trim.a ? trim : cloth);  // crest
            if (look.tier >= 3) c.Rect(hx - 0.5f, hy - 7, 1.2f, 2, pal::Blood);
            break;
        case Faction::Italian:
            c.Triangle(hx - 4, hy - 1, hx + 4, hy - 1, hx + 2, hy - 7, cloth);  // pointed cap
            c.Rect(hx - 4, hy - 1.5f, 8, 1.5f, trim);
            break;
        case Faction::Gallic:
            c.Ellipse(hx - 1.5f, hy, 3.2f, 4.2f, pal::Fire.Shade(0.85f));  // long hair
            // At tier 0 only the long hair shows; the helmet and its wings come together from tier
            // 1.
            if (look.tier >= 1) {
                c.Ellipse(hx, hy - 2, 4, 2.4f, trim);
                c.Line(hx - 2, hy - 3, hx - 5, hy - 7, 1.4f, pal::Silver);  // wings
                c.Line(hx + 2, hy - 3, hx + 4, hy - 7, 1.4f, pal::Silver);
            }
            break;
        case Faction::Iberian:
            c.Ellipse(hx, hy - 1.5f, 4, 2.6f, pal::Leather);
            c.Line(hx, hy - 4, hx - 3, hy - 8, 2.0f, accent);  // horsehair plume
            c.Rect(hx - 4, hy - 1, 8, 1, trim);
            break;
        case Faction::Carthaginian:
            c.Triangle(hx - 4, hy - 0.5f, hx + 4, hy - 0.5f, hx, hy - 8, pal::Bronze);  // conical helmet
            c.Rect(hx - 4, hy - 1, 8, 1.2f, trim);
            break;
    }
}

// Gives the colour of the chest. The two heroes named first override their people; the others are
// dressed by faction and tier as a common soldier is.
Rgba ArmourOf(const FigureLook& look) {
    if (look.hero == HeroeType::Gladiator) return pal::Skin;
    if (look.hero == HeroeType::Vesta) return pal::White;
    switch (look.faction) {
        case Faction::Roman: return look.tier >= 2 ? pal::Iron : pal::Leather;
        case Faction::Italian: return pal::Bronze;
        case Faction::Gallic: return look.tier >= 1 ? pal::IronDark : PeopleCloth(look.faction);
        case Faction::Iberian: return pal::White;
        case Faction::Carthaginian: return pal::Canvas;
    }
    return pal::Leather;
}

// Builds the shield from nested shapes, the rim first and each smaller shape over it, so the order
// makes the border. The small round one has radii 4.2, 3.2 and 1.2, which leaves a rim one pixel
// wide. The faction changes the outline only of the big one.
void Shield(PixelCanvas& c, const FigureLook& look, float x, float y, bool big) {
    const Rgba cloth = PeopleCloth(look.faction), accent = PeopleAccent(look.faction), trim = TierTrim(look.tier);
    if (!big) {
        c.Disc(x, y, 4.2f, trim);
        c.Disc(x, y, 3.2f, cloth);
        c.Disc(x, y, 1.2f, accent);
        return;
    }
    switch (look.faction) {
        case Faction::Roman:  // the tall curved shield, seen from its edge a little
            c.Rect(x - 2.5f, y - 8, 5.5f, 15, trim);
            c.Rect(x - 1.5f, y - 7, 3.5f, 13, cloth);
            c.Rect(x - 1, y - 1, 2.5f, 2, accent);
            break;
        case Faction::Gallic:
        case Faction::Italian:
            c.Ellipse(x, y, 3.5f, 8, trim);
            c.Ellipse(x, y, 2.6f, 7, cloth);
            c.Rect(x - 0.5f, y - 6, 1, 12, accent);
            break;
        default:
            c.Disc(x, y, 6, trim);
            c.Disc(x, y, 5, cloth);
            c.Disc(x, y, 1.8f, accent);
            break;
    }
}

// The weapon held at the hand, pointing along `deg` (0 forward, 90 down).
void Weapon(PixelCanvas& c, const FigureLook& look, float hx, float hy, float deg) {
    // (dx, dy) is a unit vector along the weapon, and (-dy, dx) is the one across it. Everything
    // below is placed by these two, so the weapon keeps its shape at any angle.
    float dx = std::cos(Rad(deg)), dy = std::sin(Rad(deg));
    const Rgba trim = TierTrim(look.tier);
    if (look.line == UnitType::Spear) {
        // The hand grips the shaft 8 pixels from its butt with 14 ahead of it, and the head takes
        // the tip to 18.
        c.Line(hx - dx * 8, hy - dy * 8, hx + dx * 14, hy + dy * 14, 1.4f, pal::Wood);
        c.Triangle(hx + dx * 14 - dy * 1.8f, hy + dy * 14 + dx * 1.8f, hx + dx * 14 + dy * 1.8f,
                   hy + dy * 14 - dx * 1.8f, hx + dx * 18, hy + dy * 18, pal::Iron);
        return;
    }
    float len = look.line == UnitType::Archer ? 4.0f : 8.0f;
    c.Line(hx, hy, hx + dx * len, hy + dy * len, 1.6f, pal::Silver);
    c.Line(hx - dy * 1.5f, hy + dx * 1.5f, hx + dy * 1.5f, hy - dx * 1.5f, 1.2f, trim);  // the guard
}

// A standing (or running, fighting) figure, feet on row 38 of a 40×40 picture.
void PaintStanding(PixelCanvas& c, const FigureLook& look, const Pose& p, bool rider) {
    // The hips and feet are placed from cx and the torso's top from topX, so a lean shifts the
    // shoulders, head and arms but leaves the legs where they are. A rider's hips sit one pixel
    // lower than a foot soldier's.
    const float cx = 20, hipY = (rider ? 30.0f : 29.0f) + p.bob;
    const float topX = cx + p.lean, shoulderY = 20 + p.bob;
    const Rgba cloth = PeopleCloth(look.faction), trim = TierTrim(look.tier);
    const HeroLook hero = HeroLookOf(look.hero);
    const bool isHero = look.hero != HeroeType::None;
    const bool ranged = look.line == UnitType::Archer;
    const bool bigShield = look.line == UnitType::Sword;

    if (isHero) c.Ellipse(cx, 38, 9, 2, pal::Hero.WithAlpha(150));  // heroes stand in their own light
    // The order of drawing is the depth: cape, quiver and weapon arm come before the torso so that
    // it covers them, and the shield arm comes last, in front of everything.
    if (hero.hasCape) c.Triangle(topX - 1, shoulderY, topX - 7, hipY + 6, topX + 1, hipY + 5, hero.cape);
    if (ranged) c.Rect(topX - 5, shoulderY - 1, 2.5f, 9, pal::Leather);  // quiver
    if (hero.longHair) c.Ellipse(topX - 2, shoulderY - 2, 3, 5, pal::Fire.Shade(0.8f));

    // Weapon arm, behind the body: the shield side faces the onlooker.
    float wx = topX + 1, wy = shoulderY + 1;
    // The hand lies 7 pixels from the shoulder along the arm's angle. At 65 degrees that is about
    // 3 forward and 6.3 down.
    float hx = wx + std::cos(Rad(p.weaponArm)) * 7, hy = wy + std::sin(Rad(p.weaponArm)) * 7;
    // A drawn bow overrides the arm's angle, because the hand must sit where the string is pulled
    // to. The same topX - 2 sets the string's bend further down, so change both together.
    if (ranged && p.bowDrawn) hx = topX - 2, hy = shoulderY + 1;
    c.Line(wx, wy, hx, hy, 2.4f, pal::SkinDark);
    if (p.javelinInHand) {
        c.Line(hx - 9, hy + 3, hx + 9, hy - 3, 1.2f, pal::Wood);
        c.Triangle(hx + 9, hy - 4.5f, hx + 9, hy - 1.5f, hx + 12, hy - 4, pal::Iron);
    } else if (!ranged || p.melee) {
        // An archer gets here only in the two attack poses, which set melee; in the others his
        // weapon hand stays empty.
        Weapon(c, look, hx, hy, p.weaponArm + p.weaponTilt);
    }

    // Legs.
    if (rider) {
        c.Line(cx, hipY, cx + 5, hipY + 2, 3, cloth.Shade(0.8f));
        c.Line(cx + 5, hipY + 2, cx + 4, 38, 2.6f, pal::Skin);
        c.Rect(cx + 3, 36.5f, 3, 1.5f, pal::Leather);
    } else {
        // The foot of strideA is drawn second, so it passes in front where the legs overlap.
        for (float s : {p.strideB, p.strideA}) {
            c.Line(cx, hipY, cx + s, 36.5f, 2.6f, pal::Skin);
            c.Rect(cx + s - 1.5f, 36, 3.5f, 2, pal::Leather);  // sandals
        }
    }
    // Torso and skirt.
    c.Triangle(topX - 4, shoulderY, topX + 4, shoulderY, cx + 5, hipY + 2, cloth);
    // With the triangle before it, this fills a four-sided tunic whose top edge moves with the
    // lean while its hem stays over the hips.
    c.Triangle(topX - 4, shoulderY, cx - 5, hipY + 2, cx + 5, hipY + 2, cloth);
    c.Rect(topX - 3.5f, shoulderY, 7, 6.5f, ArmourOf(look));
    // The tier limit matches the one at which ArmourOf turns Roman armour to iron, so the dark
    // bands never land on leather. The three bands start 1.5, 3.5 and 5.5 pixels down a chest 6.5
    // high.
    if (look.faction == Faction::Roman && look.tier >= 2 && !isHero)
        for (int i = 0; i < 3; ++i) c.Rect(topX - 3.5f, shoulderY + 1.5f + i * 2, 7, 0.6f, pal::IronDark);
    c.Rect(cx - 4, hipY - 3, 8, 1.6f, trim);  // belt
    // Head.
    c.Disc(topX + 0.5f, shoulderY - 4.5f, 3.4f, pal::Skin);
    c.Set(static_cast<int>(topX + 2.5f), static_cast<int>(shoulderY - 5), pal::Ink);  // the eye
    Helmet(c, look, topX + 0.5f, shoulderY - 5);

    // Shield arm, in front.
    float sx = topX, sy = shoulderY + 1;
    // This is the bow hand or shield hand, 6 pixels from the shoulder. Outside the shooting pose
    // an archer's bow hangs from it: at 70 degrees that is about 2 forward and 5.6 down.
    float ax = sx + std::cos(Rad(p.shieldArm)) * 6, ay = sy + std::sin(Rad(p.shieldArm)) * 6;
    c.Line(sx, sy, ax, ay, 2.4f, pal::Skin);
    if (ranged) {
        // The bow, held out front; drawn, the string reaches back to the other hand.
        float bx = p.bowDrawn || p.shieldArm < 30 ? topX + 7 : ax + 1, by = p.bowDrawn || p.shieldArm < 30 ? sy : ay;
        c.Line(bx - 1, by - 7, bx + 2, by, 1.3f, pal::WoodDark);
        c.Line(bx + 2, by, bx - 1, by + 7, 1.3f, pal::WoodDark);
        // Undrawn, the string's middle lies on the line between the bow's tips, so its two halves
        // make one straight cord. Drawn, it bends back to the other hand.
        float px = p.bowDrawn ? topX - 2 : bx - 1;
        c.Line(bx - 1, by - 7, px, by, 0.6f, pal::White);
        c.Line(px, by, bx - 1, by + 7, 0.6f, pal::White);
    } else if (bigShield) {
        Shield(c, look, topX + 4, shoulderY + 6, true);
    } else if (look.line == UnitType::Spear || look.line == UnitType::Mounted) {
        Shield(c, look, topX + 3, shoulderY + 5, false);
    }
}

// std::floor's value as an int of four picture coordinates at a time, as the truncation less one where it
// went up (the coordinates are small, so the truncation is exact).
__m128i FloorPixels(__m128 v) {
    // Truncation rounds toward zero, which is the wrong way for negative values: -0.3 becomes 0,
    // and a source just outside the picture would be read as its first column.
    const __m128i i = _mm_cvttps_epi32(v);
    // The comparison yields all ones, which is -1 as an integer, in the lanes where truncation
    // went up. Adding it takes one off there: -0.3 gives 0 and then -1, while 3.7 stays 3.
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(i), v)));
}

// Turns a picture about its centre and lowers it, for a figure that falls on its back. Each pixel's
// source is found by the sums a pixel's own look would make, four pixels at a time.
PixelCanvas Fallen(const PixelCanvas& src, float fall, float drop) {
    // Works backwards from each output pixel to the source pixel that lands on it, which leaves no
    // holes as moving source pixels forward would. The result is a new canvas; the source is only
    // read.
    PixelCanvas out(src.width(), src.height());
    // The negative angle throws the head to the left, behind a figure that faces right. At a full
    // fall, a point 10 pixels above the pivot ends about 9.8 to its left and 1.7 above it.
    float a = Rad(-80.0f * fall), ca = std::cos(a), sa = std::sin(a);
    // The pivot is a little below the middle. (cx, cy) is its place in the source and (cx, ty) its
    // place in the output. A 40-pixel soldier has cy = 24, and with a drop of 11.2 his ty reaches
    // 35.2.
    float cx = src.width() * 0.5f, cy = src.height() * 0.6f, ty = cy + drop * fall;
    const __m128 vca = _mm_set1_ps(ca), vnsa = _mm_set1_ps(-sa);
    const __m128 vcx = _mm_set1_ps(cx), vcy = _mm_set1_ps(cy);
    const int w = out.width();
    for (int y = 0; y < out.height(); ++y) {
        const float dy = y + 0.5f - ty;
        const __m128 saDy = _mm_set1_ps(sa * dy), caDy = _mm_set1_ps(ca * dy);
        for (int x = 0; x < w; x += 4) {
            // _mm_set_epi32 takes its highest lane first, so the lowest lane holds column x. That
            // makes fx[0] and fy[0] belong to x, fx[1] and fy[1] to x + 1, and so on.
            const __m128 columns =
                _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_set_epi32(3, 2, 1, 0)));
            const __m128 dx = _mm_sub_ps(_mm_add_ps(columns, _mm_set1_ps(0.5f)), vcx);
            const __m128 sx = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vca, dx), saDy), vcx);
            const __m128 sy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(vnsa, dx), caDy), vcy);
            // _mm_store_si128 needs 16-byte alignment, hence the alignas.
            alignas(16) int fx[4], fy[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(fx), FloorPixels(sx));
            _mm_store_si128(reinterpret_cast<__m128i*>(fy), FloorPixels(sy));
            // The limit on x + k matters only for a width that is not a multiple of four, where
            // the last group would run past the row.
            for (int k = 0; k < 4 && x + k < w; ++k) {
                // The source may lie outside the picture, so Get has to cope with such
                // coordinates. For a fully fallen 40×40 soldier, output pixel (0, 0) looks up
                // column 50.
                Rgba c = src.Get(fx[k], fy[k]);
                if (c.a) out.Set(x + k, y, c);
            }
        }
    }
    return out;
}

// Paints the horse alone; its rider is a separate picture. Only Run, and frame 1 of the two
// attacks, move anything, so the other poses repeat one drawing until FigureFrame tips the dying
// one over.
void PaintHorse(PixelCanvas& c, const FigureLook& look, FigurePose pose, int frame) {
    static constexpr float stride[kFramesPerClip] = {5, 2, -5, 2};
    const bool running = pose == FigurePose::Run;
    const float rear = (pose == FigurePose::Attack || pose == FigurePose::AttackB) && frame == 1 ? -3.0f : 0.0f;
    const float bob = running && frame % 2 ? -1.0f : 0.0f;
    const float s = running ? stride[frame] : 0.0f;
    for (float legX : {18.0f, 36.0f})
        for (float side : {-1.0f, 1.0f}) {
            // The sign flips with both the side and the end of the body, so diagonal pairs of legs
            // swing together. On frame 0 the dark front leg goes 5 pixels forward with the light
            // hind leg, and the other two go 5 back.
            float off = side * s * (legX < 30 ? 1.0f : -1.0f);
            c.Line(legX + side, 26 + bob, legX + side + off, 37, 2.6f, side < 0 ? pal::HorseDark : pal::Horse);
            c.Rect(legX + side + off - 1.5f, 36.5f, 3, 1.8f, pal::Ink);
        }
    c.Line(13, 19 + bob, 9, 28 + bob, 2.4f, pal::HorseDark);  // tail
    c.Ellipse(27, 22 + bob, 13, 6.5f, pal::Horse);
    c.Line(37, 20 + bob + rear, 44, 11 + bob + rear, 5, pal::Horse);  // neck
    c.Ellipse(47, 12 + bob + rear, 4.5f, 3, pal::Horse);
    c.Line(37, 17 + bob + rear, 43, 8 + bob + rear, 1.6f, pal::HorseDark);  // mane
    c.Set(48, static_cast<int>(11 + bob + rear), pal::Ink);
    c.Rect(21, 15 + bob, 11, 9, PeopleCloth(look.faction));  // saddle cloth
    c.Rect(21, 22 + bob, 11, 1.5f, TierTrim(look.tier));
}

// Paints the elephant from fixed positions in its 96×80 picture, so a change to that size in
// FrameSizeOf means moving these too. The legs come before the body, which hides their tops, and
// the tower comes last, over the back.
void PaintElephant(PixelCanvas& c, const FigureLook& look, FigurePose pose, int frame) {
    static constexpr float stride[kFramesPerClip] = {4, 1, -4, 1};
    const bool running = pose == FigurePose::Run;
    const float s = running ? stride[frame] : 0.0f;
    // The trunk is lifted on frames 1 and 2 of an attack, so it is already up when the soldiers'
    // blow lands on frame 2.
    const bool trumpet = (pose == FigurePose::Attack || pose == FigurePose::AttackB) && frame >= 1 && frame <= 2;
    for (float legX : {26.0f, 58.0f})
        for (float side : {-1.0f, 1.0f}) {
            // As with the horse, diagonal pairs of legs move together.
            float off = side * s * (legX < 40 ? 1.0f : -1.0f);
            c.Rect(legX + side * 5 + off - 4, 54, 8, 22, side < 0 ? pal::Elephant.Shade(0.8f) : pal::Elephant);
        }
    c.Line(17, 40, 12, 56, 2, pal::Elephant.Shade(0.8f));  // tail
    c.Ellipse(44, 44, 29, 18, pal::Elephant);
    c.Disc(73, 38, 13, pal::Elephant);
    c.Ellipse(66, 38, 8, 11, pal::Elephant.Shade(0.85f));  // ear
    if (trumpet)
        c.Line(82, 42, 92, 24, 6, pal::Elephant);
    else
        c.Line(82, 42, 88, 66, 6, pal::Elephant);
    c.Line(80, 50, 91, 48, 2.2f, pal::White);  // tusk
    c.Set(78, 33, pal::Ink);
    // The tower on its back, in the people's colour and the tier's trim.
    const Rgba cloth = PeopleCloth(look.faction), trim = TierTrim(look.tier);
    c.Rect(26, 24, 34, 10, cloth);
    c.Rect(26, 32, 34, 2, trim);
    c.Rect(24, 14, 3, 12, pal::WoodDark);
    c.Rect(58, 14, 3, 12, pal::WoodDark);
    c.Rect(22, 12, 41, 3, trim);
    c.Rect(30, 34, 26, 8, cloth.Shade(0.8f));  // saddle blanket
}

void PaintRam(PixelCanvas& c, const FigureLook& look, FigurePose pose, int frame) {
    static constexpr float thrust[kFramesPerClip] = {-4, 2, 8, 0};
    // The log is pulled back 4 pixels, then driven 8 forward on frame 2, the frame on which the
    // soldiers' blows land. Only the log and its head move; the frame, roof and wheels stand
    // still.
    const float push = pose == FigurePose::Attack || pose == FigurePose::AttackB ? thrust[frame] : 0.0f;
    // A positive turn is clockwise on screen, which suits wheels rolling right. Four frames add up
    // to 90 degrees, and the spokes repeat every 45, so the clip loops without a jump.
    const float spin = pose == FigurePose::Run ? frame * 22.5f : 0.0f;
    const Rgba cloth = PeopleCloth(look.faction), trim = TierTrim(look.tier);
    // Drawn first so that the beam and roof cover the log's middle and leave its head showing in
    // front.
    c.Line(14 + push, 30, 78 + push, 30, 5, pal::Wood);  // the ram's log, under the roof
    c.Ellipse(80 + push, 30, 5, 4, pal::IronDark);
    c.Rect(10, 34, 68, 7, pal::WoodDark);
    c.Triangle(12, 34, 44, 8, 76, 34, cloth.Shade(0.75f));  // the roof of hides
    c.Triangle(18, 34, 44, 13, 70, 34, cloth);
    c.Line(12, 34, 44, 8, 2, trim);
    c.Line(44, 8, 76, 34, 2, trim);
    for (float wx : {22.0f, 64.0f}) {
        c.Disc(wx, 46, 8, pal::Wood);
        // Each line crosses the whole wheel through the hub, so four of them make eight spokes.
        for (int k = 0; k < 4; ++k) {
            float a = Rad(spin + 45.0f * k);
            c.Line(wx - std::cos(a) * 7, 46 - std::sin(a) * 7, wx + std::cos(a) * 7, 46 + std::sin(a) * 7, 1.2f,
                   pal::WoodDark);
        }
        c.Disc(wx, 46, 2, pal::Iron);
    }
}

}  // namespace

// Height and width keep nearly the same pixels per world unit within a body, or the figure would
// look stretched. Horse and rider must also agree with each other, 56 / 1.82 and 40 / 1.3 both
// being about 30.8, because MountedFigure lays one over the other without scaling.
FigureFrameSize FrameSizeOf(FigureBody body) {
    switch (body) {
        case FigureBody::Horse: return {56, 40, 1.82f, 1.3f};
        case FigureBody::Elephant: return {96, 80, 3.6f, 3.0f};
        case FigureBody::Ram: return {88, 56, 3.1f, 1.97f};
        case FigureBody::General: return {40, 40, 1.55f, 1.55f};
        default: return {40, 40, 1.3f, 1.3f};
    }
}

// Each field of the look is part of the key; a new field that changes the drawing must be added
// here, or two different figures would share one picture. The slashes keep neighbouring numbers
// from running together. A running horse on frame 3 starts with figure/2/ and ends with /1/3.
std::string FigureKey(const FigureLook& look, FigurePose pose, int frame) {
    return "figure/" + std::to_string(static_cast<int>(look.body)) + "/" +
           std::to_string(static_cast<int>(look.faction)) + "/" + std::to_string(static_cast<int>(look.line)) + "/" +
           std::to_string(look.tier) + "/" + std::to_string(static_cast<int>(look.hero)) + "/" +
           std::to_string(static_cast<int>(pose)) + "/" + std::to_string(frame);
}

std::shared_ptr<engine::Texture> FigureFrame(const FigureLook& look, FigurePose pose, int frame) {
    // Clamped before the key is made, so a frame past the end shares the last frame's picture, and
    // the pose tables are never read outside their four entries.
    if (frame < 0) frame = 0;
    if (frame >= kFramesPerClip) frame = kFramesPerClip - 1;
    // Kept cropped to what is drawn: most of a figure's square is empty, and the empty part costs as
    // much to draw as the rest.
    return ArtCache::GetCropped(FigureKey(look, pose, frame), [&] {
        FigureFrameSize size = FrameSizeOf(look.body);
        PixelCanvas c(size.width, size.height);
        // Worked out for every body, although the horse, elephant and ram use only its fall.
        Pose p = PoseOf(look, pose, frame);
        switch (look.body) {
            case FigureBody::Horse: PaintHorse(c, look, pose, frame); break;
            case FigureBody::Elephant: PaintElephant(c, look, pose, frame); break;
            case FigureBody::Ram: PaintRam(c, look, pose, frame); break;
            case FigureBody::Rider: PaintStanding(c, look, p, true); break;
            case FigureBody::General: {
                // A copy, so that the caller's look keeps its hero. The general wears the Roman
                // commander's cape and helmet, while his tunic, armour and trim still follow his
                // own faction and tier.
                FigureLook general = look;
                general.hero = HeroeType::RomanCommander;
                PaintStanding(c, general, p, false);
                break;
            }
            case FigureBody::Foot:
            case FigureBody::WallArcher: PaintStanding(c, look, p, false); break;
        }
        if (pose == FigurePose::Die) {
            const bool big = look.body == FigureBody::Elephant || look.body == FigureBody::Ram;
            // The big bodies only sag: a quarter of the fall is at most 20 degrees, and the
            // elephant sinks 80 * 0.1 * 0.25 = 2 pixels. A soldier turns the full 80 degrees and
            // sinks 11.2.
            c = big ? Fallen(c, p.fall * 0.25f, size.height * 0.1f) : Fallen(c, p.fall, size.height * 0.28f);
        }
        // Outlining comes after the fall, so the outline is drawn round the final shape and is not
        // itself turned and broken up.
        c.Outline();
        return c;
    });
}

// Each piece is painted on a canvas of its own and cached by its number. Body leaves the switch
// and is painted below it; the other pieces return from inside it.
std::shared_ptr<engine::Texture> ChallengeArcherTexture(ArcherPiece piece) {
    return ArtCache::Get("challenge-archer/" + std::to_string(static_cast<int>(piece)), [piece] {
        const Rgba cloth = pal::PeopleCloth[0];
        switch (piece) {
            case ArcherPiece::Arm: {
                PixelCanvas c(14, 4);
                c.Rect(0, 0, 5, 4, cloth);
                c.Rect(5, 1, 9, 2, pal::Skin);
                c.Outline();
                return c.ToTexture();
            }
            case ArcherPiece::Bow: {
                PixelCanvas c(8, 32);
                for (int i = 0; i < 12; ++i) {
                    // The arc runs from -1.1 to 1.1 radians in 12 straight pieces, each starting
                    // where the last one ended. It bulges right to x = 6 at the middle row, 16,
                    // and its tips come back to about x = 3.3 on rows 2.6 and 29.4.
                    const float t0 = -1.1f + 2.2f * static_cast<float>(i) / 12, t1 = -1.1f + 2.2f * static_cast<float>(i + 1) / 12;
                    c.Line(1 + 5 * std::cos(t0), 16 + 15 * std::sin(t0), 1 + 5 * std::cos(t1), 16 + 15 * std::sin(t1),
                           2.2f, pal::Wood);
                }
                c.Rect(4.5f, 13, 2.5f, 6, pal::Leather);  // the grip
                c.Outline();
                return c.ToTexture();
            }
            case ArcherPiece::String: {
                PixelCanvas c(3, 30);
                // The cord keeps one empty pixel on every side of its canvas, which leaves the
                // outline room.
                c.Rect(1, 1, 1, 28, pal::Canvas);
                c.Set(1, 1, pal::Leather);  // the loops round the bow's tips
                c.Set(1, 28, pal::Leather);
                c.Outline();
                return c.ToTexture();
            }
            case ArcherPiece::Body: break;
        }
        PixelCanvas c(24, 56);
        c.Rect(8, 36, 3, 18, pal::Skin);  // the legs
        c.Rect(13, 36, 3, 18, pal::SkinDark);
        c.Rect(6, 53, 6, 3, pal::Leather);  // the sandals
        c.Rect(12, 53, 6, 3, pal::Leather);
        c.Rect(5, 18, 14, 20, cloth);  // the tunic, belted
        c.Rect(5, 30, 14, 2, pal::Leather);
        c.Rect(3, 20, 4, 12, cloth.Shade(0.8f));  // the far arm, drawing the string
        c.Rect(10, 15, 4, 4, pal::Skin);  // the neck and head
        c.Disc(12, 10, 6, pal::Skin);
        c.Rect(15, 9, 2, 2, pal::Ink);  // the eye, looking right
        c.Ellipse(12, 6, 7, 4, pal::Bronze);  // the helmet and its crest
        c.Rect(5, 6, 14, 2, pal::Bronze.Shade(0.8f));
        c.Rect(9, 0, 6, 3, pal::Blood);
        c.Line(4, 20, 4, 34, 3, pal::Leather);  // the quiver on the back
        c.Outline();
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> MountedFigure(const FigureLook& look) {
    if (look.body != FigureBody::Rider) return FigureFrame(look, FigurePose::Idle, 0);
    // The prefix keeps the pair apart from the rider's own idle frame, which has the same key
    // without it. The painting below asks the cache for two more pictures, so GetCropped must
    // allow a call from inside a builder.
    return ArtCache::GetCropped("mounted/" + FigureKey(look, FigurePose::Idle, 0), [&look] {
        // Only the body changes, so the saddle cloth and its trim match the rider's people and
        // tier.
        FigureLook horseLook = look;
        horseLook.body = FigureBody::Horse;
        const FigureFrameSize horse = FrameSizeOf(FigureBody::Horse), rider = FrameSizeOf(FigureBody::Rider);
        // The seat the battle gives the rider, in the pictures' pixels (both bodies share one scale).
        const float pixelsPerUnit = static_cast<float>(horse.width) / horse.worldWidth;
        // At about 30.8 pixels per unit the seat comes out one pixel back and 14 up.
        const int seatX = static_cast<int>(std::lround(-0.04f * pixelsPerUnit));
        const int seatY = static_cast<int>(std::lround(0.455f * pixelsPerUnit));
        // The picture grows by the height of the seat, to 56×54, which makes room for the rider's
        // upper part above the horse.
        PixelCanvas c(horse.width, horse.height + seatY);
        // Both pictures stand on the middle of their bottom edge.
        auto paste = [&c](const std::shared_ptr<engine::Texture>& t, int left, int top) {
            // Cached frames are trimmed to what is drawn, so the crop's corner is added back to
            // put each pixel where it stood in the full frame. Without it both figures would slide
            // up and to the left.
            const ArtCache::Crop* crop = ArtCache::CropOf(t.get());
            const int ox = left + (crop ? crop->box.x : 0), oy = top + (crop ? crop->box.y : 0);
            for (int y = 0; y < t->height(); ++y)
                for (int x = 0; x < t->width(); ++x) {
                    const uint8_t* p = &t->pixels()[static_cast<size_t>((y * t->width() + x) * 4)];
                    // Empty pixels are skipped, or the rider's blank surroundings would wipe out
                    // the horse beneath him.
                    if (p[3] > 0) c.Set(ox + x, oy + y, {p[0], p[1], p[2], p[3]});
                }
        };
        // The horse goes in first, 14 rows down so that its hooves reach the bottom edge, and the
        // rider is laid over it.
        paste(FigureFrame(horseLook, FigurePose::Idle, 0), 0, seatY);
        // The rider is centred on the horse and then shifted by the seat: (56 - 40) / 2 - 1 = 7.
        // Starting at row 0, his frame ends at row 40, 14 above the horse's bottom edge.
        paste(FigureFrame(look, FigurePose::Idle, 0), (horse.width - rider.width) / 2 + seatX,
              horse.height - rider.height);
        return c;
    });
}

}  // namespace game::art
