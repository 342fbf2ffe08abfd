#pragma once

namespace game {
// Registers the game's scenes, templates and data assets with the engine, its build list and the
// desktop stand-in of the publisher's SDK.
void RegisterGame();
}  // namespace game
