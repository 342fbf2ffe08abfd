#pragma once
// The troop technology window "UI/CanvasUnitsTree". Built with the window.
#include "engine/core/Component.h"

namespace game {

class UIUnitsUpgrade : public engine::Behaviour {
  public:
    void UpdateWindowExternal();
};

}  // namespace game
