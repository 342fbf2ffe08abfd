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

// A battle runs: a home wave, an invasion or a colony defence.
constexpr bool IsBattleRunning(WorldScreen screen) {
    return screen == WorldScreen::UpgradeStarted || screen == WorldScreen::AttackStarted ||
           screen == WorldScreen::DefendStarted;
}
// The camp, between or during home waves.
constexpr bool IsHomeScreen(WorldScreen screen) {
    return screen == WorldScreen::Upgrade || screen == WorldScreen::UpgradeStarted;
}
constexpr bool IsDefendScreen(WorldScreen screen) {
    return screen == WorldScreen::Defend || screen == WorldScreen::DefendStarted;
}
constexpr bool IsAttackScreen(WorldScreen screen) {
    return screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
}
}  // namespace game
