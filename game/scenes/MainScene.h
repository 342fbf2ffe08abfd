#pragma once

namespace game {

// Registers the scene "MainScene".
void RegisterMainScene();

}  // namespace game
