#pragma once
// The video offer between home waves: twice the video coin income of the current wave, or 20 gems,
// for a rewarded video. Its window behaviour is built with the offer's window.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MoneyForVideo : public engine::Behaviour {
  public:
    engine::Vector2 positionShown{0.0f, 150.0f};
    engine::Vector2 positionHidden{0.0f, -150.0f};
    // True: this window offers gems; false: coins.
    bool coinOrGem = false;
    bool waitingVideoReward = false;

    // Shows the offered amount and slides the window in over 1.5 s.
    void SetData();
    // Slide out in 0.5 s and back in over 1.5 s, on real time.
    void HideButton();
    void UnhideButton();
};

}  // namespace game
