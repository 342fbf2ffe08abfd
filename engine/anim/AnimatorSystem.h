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
    // An animator was disabled (or is being destroyed): the list is tidied after the next pass.
    void Disabled() { tidy_ = true; }

    void OnUpdate() override;
    void OnReset() override;

  private:
    std::vector<Ref<Animator>> animators_;
    bool tidy_ = false;
};

}  // namespace engine
