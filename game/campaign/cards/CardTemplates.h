#pragma once

namespace game {
// The card, chest and store windows' resources.
void RegisterCardTemplates();
}  // namespace game
