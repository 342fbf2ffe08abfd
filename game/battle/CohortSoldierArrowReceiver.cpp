/*
 * Reports each hit as non-melee with no striker, so it cannot redirect a battering soldier.
 */
#include "game/battle/CohortSoldierArrowReceiver.h"

#include "game/battle/CohortSoldier.h"

namespace game {

void CohortSoldierArrowReceiver::Hitted(float damage) {
    if (soldierScript) soldierScript->Hitted(damage, false, nullptr);
}

}  // namespace game
