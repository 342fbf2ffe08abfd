#pragma once

namespace game {

// Registers the battle's scenery, missiles, effects, wall archers, the general and the wave icons
// by their paths.
void RegisterBattleLookTemplates();

}  // namespace game
