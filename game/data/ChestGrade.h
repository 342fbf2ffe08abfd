#pragma once

#include <cstdint>

namespace game {
// The grade of a chest.
// The values are stored in the saved state: never renumber them.
enum class ChestGrade : std::int32_t {
    Bronze = 0,
    Silver = 1,
    Gold = 2,
};
}  // namespace game
