#pragma once
// A pointing arrow that bobs back and forth, also over a frozen game.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace game {

class ArrowAnimation : public engine::Behaviour {
  public:
    engine::Vector3 movePlusVector;
    float moveTime = 0.5f;  // seconds one way
    engine::Ease moveEase = engine::Ease::InOutSine;

    void Start() override;
};

}  // namespace game
