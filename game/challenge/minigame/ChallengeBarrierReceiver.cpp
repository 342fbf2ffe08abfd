#include "game/challenge/minigame/ChallengeBarrierReceiver.h"

#include "engine/physics/Collider.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ChallengeBarrierReceiver::Start() {
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
}

void ChallengeBarrierReceiver::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag(BARRIER_TAG) || !challengeGameManager) return;
    auto* enemy = GetComponent<ChallengeEnemyBehaviour>();
    // A unit counts once: a second contact, or a contact after its death, would expire it twice and
    // end the wave early.
    if (enemy && !enemy->Expire()) return;
    ChallengeGameManager& manager = *challengeGameManager;
    manager.playerLives(removeAllLives ? 0 : manager.playerLives() - 1);
    manager.unitsExpired(manager.unitsExpired() + 1);
    if (enemy) enemy->PassBarrier();
}

}  // namespace game
