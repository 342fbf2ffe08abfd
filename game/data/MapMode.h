#pragma once

#include <cstdint>

namespace game {
// The campaign map's mode.
// The values are stored in the saved state: never renumber them.
enum class MapMode : std::int32_t {
    Invasion = 0,
    DefendColony = 1,
};
}  // namespace game
