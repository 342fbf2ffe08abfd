#pragma once

#include <cstdint>

namespace game {
// The effect of a card; None marks an empty card slot.
// The values are stored in the saved state: never renumber them.
enum class CardEffect : std::int32_t {
    None = 0,
    HeroesDamage = 1,
    MeleeDamage = 2,
    JavalineDamage = 3,
    SpearDamage = 4,
    CavalryDamage = 5,
    ArcherDamage = 6,
    TowerDamage = 7,
    CatapultDamage = 8,
    SkillCooldown = 9,
    ExtraWallLife = 10,
};
}  // namespace game
