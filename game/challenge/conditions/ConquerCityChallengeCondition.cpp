/*
 * Counts onConquerCity signals through the counting base class, and offers the quest only within a
 * range of cities held.
 */
#include "game/challenge/conditions/ConquerCityChallengeCondition.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"

namespace game {

ConquerCityChallengeCondition::ConquerCityChallengeCondition()
    : CountedChallengeCondition(ZandoltEventHandler::onConquerCity, kDefaultValueNeeded) {
    SetHandler(ZandoltSignal::SignalCallback::BindPlain(this, &ConquerCityChallengeCondition::OnConquerCity));
}

bool ConquerCityChallengeCondition::CheckCanBeSet() const {
    const int held = PlayerPrefsController::GetCitiesConqueredCount();
    // Both limits are inclusive: with the defaults, 5 and 35 cities pass, 4 and 36 do not.
    return held >= minCitiesConqueredReq && held <= maxCitiesConqueredReq;
}

}  // namespace game
