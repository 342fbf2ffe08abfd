/*
 * Ties a counted challenge to the wall-upgrade signal, so each dispatch reaches CountOne through
 * the bound handler.
 */
#include "game/challenge/conditions/UpgradeWallChallengeCondition.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

UpgradeWallChallengeCondition::UpgradeWallChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onUpgradeWall, kDefaultValueNeeded) {
    SetHandler(ZandoltSignal::SignalCallback::BindPlain(this, &UpgradeWallChallengeCondition::OnUpgradeWall));
}

bool UpgradeWallChallengeCondition::CheckCanBeSet() const {
    // Both limits count as inside: with the defaults, levels 10 and 70 pass.
    return PlayerPrefsController::WallLvl >= minLvlReq && PlayerPrefsController::WallLvl <= maxLvlReq;
}

}  // namespace game
