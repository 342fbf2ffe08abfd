#pragma once
// The colony defence window. Built with the colony windows.
#include "engine/core/Component.h"

namespace game {

class UIDefendColonyMenu : public engine::Behaviour {
  public:
    // Starts the defence: world screen Defend, music track 5, the invasion loading screen.
    void ButtonDefend();
};

}  // namespace game
