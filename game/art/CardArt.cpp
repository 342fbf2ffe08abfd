/*
 * Makes the pictures for cards and portraits, each painted on the first request for its key. A
 * card is built from two canvases, a medallion in the grade's metal and an emblem chosen by the
 * effect, which are outlined apart and then blended. A portrait is not drawn here: the public
 * functions turn a hero, mercenary or legion line into a FigureLook, and the figure painter draws
 * that. The emblem functions draw in absolute pixels, and the order of their calls decides what
 * covers what.
 */
#include "game/art/CardArt.h"

#include <cmath>

#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"

namespace game::art {
namespace {

// The medallion scales with this size, but the emblems use fixed coordinates meant for 64 pixels,
// so a new size means redrawing them.
constexpr int kS = kCardPictureSize;

Rgba GradeMetal(CardGrade grade) {
    switch (grade) {
        case CardGrade::Silver:
            return pal::Silver;
        case CardGrade::Gold:
            return pal::Gold;
        case CardGrade::Bronze:
            break;
    }
    // Bronze leaves the switch and ends here, as would any value without a case, so a colour is
    // returned on every path.
    return pal::Bronze;
}

// Draws discs from the outside in, each covering the middle of the one before. With m at 32 the
// radii are 30.5, 29, 25 and 23.5, which leaves 1.5 pixels at the edge for the outline.
void Medallion(PixelCanvas& c, CardGrade grade) {
    const float m = kS / 2.0f;
    const Rgba metal = GradeMetal(grade);
    c.Disc(m, m, m - 1.5f, metal.Shade(0.7f));
    c.Disc(m, m - 0.8f, m - 3.0f, metal);
    c.Disc(m, m, m - 7.0f, metal.Shade(0.6f));
    c.Disc(m, m, m - 8.5f, pal::Canvas.Shade(0.92f));
    // Gold and silver rings get studs, so the grades part at a glance even in grey.
    const int studs = grade == CardGrade::Gold ? 8 : (grade == CardGrade::Silver ? 4 : 0);
    // With no studs the loop does not run, so the division by studs never meets a zero.
    for (int i = 0; i < studs; ++i) {
        // The quarter turn taken off puts the first stud at the top.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(studs) - 1.5708f;
        // The studs sit at radius 27.5, on the bright metal band between 25 and 29.
        c.Disc(m + std::cos(a) * (m - 4.5f), m + std::sin(a) * (m - 4.5f), 1.6f, pal::White);
    }
}

void Helmet(PixelCanvas& c) {
    c.Ellipse(32, 34, 13, 12, pal::Bronze);
    c.Rect(19, 34, 26, 10, pal::Bronze);
    c.Rect(23, 36, 18, 5, pal::Ink);                // eye slit
    c.Rect(30, 36, 4, 11, pal::Bronze);             // nose guard
    c.Rect(17, 42, 7, 8, pal::Bronze.Shade(0.8f));  // cheek guards
    c.Rect(40, 42, 7, 8, pal::Bronze.Shade(0.8f));
    c.Ellipse(32, 20, 13, 5, pal::Blood);  // crest
    c.Rect(30, 20, 4, 5, pal::Blood.Shade(0.8f));
}

// The first point is the tip and the second the pommel. The guard lies 78 percent of the way
// along, and the grip is painted over the rest of the blade. The guard's direction is fixed, so it
// only crosses blades that run between upper right and lower left.
void Sword(PixelCanvas& c, float x0, float y0, float x1, float y1) {
    c.Line(x0, y0, x1, y1, 4.5f, pal::Iron);
    const float gx = x0 + (x1 - x0) * 0.78f, gy = y0 + (y1 - y0) * 0.78f;
    c.Line(gx - 6, gy - 6, gx + 6, gy + 6, 3.5f, pal::Bronze);  // guard across a blade going ↗
    c.Line(gx, gy, x1, y1, 4.0f, pal::Leather);
    c.Disc(x1, y1, 3.0f, pal::Bronze);
}

void Javelins(PixelCanvas& c) {
    for (int i = 0; i < 3; ++i) {
        // Shifts the three javelins by -7, 0 and 7 pixels, which keeps the group between x 11 and
        // 55.
        const float d = static_cast<float>(i - 1) * 7.0f;
        c.Line(18 + d, 50, 38 + d, 19, 3.0f, pal::Wood);
        c.Line(38 + d, 19, 44 + d, 10, 1.5f, pal::IronDark);  // long thin iron shank
        c.Triangle(42 + d, 7, 48 + d, 5, 46 + d, 12, pal::Iron);
    }
}

void Spear(PixelCanvas& c) {
    c.Line(16, 52, 44, 20, 3.5f, pal::Wood);
    c.Triangle(41, 16, 52, 10, 47, 24, pal::Iron);
    c.Triangle(38, 22, 44, 18, 46, 25, pal::IronDark);
    // A round shield behind the shaft: the spear line's wall of shields.
    c.Disc(24, 28, 9, pal::PeopleCloth[0]);
    c.Disc(24, 28, 3, pal::Gold);
}

void HorseHead(PixelCanvas& c) {
    c.Triangle(20, 52, 46, 52, 30, 22, pal::Horse);  // neck
    c.Ellipse(34, 24, 9, 8, pal::Horse);
    c.Line(36, 24, 48, 36, 9.0f, pal::Horse);  // muzzle
    c.Disc(48, 37, 4.5f, pal::HorseDark);
    c.Triangle(28, 18, 31, 8, 34, 18, pal::Horse);  // ear
    c.Line(27, 18, 20, 46, 4.0f, pal::HorseDark);   // mane
    c.Disc(36, 24, 1.6f, pal::Ink);                 // eye
}

void Bow(PixelCanvas& c) {
    // Arc of the bow.
    for (int i = 0; i <= 20; ++i) {
        // Runs from -1.2 to 1.2 radians in 21 steps. Neighbouring discs are at most about 2.3
        // pixels apart and 4.4 wide, so they merge into one unbroken limb.
        const float a = -1.2f + 2.4f * static_cast<float>(i) / 20.0f;
        c.Disc(22 + std::cos(a) * 16, 32 + std::sin(a) * 19, 2.2f, pal::Wood);
    }
    // The string uses the same centre, radii and end angles as the arc; change them together or it
    // comes off the tips.
    c.Line(22 + std::cos(-1.2f) * 16, 32 + std::sin(-1.2f) * 19, 22 + std::cos(1.2f) * 16,
           32 + std::sin(1.2f) * 19, 1.0f, pal::White);
    c.Line(20, 32, 52, 32, 1.8f, pal::WoodDark);  // arrow
    c.Triangle(52, 28, 58, 32, 52, 36, pal::Iron);
    c.Triangle(18, 28, 24, 32, 18, 36, pal::Blood);  // fletching
}

void BallistaBolt(PixelCanvas& c) {
    // A tower top with a bolt flying from it.
    c.Rect(12, 34, 18, 20, pal::Stone);
    // The merlons start at x 12, 19 and 26, so the last ends at 30, flush with the tower. Each
    // reaches one pixel into the tower, which leaves no seam.
    for (int i = 0; i < 3; ++i) c.Rect(12 + static_cast<float>(i) * 7, 29, 4, 6, pal::Stone);
    c.Rect(17, 40, 5, 7, pal::Ink);
    c.Line(24, 34, 50, 16, 3.0f, pal::WoodDark);
    c.Triangle(47, 12, 56, 11, 52, 20, pal::Iron);
    c.Triangle(22, 32, 25, 38, 20, 38, pal::Blood);
}

void CatapultStone(PixelCanvas& c) {
    c.Line(10, 50, 30, 36, 2.0f, pal::Dust);  // its flight
    c.Line(16, 54, 34, 40, 2.0f, pal::Dust);
    c.Disc(40, 28, 12, pal::StoneDark);
    c.Disc(37, 25, 8, pal::Stone);
    c.Disc(35, 23, 2.5f, pal::White.Shade(0.9f));
}

void Hourglass(PixelCanvas& c) {
    c.Rect(18, 12, 28, 4, pal::Wood);
    c.Rect(18, 48, 28, 4, pal::Wood);
    // Both glass halves have their point at 32, 32, where the sand passes through.
    c.Triangle(21, 16, 43, 16, 32, 32, pal::WaterLight);
    c.Triangle(21, 48, 43, 48, 32, 32, pal::WaterLight);
    c.Triangle(26, 20, 38, 20, 32, 30, pal::Sand);  // sand running down
    c.Triangle(24, 48, 40, 48, 32, 40, pal::Sand);
    c.Line(32, 30, 32, 44, 1.0f, pal::Sand);
    c.Rect(19, 16, 2, 32, pal::WoodDark);
    c.Rect(43, 16, 2, 32, pal::WoodDark);
}

void Wall(PixelCanvas& c) {
    c.Rect(11, 24, 42, 26, pal::Stone);
    for (int i = 0; i < 4; ++i) c.Rect(11 + static_cast<float>(i) * 11, 17, 7, 8, pal::Stone);
    for (int row = 0; row < 3; ++row) {
        const float y = 32 + static_cast<float>(row) * 8;
        c.Rect(11, y, 42, 1, pal::Mortar);
        // Every second course is shifted by 5 pixels so the joints do not line up: x 14, 25, 36
        // and 47, then 19, 30, 41 and 52, still inside the wall's right edge at 53.
        for (int k = 0; k < 4; ++k)
            c.Rect(14 + static_cast<float>(k) * 11 + (row % 2) * 5, y - 7, 1, 7, pal::Mortar);
    }
    // A red heart: the wall's life.
    c.Disc(44, 42, 4, pal::Blood);
    c.Disc(50, 42, 4, pal::Blood);
    // The two discs span x 40 to 54, and the triangle takes over that width and closes the heart
    // at its point.
    c.Triangle(40, 43, 54, 43, 47, 52, pal::Blood);
}

void Emblem(PixelCanvas& c, CardEffect effect) {
    switch (effect) {
        case CardEffect::HeroesDamage:
            Helmet(c);
            break;
        case CardEffect::MeleeDamage:
            Sword(c, 46, 16, 20, 46);
            break;
        case CardEffect::JavalineDamage:
            Javelins(c);
            break;
        case CardEffect::SpearDamage:
            Spear(c);
            break;
        case CardEffect::CavalryDamage:
            HorseHead(c);
            break;
        case CardEffect::ArcherDamage:
            Bow(c);
            break;
        case CardEffect::TowerDamage:
            BallistaBolt(c);
            break;
        case CardEffect::CatapultDamage:
            CatapultStone(c);
            break;
        case CardEffect::SkillCooldown:
            Hourglass(c);
            break;
        case CardEffect::ExtraWallLife:
            Wall(c);
            break;
        // Leaves the canvas clear, so the blend in CardPicture changes nothing and the medallion
        // stays blank.
        case CardEffect::None:
            break;
    }
}

// The key must name everything in the look that can differ between calls, since a known key
// returns the kept picture without reading the look.
std::shared_ptr<engine::Texture> Portrait(const std::string& key, const FigureLook& look) {
    // The idle frame cropped to the figure, so it fills its slot whatever the body's frame size.
    return ArtCache::Get(key, [&look] { return MountedFigure(look); });
}

}  // namespace

// Uses the enums' numbers: effect 3 with grade 1 gives card/3/1.
std::string CardPictureKey(CardEffect effect, CardGrade grade) {
    return "card/" + std::to_string(static_cast<int>(effect)) + "/" + std::to_string(static_cast<int>(grade));
}

std::shared_ptr<engine::Texture> CardPicture(CardEffect effect, CardGrade grade) {
    return ArtCache::Get(CardPictureKey(effect, grade), [effect, grade] {
        // The emblem gets a canvas of its own so that its outline follows its own shape. Drawn
        // straight onto the opaque medallion, it would have no clear pixels around it to mark its
        // edge.
        PixelCanvas emblem(kS, kS);
        Emblem(emblem, effect);
        emblem.Outline();
        PixelCanvas c(kS, kS);
        Medallion(c, grade);
        c.Outline();
        // Lays the emblem over the medallion pixel by pixel; where the emblem is clear the
        // medallion shows through. Both canvases must have the same size.
        for (int y = 0; y < kS; ++y)
            for (int x = 0; x < kS; ++x) c.Blend(x, y, emblem.Get(x, y));
        return c.ToTexture();
    });
}

// The tier is the same for every hero, so the hero's number alone is enough for the key.
std::shared_ptr<engine::Texture> HeroPortrait(HeroeType hero) {
    FigureLook look;
    look.body = FigureBody::Foot;
    look.hero = hero;
    look.tier = 4;
    return Portrait("portrait/hero/" + std::to_string(static_cast<int>(hero)), look);
}

// People, line and body all follow from the mercenary and the tier is fixed, so the key needs only
// the mercenary's number. A case that sets no body keeps the default of FigureLook.
std::shared_ptr<engine::Texture> MercenaryPortrait(ArmyMercenaryType mercenary) {
    FigureLook look;
    look.tier = 3;
    switch (mercenary) {
        case ArmyMercenaryType::ItalianRanged:
            look.faction = Faction::Italian, look.line = UnitType::Archer;
            break;
        case ArmyMercenaryType::ItalianCavalry:
            look.faction = Faction::Italian, look.line = UnitType::Mounted, look.body = FigureBody::Rider;
            break;
        case ArmyMercenaryType::GaulSpear:
            look.faction = Faction::Gallic, look.line = UnitType::Spear;
            break;
        case ArmyMercenaryType::GaulMelee:
            look.faction = Faction::Gallic, look.line = UnitType::Sword;
            break;
        case ArmyMercenaryType::IberianRanged:
            look.faction = Faction::Iberian, look.line = UnitType::Archer;
            break;
        case ArmyMercenaryType::IberianCavalry:
            look.faction = Faction::Iberian, look.line = UnitType::Mounted, look.body = FigureBody::Rider;
            break;
        case ArmyMercenaryType::CarthageSpear:
            look.faction = Faction::Carthaginian, look.line = UnitType::Spear;
            break;
        case ArmyMercenaryType::CarthageMelee:
            look.faction = Faction::Carthaginian, look.line = UnitType::Sword;
            break;
        case ArmyMercenaryType::CarthageElephant:
            look.faction = Faction::Carthaginian, look.line = UnitType::Mounted,
            look.body = FigureBody::Elephant;
            break;
    }
    return Portrait("portrait/mercenary/" + std::to_string(static_cast<int>(mercenary)), look);
}

// The faction is left at the default of FigureLook. The tier is the caller's choice, so it goes
// into the key beside the line; it is passed on as given, without a range check.
std::shared_ptr<engine::Texture> RomanUnitPortrait(RomanUnitLine line, int tier) {
    FigureLook look;
    look.tier = tier;
    switch (line) {
        case RomanUnitLine::Melee:
            look.line = UnitType::Sword;
            break;
        case RomanUnitLine::Spear:
            look.line = UnitType::Spear;
            break;
        case RomanUnitLine::Ranged:
            look.line = UnitType::Archer;
            break;
        case RomanUnitLine::Mounted:
            look.line = UnitType::Mounted, look.body = FigureBody::Rider;
            break;
        case RomanUnitLine::Siege:
            look.line = UnitType::Siege, look.body = FigureBody::Ram;
            break;
    }
    return Portrait("portrait/roman/" + std::to_string(static_cast<int>(line)) + "/" + std::to_string(tier),
                    look);
}

}  // namespace game::art
