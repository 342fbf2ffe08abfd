#include "game/app/StaticState.h"

#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ResetAllStatics() {
    // Keep sorted by class.
    AchievementsController::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
    PlayerPrefsController::ResetStatics();
    ZandoltInjector::ResetStatics();
}

}  // namespace game
