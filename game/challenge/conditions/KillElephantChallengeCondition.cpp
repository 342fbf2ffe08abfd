/*
 * Counts onElephantKill signals, and offers the quest only close to a multiple of the elephant
 * wave interval.
 */
#include "game/challenge/conditions/KillElephantChallengeCondition.h"

#include "game/campaign/tavern/TavernController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

KillElephantChallengeCondition::KillElephantChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onElephantKill, kDefaultValueNeeded) {
    SetHandler(
        ZandoltSignal::SignalCallback::BindPlain(this, &KillElephantChallengeCondition::OnElephantKill));
}

bool KillElephantChallengeCondition::CheckCanBeSet() const {
    const int perWave = ConfigPrefsController::waveElephantPerWave;
    // With an interval of 10, wave 27 leaves 10 - 7 = 3 and passes the default limit; wave 26
    // leaves 4 and wave 30 a full 10, so both fail.
    return TavernController::dailiesCompleted() >= dailiesRequirement &&
           perWave - PlayerPrefsController::playerWave() % perWave <= minWaveReq;
}

}  // namespace game
