#pragma once
// Gives a figure one of several animation sets, so that a crowd does not move in step.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game {

class SetRandomAnimationController : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;  // its own object's when unset
    std::vector<std::shared_ptr<const engine::AnimatorController>> controllers;

    void Awake() override;
};

}  // namespace game
