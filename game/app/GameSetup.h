#pragma once

namespace game {
// Registers the game's scenes, templates and data assets with the engine, its build list, the
// desktop stand-in of the publisher's SDK, and the drawing of the interface over the world.
void RegisterGame();
}  // namespace game
