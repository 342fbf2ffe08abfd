#pragma once

namespace game {

// Registers the scene "MapScene".
void RegisterMapScene();

}  // namespace game
