#pragma once

#include <cstdint>

namespace game {
// What an unlock animation presents.
// The values are stored in the saved state: never renumber them.
enum class CardUnlock : std::int32_t {
    Hero = 0,
    Mercenary = 1,
};
}  // namespace game
