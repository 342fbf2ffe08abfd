#pragma once
// The pulsing logo of the examples: grows to 1.15 over 0.95 s and back, without end.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ExampleAnimationLogo : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> myTransform;

    void Awake() override;
    void Start() override;
};

}  // namespace game
