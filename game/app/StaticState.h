#pragma once

namespace game {
// Returns every group of the game's static state to its value at process start (tests call it in SetUp).
void ResetAllStatics();
}  // namespace game
