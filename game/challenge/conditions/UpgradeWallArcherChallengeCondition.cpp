/*
 * Counts onUpgradeWallArcher signals, and offers the quest only within a range of WallLvl.
 */
#include "game/challenge/conditions/UpgradeWallArcherChallengeCondition.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

UpgradeWallArcherChallengeCondition::UpgradeWallArcherChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onUpgradeWallArcher, kDefaultValueNeeded) {
    SetHandler(ZandoltSignal::SignalCallback::BindPlain(
        this, &UpgradeWallArcherChallengeCondition::OnUpgradeWallArcher));
}

bool UpgradeWallArcherChallengeCondition::CheckCanBeSet() const {
    // Both limits are inclusive: with limits of 2 and 6, levels 2 and 6 pass, 1 and 7 do not.
    return PlayerPrefsController::WallLvl >= minLvlReq && PlayerPrefsController::WallLvl <= maxLvlReq;
}

}  // namespace game
