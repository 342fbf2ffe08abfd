#pragma once

#include <cstdint>

namespace game {
// The terrain of a city; it chooses the scenery of a battle there.
// The values are stored in the saved state: never renumber them.
enum class CityTerrain : std::int32_t {
    Beach = 0,
    GreenRiver = 1,
    PlainsGreen = 2,
    MountainSnow = 3,
    Mountain = 4,
    Rocky = 5,
    Cascade = 6,
};
}  // namespace game
