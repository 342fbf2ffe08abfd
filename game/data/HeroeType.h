#pragma once

#include <cstdint>

namespace game {
// The heroes; None marks an empty camp hero slot. Hero levels are indexed by value - 1.
// The values are stored in the saved state: never renumber them.
enum class HeroeType : std::int32_t {
    None = 0,
    RomanCommander = 1,
    Gladiator = 2,
    Arcani = 3,
    BarbarianCommander = 4,
    Gladiatrix = 5,
    Vesta = 6,
    Ripper = 7,
};
}  // namespace game
