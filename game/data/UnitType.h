#pragma once

#include <cstdint>

namespace game {
// The fighting kind of a unit: a hero's cohort kind, a city's defenders, the kinds in the wave bar.
// The values are stored in the saved state: never renumber them.
enum class UnitType : std::int32_t {
    Archer = 0,
    Spear = 1,
    Sword = 2,
    Mounted = 3,
    Siege = 4,
};
}  // namespace game
