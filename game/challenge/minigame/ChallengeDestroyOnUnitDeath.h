#pragma once
// Removes its object at the first unit that expires after it started.
#include "engine/core/Component.h"

namespace game {

class ChallengeGameManager;

class ChallengeDestroyOnUnitDeath : public engine::Behaviour {
  public:
    engine::Ref<ChallengeGameManager> challengeGameManager;

    void Start() override;
    void OnDestroy() override;
    void OnUnitExpired();
};

}  // namespace game
