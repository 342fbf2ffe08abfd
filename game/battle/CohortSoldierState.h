#pragma once

#include <cstdint>

namespace game {
// What a soldier is doing. Dead and Flee are final.
enum class CohortSoldierState : std::int32_t {
    Idle = 0,
    Advancing = 1,
    Fighting = 2,
    AttackingGate = 3,
    Shooting = 4,
    ShootingGate = 5,
    Dead = 6,
    Retreating = 7,
    Predating = 8,
    Flee = 9,
};

// Whether a soldier still takes part in the fight: the dead and the fled are out of it for good.
constexpr bool IsLiving(CohortSoldierState s) {
    return s != CohortSoldierState::Dead && s != CohortSoldierState::Flee;
}

// Lasting effects on a soldier, as flags.
enum class CohortSoldierStatusEffect : std::int32_t {
    None = 0,
    Bleed = 1,
};
}  // namespace game
