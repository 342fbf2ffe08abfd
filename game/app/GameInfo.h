#pragma once

namespace game {
// The game's own name, as the window title and the data folder show it.
inline constexpr const char* kGameName = "Castra";
inline constexpr const char* kDataFolder = "castra";
}  // namespace game
