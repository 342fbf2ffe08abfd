#pragma once
// The sound of an animated scenery piece, started with it when the player's sound switch is on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class ScenarioAnimationSfx : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> audioSource;

    void Awake() override;
};

}  // namespace game
