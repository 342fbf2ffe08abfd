#pragma once
// The invasion army window. Built with the army window.
#include "engine/core/Component.h"

namespace game {

class UIWindowAttack : public engine::Behaviour {
  public:
    // Charges the army, hands it to the army holder, saves the formation and opens the loading screen.
    void ButtonStartAttack();
    // Restores the last formation.
    void LoadFormation();
};

}  // namespace game
