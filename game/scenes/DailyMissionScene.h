#pragma once

namespace game {

// Registers the scene "DailyMissionScene".
void RegisterDailyMissionScene();

}  // namespace game
