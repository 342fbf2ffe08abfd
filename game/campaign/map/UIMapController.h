#pragma once
// The campaign map's display. Built with the map.
#include <string>

#include "engine/core/Component.h"

namespace game {

class UIMapController : public engine::Behaviour {
  public:
    // 1 once the defend-mode introduction has been shown.
    static inline const std::string tutorialDefendModeKey{"tutorialDefendMode"};

    // Back to the camp: world screen Upgrade, music track 0, auto-save, "MainScene".
    void ButtonMainMenu();
    // Writes the gems, with the gain animation when asked.
    void UpdateUIGems(bool withAnimation);
    // Writes the coins, rounded down.
    void UpdateTopStats();
};

}  // namespace game
