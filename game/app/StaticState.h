#pragma once

namespace game {
// Puts every group of the game's static state back to its state at program start (tests call it
// before each case; the engine's reset hooks cover the template singletons).
void ResetAllStatics();
}  // namespace game
