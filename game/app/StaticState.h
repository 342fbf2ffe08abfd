#pragma once

namespace game {
// Puts every group of the game's static state back to its start value (tests call it in SetUp).
void ResetAllStatics();
}  // namespace game
