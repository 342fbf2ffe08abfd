#pragma once

#include <cstdint>

namespace game {
// The hero chosen for an army slot.
// The values are stored in the saved state: never renumber them.
enum class ArmyHeroType : std::int32_t {
    RomanCommander = 0,
    Gladiator = 1,
    Arcani = 2,
    BarbarianCommander = 3,
};
}  // namespace game
