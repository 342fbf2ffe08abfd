#pragma once

#include <cstdint>

namespace game {
// The mercenaries, in the order of their ownership flags and store entries.
// The values are stored in the saved state: never renumber them.
enum class ArmyMercenaryType : std::int32_t {
    ItalianRanged = 0,
    ItalianCavalry = 1,
    GaulSpear = 2,
    GaulMelee = 3,
    IberianRanged = 4,
    IberianCavalry = 5,
    CarthageSpear = 6,
    CarthageMelee = 7,
    CarthageElephant = 8,
};
}  // namespace game
