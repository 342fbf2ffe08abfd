#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace game {
// Evaluates the achievements from the saved player state and hands every one whose condition holds
// to the games service, each time it is asked; nothing is remembered here.
class AchievementsController : public engine::Behaviour {
  public:
    // Where unlocked achievements go: the engine object's UnlockAchievement, which the game's set-up
    // wires. Unset, an unlock has no effect, as in this edition.
    static inline std::function<void(int achievement)> unlockAchievement;

    // The wave and troop-technology achievements.
    void CheckAchievementsWave();

    static void ResetStatics();

  private:
    static void UnlockAchievement(int achievement);
};
}  // namespace game
