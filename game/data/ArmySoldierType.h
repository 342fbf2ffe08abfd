#pragma once

#include <cstdint>

namespace game {
// The Roman soldier line chosen for an army slot.
// The values are stored in the saved state: never renumber them.
enum class ArmySoldierType : std::int32_t {
    Melee = 0,
    Spear = 1,
    Ranged = 2,
    Mounted = 3,
};
}  // namespace game
