#pragma once
// A gentle pulse: grows to 1.1 and back, forever.
#include "engine/core/Component.h"

namespace game {

class SizeSimpleAnimation : public engine::Behaviour {
  public:
    void Awake() override;
};

}  // namespace game
