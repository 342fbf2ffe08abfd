#pragma once

#include <cstdint>

namespace game {
// The sub-kind of a squad, which drives the counter bonuses.
enum class CohortSubType : std::int32_t {
    None = 0,
    Spear = 1,
    Mounted = 2,
    Javaline = 3,
};
}  // namespace game
