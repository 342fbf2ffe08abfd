#pragma once
// The mini-game's tutorial controller. For now it only starts the wave: it activates the spawner's
// object when the scene starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ChallengeTutorialController : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> challengeSpawner;  // editor

    void Start() override;
};

}  // namespace game
