/*
 * Counts onColonyUpgrade signals, five by default, and offers the quest only below a limit of
 * cities held.
 */
#include "game/challenge/conditions/UpgradeColonyChallengeCondition.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

UpgradeColonyChallengeCondition::UpgradeColonyChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onColonyUpgrade, kDefaultValueNeeded) {
    SetHandler(
        ZandoltSignal::SignalCallback::BindPlain(this, &UpgradeColonyChallengeCondition::OnColonyUpgrade));
}

bool UpgradeColonyChallengeCondition::CheckCanBeSet() const {
    // The limit itself is excluded: with the default, 79 cities pass and 80 do not.
    return PlayerPrefsController::GetCitiesConqueredCount() < maxCitiesPossible;
}

}  // namespace game
