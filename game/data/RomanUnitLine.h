#pragma once

#include <cstdint>

namespace game {
// The five Roman unit lines, in the order of their stat rows, saved technology arrays and
// upgrade price tables.
enum class RomanUnitLine : std::int32_t {
    Melee = 0,
    Spear = 1,
    Ranged = 2,
    Mounted = 3,
    Siege = 4,
};

// Number of tiers in a line: the length of its saved technology array.
constexpr int RomanUnitTierCount(RomanUnitLine line) {
    switch (line) {
        case RomanUnitLine::Melee:
            return 10;
        case RomanUnitLine::Spear:
            return 7;
        case RomanUnitLine::Ranged:
            return 5;
        case RomanUnitLine::Mounted:
            return 4;
        case RomanUnitLine::Siege:
            return 4;
    }
    return 0;
}
}  // namespace game
