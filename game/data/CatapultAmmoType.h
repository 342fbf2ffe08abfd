#pragma once

#include <cstdint>

namespace game {
// The ammunition of a catapult slot, a boulder or a defending city's catapults.
// The values are stored in the saved state: never renumber them.
enum class CatapultAmmoType : std::int32_t {
    Big = 0,
    Small = 1,
};
}  // namespace game
