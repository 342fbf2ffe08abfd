#pragma once

#include <cstdint>

namespace game {
// Which end of the battlefield a squad belongs to: attackers march on the gate, defenders hold the
// ground in front of it.
enum class CohortStance : std::int32_t {
    Defender = 0,
    Attacker = 1,
};
}  // namespace game
