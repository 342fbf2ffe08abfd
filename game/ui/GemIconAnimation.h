#pragma once
// The gem icon's nudge: a small tilt and back every 4 s of real time, also over a frozen game.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Tween;
}

namespace game {

class GemIconAnimation : public engine::Behaviour {
  public:
    static constexpr float kInterval = 4.0f;  // real seconds between nudges

    float timer = 0.0f;  // real time of the last nudge
    std::shared_ptr<engine::Tween> tweener;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Nudge();
};

}  // namespace game
