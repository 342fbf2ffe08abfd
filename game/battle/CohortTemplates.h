#pragma once

namespace game {

// Registers every unit template the spawners can ask for: each people's cohorts of every line and level,
// the siege engines and war elephants, and the heroes of the hero list (register the hero data first).
void RegisterCohortTemplates();

}  // namespace game
