#pragma once

namespace game {
// The game's own name, as the window title and the data folder show it.
inline constexpr const char* kGameName = "Castra";
inline constexpr const char* kDataFolder = "castra";
// Frames a second the game draws: the battle's rate, also on the start-up screens, so that a still
// screen costs little.
inline constexpr int kTargetFrameRate = 30;
}  // namespace game
