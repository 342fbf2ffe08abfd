#pragma once

#include <cstdint>

namespace game {
// Which end of the battlefield a squad belongs to: defenders hold the field in front of the gate,
// attackers march on it.
enum class CohortStance : std::int32_t {
    Defender = 0,
    Attacker = 1,
};
}  // namespace game
