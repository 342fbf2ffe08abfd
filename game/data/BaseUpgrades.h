#pragma once

#include <cstdint>

namespace game {
// The general's eight base technologies, in the order of their saved fields.
// The values are stored in the saved state: never renumber them.
enum class BaseUpgrades : std::int32_t {
    TowerDamage = 0,
    CatapultDamage = 1,
    ArchersRange = 2,
    ArchersDamage = 3,
    WallHp = 4,
    IncomeColony = 5,
    IncomeKill = 6,
    ExperienceKill = 7,
};
}  // namespace game
