#pragma once
// Steps every enabled animator once a frame, after the behaviours' Update, delayed calls and
// routines, on game time (or real time for animators that ask). Installs itself at start-up.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
  public:
    static AnimatorSystem& Get();
    // Animators register themselves when enabled; destroyed ones are dropped.
    void Register(Animator& animator);

    void OnUpdate() override;
    void OnReset() override;

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
