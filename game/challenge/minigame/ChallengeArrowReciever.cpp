#include "game/challenge/minigame/ChallengeArrowReciever.h"

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderer.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"

namespace game {

void ChallengeArrowReciever::ArrowHit(float damage) {
    if (!challengeEnemyBehaviour) return;
    ChallengeEnemyBehaviour& enemy = *challengeEnemyBehaviour;
    switch (bodyPart) {
        case ChallengeEnemyPart::Shield: enemy.ShieldHit(hitDamageMultiplier * damage); break;
        case ChallengeEnemyPart::CriticalHitpoint: {
            // A critical point deals its share of the engine's health whatever the arrow's power.
            const float share = enemy.enemyData ? enemy.enemyData->maxHealth * enemy.dificulty * hitDamageMultiplier : 0;
            enemy.Hit(share, bodyPart);
            // The point disappears and cannot be hit again.
            if (auto* r = GetComponent<engine::Renderer>()) engine::Destroy(r);
            if (auto* c = GetComponent<engine::CapsuleCollider>()) engine::Destroy(c);
            break;
        }
        default: enemy.Hit(hitDamageMultiplier * damage, bodyPart); break;
    }
}

}  // namespace game
