#pragma once
// Accepts the privacy terms and runs start-up again from the components' initialisation, once it is
// created (after the engine host's start). Once start-up has ended only the acceptance and its events
// remain: the game is not loaded a second time.
#include "engine/core/Component.h"

namespace game {

class Init : public engine::Behaviour {
  public:
    void Awake() override;
};

}  // namespace game
