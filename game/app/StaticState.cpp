#include "game/app/StaticState.h"

#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"

namespace game {

void ResetAllStatics() {
    // Keep the list sorted.
    BalancePrefsController::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
}

}  // namespace game
