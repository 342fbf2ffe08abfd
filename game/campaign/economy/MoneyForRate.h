#pragma once
// The rate offer: pays the rate coin income of the current wave when the player opens the app's store
// page to rate the game. A reward left unpaid is paid at the next start of the main scene.
#include <string>

#include "engine/core/Component.h"

namespace game {

class MoneyForRate : public engine::Behaviour {
  public:
    // 1 once the player has rated the game.
    static inline const std::string GAME_RATED{"ratedGame"};
    // 1 while a rate reward is still to be paid.
    static inline const std::string REWARD_PENDING{"rewardPending"};

    // Pays a pending rate reward: when both keys are 1. The main scene's start calls it.
    static void TryRestoreRateMoney();
    // Pays the rate income of the current wave and clears the pending flag.
    static void GivePlayerMoney();

    // The window (built with the offer's window): shows the amount and slides in; slides in and out.
    void SetData();
    void Show();
    void Hide();
};

}  // namespace game
