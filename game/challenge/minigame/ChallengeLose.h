#pragma once
// The mini-game's defeat window: retry the quest's game or go back to the camp.
#include "engine/core/Component.h"

namespace game {

class ChallengeLose : public engine::Behaviour {
  public:
    static constexpr const char* PATH = "Canvas/Message/CanvasChallengeLose";
    static void RegisterTemplates();
    void LoadMain();
    void ResetChallenge();
};

}  // namespace game
