#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {
// The privacy-policy button, mirrored in invasion battles: turned half a turn about its vertical axis
// while an invasion has been started. It sits on a holder around the button: our interface draws a
// face turned away from the player mirrored and lets the pointer through it, so the holder's children
// turn with it and back, and the button keeps facing the player and reading the right way round.
class YINSIZHENGCEButton : public engine::Behaviour {
  public:
    // Puts `button` in a holder in its place and gives the holder this component.
    static YINSIZHENGCEButton& Mount(engine::Button& button);

    void OnEnable() override;
    void OnDestroy() override;
};
}  // namespace game
