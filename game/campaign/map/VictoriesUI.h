#pragma once
// The victories strip "Canvas/CanvasVictories".
#include "engine/core/Component.h"

namespace game {

class VictoriesUI : public engine::Behaviour {
  public:
    // Set while a full strip waits for its reward; the camp's and the map's buttons then ignore presses.
    static inline bool IsRequiredIdleScreen = false;

    // Built with the strip.
    void Initialize(bool addVictory);
    void Show();
    void Hide();

    static void ResetStatics() { IsRequiredIdleScreen = false; }
};

}  // namespace game
