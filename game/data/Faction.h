#pragma once

#include <cstdint>

namespace game {
// The peoples of the game: the Romans and the four enemy peoples (1 to 4).
// The values are stored in the saved state: never renumber them.
enum class Faction : std::int32_t {
    Roman = 0,
    Italian = 1,
    Gallic = 2,
    Iberian = 3,
    Carthaginian = 4,
};
}  // namespace game
