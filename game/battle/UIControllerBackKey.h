#pragma once

#include "engine/core/Component.h"
#include "game/ui/UIBackKeyHandler.h"

namespace game {
// On each of the display's screen canvases: the back key reaching the window stack's base screen
// pauses the battle (or is refused by the tutorial).
class UIControllerBackKey : public engine::Behaviour, public UIBackKeyHandler {
  public:
    void OnBackKey() override;
};
}  // namespace game
