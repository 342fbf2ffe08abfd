#pragma once

#include <cstdint>

namespace game {
// What the main scene is doing: between waves, in a wave, preparing or running an invasion, preparing
// or running a colony defence.
enum class WorldScreen : std::int32_t {
    Upgrade = 0,
    UpgradeStarted = 1,
    Attack = 2,
    AttackStarted = 3,
    Defend = 4,
    DefendStarted = 5,
};
}  // namespace game
