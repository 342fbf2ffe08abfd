#pragma once
// An empty persistent object: whatever shares its scene object survives scene changes.
#include "engine/core/Component.h"

namespace game {

class GlobalController : public engine::Behaviour {
  public:
    void Awake() override;
};

}  // namespace game
