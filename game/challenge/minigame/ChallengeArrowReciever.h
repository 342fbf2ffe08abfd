#pragma once
// A hit zone of a mini-game enemy (head, legs, body, shield or a siege engine's critical point) on a
// collider tagged "ArrowReceiver": routes an arrow's damage to its enemy with its own multiplier.
#include "engine/core/Component.h"
#include "game/challenge/minigame/ChallengeEnemyData.h"

namespace game {

class ChallengeEnemyBehaviour;

class ChallengeArrowReciever : public engine::Behaviour {
  public:
    static constexpr const char* ARROW_RECEIVER_TAG = "ArrowReceiver";
    engine::Ref<ChallengeEnemyBehaviour> challengeEnemyBehaviour;  // editor
    float hitDamageMultiplier = 1.0f;  // editor; set at creation for critical points
    ChallengeEnemyPart bodyPart = ChallengeEnemyPart::Other;
    bool arrowCanStuck = true;  // arrows stick here; otherwise they vanish on hitting it

    void ArrowHit(float damage);
};

}  // namespace game
