#pragma once

#include "engine/core/Component.h"
#include "game/battle/WorldScreen.h"

namespace game {
// The game's time scale: normal and fast speed, freezing under windows and unfreezing after them.
// Registered in ZandoltInjector at creation; the next scene's controller replaces the entry.
class TimeController : public engine::Behaviour {
  public:
    // The scale saved by the first freeze (0 before any freeze). A freeze while frozen keeps it.
    float freezedTimescale = 0.0f;

    void Awake() override;

    // Saves the current scale and stops the game's clock, unless it is already stopped.
    void FreezeGame();
    // Restores the scale saved by the freeze. Before any freeze there is nothing to restore and the
    // scale stays as it is.
    void UnfreezeGame();
    // Fast speed while the player's fast-forward switch is on and a battle runs on the given screen;
    // normal speed otherwise. While frozen, the speed is kept for the unfreeze.
    void SetGameSpeed(WorldScreen worldScreen);
    void SetNormalSpeed();
    void SetFastSpeed();

    bool gameFrezed() const;
    bool gameRunning() const;
    bool gameFastSpeed() const;
    float currentTimescale() const;
};
}  // namespace game
