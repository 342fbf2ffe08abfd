#pragma once
// The battle strip of the active cards. Built with the strip.
#include "engine/core/Component.h"

namespace game {

class PanelCardUI : public engine::Behaviour {
  public:
    // Nothing until tutorial step 27 is done; then slides in the mini cards of the active cards.
    void ShowMiniCards(float duration, int ease);
    // Nothing until tutorial step 27 is done; then hides the strip, applies the active cards' effects
    // and uses them up.
    void HideMiniCards();
};

}  // namespace game
