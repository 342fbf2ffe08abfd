/*
 * Gives each interface sound a fixed number; wave and invasion results have separate values
 * although they share their sound pools.
 */
#pragma once

#include <cstdint>

namespace game {
// The interface sounds SfxUIController plays.
enum class SfxUI : std::int32_t {
    ClickDefault = 0,
    ClickBuy = 1,
    ClickClose = 2,
    WinWave = 3,
    LoseWave = 4,
    WinInvasion = 5,
    LoseInvasion = 6,
    StartInvasion = 7,
    LevelUp = 8,
    CharacterUnlock = 9,
    WindowOpen = 10,
    CrystalsWon = 11,
};
}  // namespace game
