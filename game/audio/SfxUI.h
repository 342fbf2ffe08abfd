#pragma once
// The interface sounds that windows and the battle ask the sound player for.
namespace game {

enum class SfxUI {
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
    CrystalsWon = 11
};

}  // namespace game
