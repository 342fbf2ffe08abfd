#pragma once

#include <cstdint>

namespace game {
// The general's eight army technologies, in the order of their saved fields.
// The values are stored in the saved state: never renumber them.
enum class ArmyUpgrades : std::int32_t {
    MeleeDamage = 0,
    RangedDamage = 1,
    SiegeDamage = 2,
    SiegeHealth = 3,
    SpawnCooldown = 4,
    HeroHealth = 5,
    HeroDamage = 6,
    MercenaryCost = 7,
};
}  // namespace game
