#pragma once
// A graphic whose colour swings to colorTilt and back, forever, also over a frozen game: a glow
// that asks to be tapped.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class ColorTiltSimpleAnimation : public engine::Behaviour {
  public:
    float timeTilt = 1.0f;  // seconds one way
    engine::Color colorTilt{1, 1, 1, 0};
    engine::Ref<engine::RectTransform> rectTransform;

    void Start() override;
};

}  // namespace game
