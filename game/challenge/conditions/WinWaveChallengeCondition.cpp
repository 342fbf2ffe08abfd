/*
 * Ties a counted challenge to the won-wave signal: the constructor binds the handler that counts,
 * and no game state restricts the roll.
 */
#include "game/challenge/conditions/WinWaveChallengeCondition.h"

#include "game/framework/ZandoltEventHandler.h"

namespace game {

WinWaveChallengeCondition::WinWaveChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onWaveWon, kDefaultValueNeeded) {
    SetHandler(ZandoltSignal::SignalCallback::BindPlain(this, &WinWaveChallengeCondition::OnWaveWon));
}

bool WinWaveChallengeCondition::CheckCanBeSet() const {
    return true;
}

}  // namespace game
