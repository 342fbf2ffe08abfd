#pragma once
// The damage offer after a lost wave, paid by a rewarded video. Nothing in this edition opens it; its
// window behaviour is built with the window.
#include "engine/core/Component.h"

namespace game {

class DamageForVideo : public engine::Behaviour {
  public:
    // The offered bonus in percent, fixed when the window opens.
    float damageBonus = 0.0f;
    bool waitingVideoReward = false;

    void ButtonPressPlayVideo();
    void ButtonPressClose();
    // Shows the bonus and switches the battle's damage boost on.
    void RewardPlayer();
};

}  // namespace game
