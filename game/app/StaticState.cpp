#include "game/app/StaticState.h"

#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UISelectLanguage.h"

namespace game {

void ResetAllStatics() {
    // Keep the list sorted.
    AchievementsController::ResetStatics();
    BalancePrefsController::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
    EnemyPrefsController::ResetStatics();
    PlayerPrefsController::ResetStatics();
    UISelectLanguage::ResetStatics();
    ZandoltInjector::ResetStatics();
}

}  // namespace game
