/*
 * Turns a named message into a call on the referenced soldier. A known name counts as handled even
 * when that reference is empty; an unknown one returns false, and the argument is ignored.
 */
#include "game/battle/CohortSoldierAnimationActions.h"

#include "game/battle/CohortSoldier.h"

namespace game {

void CohortSoldierAnimationActions::SpawnJavaline() {
    if (cohortSoldierScript) cohortSoldierScript->ShootJavaline();
}

void CohortSoldierAnimationActions::HitEnemyMeelee() {
    if (cohortSoldierScript) cohortSoldierScript->HitEnemyMeelee();
}

bool CohortSoldierAnimationActions::OnMessage(const std::string& method, const std::string&) {
    if (method == kSpawnJavaline) {
        SpawnJavaline();
        return true;
    }
    if (method == kHitEnemyMeelee) {
        HitEnemyMeelee();
        return true;
    }
    return false;
}

}  // namespace game
