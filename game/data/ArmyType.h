#pragma once

#include <cstdint>

namespace game {
// The kind of an invasion-army slot.
// The values are stored in the saved state: never renumber them.
enum class ArmyType : std::int32_t {
    None = 0,
    Heroe = 1,
    Soldier = 2,
    Mercenary = 3,
};
}  // namespace game
