#include "game/app/StaticState.h"

#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ResetAllStatics() {
    // Keep the list sorted.
    BalancePrefsController::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
    EnemyPrefsController::ResetStatics();
    ZandoltInjector::ResetStatics();
}

}  // namespace game
