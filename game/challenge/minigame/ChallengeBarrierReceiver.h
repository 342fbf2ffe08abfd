#pragma once
// An enemy's contact with the barrier in front of the archer: it costs a life (all of them for
// `removeAllLives`) and expires the unit, once per enemy.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ChallengeGameManager;

class ChallengeBarrierReceiver : public engine::Behaviour {
  public:
    static constexpr const char* BARRIER_TAG = "ChallengeBarrier";
    engine::Ref<ChallengeGameManager> challengeGameManager;
    bool removeAllLives = false;  // editor

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
