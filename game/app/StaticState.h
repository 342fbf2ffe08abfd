#pragma once

namespace game {
// Puts every group of the game's static state back to its state at the start of the process; the
// tests call it before each game test.
void ResetAllStatics();
}  // namespace game
