/*
 * Subscribes to the manager's expiry signal at its start and, on the first dispatch, unsubscribes
 * and destroys its own object; without a manager it does nothing.
 */
#include "game/challenge/minigame/ChallengeDestroyOnUnitDeath.h"

#include "engine/core/Engine.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ChallengeDestroyOnUnitDeath::Start() {
    challengeGameManager = ZandoltInjector::the().InjectInstance<ChallengeGameManager>();
    if (challengeGameManager)
        challengeGameManager->onUnitExpired.AddCallback(
            ZandoltSignal::SignalCallback::Bind(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired));
}

// Unsubscribes before the destruction, so a further unit expiring meanwhile cannot run this again.
// The removal binds the same object and method anew, since no callback handle is kept.
void ChallengeDestroyOnUnitDeath::OnUnitExpired() {
    if (challengeGameManager)
        challengeGameManager->onUnitExpired.RemoveCallback(
            ZandoltSignal::SignalCallback::Bind(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired));
    engine::Destroy(&gameObject());
}

void ChallengeDestroyOnUnitDeath::OnDestroy() {
    // The signal must not call into a destroyed component.
    if (challengeGameManager)
        challengeGameManager->onUnitExpired.RemoveCallback(
            ZandoltSignal::SignalCallback::Bind(this, &ChallengeDestroyOnUnitDeath::OnUnitExpired));
}

}  // namespace game
