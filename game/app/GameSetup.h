#pragma once

namespace game {
// Registers the game's scenes, templates and data assets with the engine, and its build list.
void RegisterGame();
}  // namespace game
