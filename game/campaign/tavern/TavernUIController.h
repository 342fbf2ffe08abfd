#pragma once
// The tavern window. For now it holds only its Play button, which starts the current quest's
// archery mini-game; the rest of the window comes with its own work.
#include "engine/core/Component.h"

namespace game {

class TavernUIController : public engine::Behaviour {
  public:
    static constexpr const char* PATH = "Canvas/CanvasTavern";

    static void RegisterTemplates();
    // Places the window in the camp (its play button at the upper right).
    static void AddToCamp();

    // Sends "miniGameStarted", loads the mini-game in the background and switches to its music.
    void PlayButton();
};

}  // namespace game
