/*
 * Counts onEnemyKill signals towards an amount worked out from the soldiers of the wave the tavern
 * keeps for the quest.
 */
#include "game/challenge/conditions/EnemyKillsChallengeCondition.h"

#include "game/campaign/tavern/TavernController.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

EnemyKillsChallengeCondition::EnemyKillsChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onEnemyKill, 1) {
    SetHandler(ZandoltSignal::SignalCallback::BindPlain(this, &EnemyKillsChallengeCondition::OnEnemyKill));
}

void EnemyKillsChallengeCondition::ComputeValueNeeded() {
    if (!tavernController) tavernController = ZandoltInjector::the().InjectInstance<TavernController>();
    const int soldiers =
        ConfigPrefsController::GetUnitsBarbarianAmount(TavernController::currentChallengeWave(), 0);
    // With the default multiplier of 5 and 12 soldiers the amount is 60. A result below 1 is
    // raised to 1 by Init, right after this returns.
    valueNeeded = TruncateToInt(multiplier * static_cast<float>(soldiers));
}

}  // namespace game
