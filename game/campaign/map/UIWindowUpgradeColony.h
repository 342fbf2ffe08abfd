#pragma once
// The colony upgrade window. Built with the colony windows.
#include "engine/core/Component.h"

namespace game {

class UIWindowUpgradeColony : public engine::Behaviour {
  public:
    // At colony level 3 or below: dispatches the colony-upgrade event, charges the coins and raises
    // the colony's level.
    void ButtonUpgradeCity();
};

}  // namespace game
