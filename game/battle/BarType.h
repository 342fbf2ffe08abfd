#pragma once

#include <cstdint>

namespace game {
// What the wave bar shows: a horde, an army with its three mini-waves, an elephant wave, or the rows
// of an invasion or a colony defence.
enum class BarType : std::int32_t {
    Horde = 0,
    Army = 1,
    Elephants = 2,
    Invasion = 3,
};
}  // namespace game
