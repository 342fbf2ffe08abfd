#pragma once

#include <cstdint>

namespace game {
// The ammunition of a ballista-tower slot, a bolt or a defending city's towers.
// The values are stored in the saved state: never renumber them.
enum class TowerAmmoType : std::int32_t {
    Big = 0,
    Small = 1,
};
}  // namespace game
