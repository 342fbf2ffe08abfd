#pragma once
// The one palette every picture of the battle is painted from. Figures, scenery, effects and icons
// take their colours from here only, so the camp, the enemy cities and the armies read as one hand.
#include <array>
#include <cstdint>

#include "game/data/Faction.h"

namespace game::art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Rgba Shade(float f) const {
        auto c = [f](uint8_t v) {
            float x = v * f;
            return static_cast<uint8_t>(x > 255.0f ? 255.0f : x);
        };
        return {c(r), c(g), c(b), a};
    }
    constexpr Rgba WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Rgba&) const = default;
};

namespace pal {
inline constexpr Rgba Clear{0, 0, 0, 0};
inline constexpr Rgba Ink{34, 28, 36};  // every outline
inline constexpr Rgba Skin{226, 178, 136};
inline constexpr Rgba SkinDark{176, 122, 88};
inline constexpr Rgba Leather{122, 78, 46};
inline constexpr Rgba Wood{150, 102, 58};
inline constexpr Rgba WoodDark{96, 62, 38};
inline constexpr Rgba Iron{150, 156, 166};
inline constexpr Rgba IronDark{92, 96, 108};
inline constexpr Rgba Bronze{196, 142, 62};
inline constexpr Rgba Gold{238, 196, 72};
inline constexpr Rgba Silver{212, 218, 226};
inline constexpr Rgba Stone{178, 168, 150};
inline constexpr Rgba StoneDark{124, 114, 102};
inline constexpr Rgba Mortar{96, 88, 80};
inline constexpr Rgba Grass{104, 140, 66};
inline constexpr Rgba GrassDark{72, 104, 50};
inline constexpr Rgba Earth{148, 116, 76};
inline constexpr Rgba EarthDark{104, 80, 54};
inline constexpr Rgba Sand{214, 190, 136};
inline constexpr Rgba Snow{236, 240, 244};
inline constexpr Rgba Water{66, 124, 170};
inline constexpr Rgba WaterLight{124, 178, 210};
inline constexpr Rgba Sky{150, 196, 226};
inline constexpr Rgba SkyHigh{102, 156, 204};
inline constexpr Rgba Hill{122, 150, 96};
inline constexpr Rgba HillFar{150, 170, 140};
inline constexpr Rgba Canvas{226, 214, 184};  // tents, sails
inline constexpr Rgba Blood{170, 28, 30};
inline constexpr Rgba Fire{248, 156, 44};
inline constexpr Rgba FireCore{255, 232, 120};
inline constexpr Rgba Smoke{120, 112, 108};
inline constexpr Rgba Dust{198, 176, 140};
inline constexpr Rgba Elephant{140, 136, 134};
inline constexpr Rgba Horse{138, 92, 56};
inline constexpr Rgba HorseDark{86, 58, 40};
inline constexpr Rgba White{246, 242, 230};
inline constexpr Rgba Grey{150, 150, 150};
inline constexpr Rgba Hero{252, 214, 90};  // the glow of heroes and their perks

// The cloth of each people, as their tunics, shields and banners wear it.
inline constexpr std::array<Rgba, 5> PeopleCloth{{
    {186, 40, 38},   // Roman red
    {58, 122, 70},   // Italian green
    {54, 92, 168},   // Gallic blue
    {214, 150, 40},  // Iberian ochre
    {132, 58, 140},  // Carthaginian purple
}};
// The second colour of each people: shield bosses, stripes, plumes.
inline constexpr std::array<Rgba, 5> PeopleAccent{{
    {238, 196, 72},
    {228, 220, 180},
    {226, 226, 232},
    {120, 40, 34},
    {236, 212, 150},
}};
// The trim of a unit's tier, from a fresh levy to the elite: belts, helmet crests, shield rims.
inline constexpr std::array<Rgba, 10> TierTrim{{
    {122, 78, 46},    // leather
    {196, 142, 62},   // bronze
    {150, 156, 166},  // iron
    {212, 218, 226},  // silver
    {238, 196, 72},   // gold
    {80, 170, 190},   // turquoise
    {200, 70, 150},   // crimson
    {110, 90, 200},   // violet
    {250, 250, 250},  // white
    {40, 40, 50},     // black
}};
}  // namespace pal

inline Rgba PeopleCloth(Faction f) {
    int i = static_cast<int>(f);
    return pal::PeopleCloth[static_cast<size_t>(i >= 0 && i < 5 ? i : 0)];
}
inline Rgba PeopleAccent(Faction f) {
    int i = static_cast<int>(f);
    return pal::PeopleAccent[static_cast<size_t>(i >= 0 && i < 5 ? i : 0)];
}
// What each people builds its walls and towers of.
inline Rgba PeopleStone(Faction f) {
    switch (f) {
        case Faction::Italian: return {196, 170, 130};  // tuff
        case Faction::Gallic: return pal::Wood;         // timber over a stone footing
        case Faction::Iberian: return pal::StoneDark;
        case Faction::Carthaginian: return {230, 222, 200};  // plastered
        case Faction::Roman: break;
    }
    return pal::Stone;
}
inline Rgba TierTrim(int tier) {
    return pal::TierTrim[static_cast<size_t>(tier < 0 ? 0 : (tier > 9 ? 9 : tier))];
}

}  // namespace game::art
