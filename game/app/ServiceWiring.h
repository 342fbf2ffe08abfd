#pragma once

namespace game {
// Connects the subsystems that were written against each other's seams: the player state's reports,
// the time manager's checkpoint, the balance tables. Part of the process's start state, so the static
// reset installs it again.
void WireServices();
}  // namespace game
