#pragma once
// The camp's bank icon: ready, reward or offline state and the fill of the held reward. Built with the
// bank's window.
#include <string>

#include "engine/core/Component.h"

namespace game {

class UIBankIcon : public engine::Behaviour {
  public:
    // 1 once the bank's introduction glow has been seen.
    static inline const std::string tutorialBankKey{"tutorialBank"};

    void UpdateIconStatus();
    void CheckTutorialGlow();
    // Empties the fill over 0.5 s of real time.
    void AnimationPayReward();
};

}  // namespace game
