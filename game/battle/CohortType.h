#pragma once

#include <cstdint>

namespace game {
// How a squad fights: Ranged soldiers only throw, Mixed fight in melee and throw, Siege units batter the
// gate.
enum class CohortType : std::int32_t {
    Ranged = 0,
    Mixed = 1,
    Siege = 2,
};
}  // namespace game
