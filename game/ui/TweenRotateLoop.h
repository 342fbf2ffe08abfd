#pragma once
// A spinner: its image turns a full circle every rotationTime seconds, forever.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class TweenRotateLoop : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;  // its own object's when unset
    float rotationTime = 1.5f;

    void Start() override;
};

}  // namespace game
