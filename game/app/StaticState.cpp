#include "game/app/StaticState.h"

#include "game/app/ServiceLinks.h"
#include "game/app/ServiceWiring.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UISelectLanguage.h"

namespace game {

void ResetAllStatics() {
    // Keep the list sorted.
    AchievementsController::ResetStatics();
    BalancePrefsController::ResetStatics();
    BankController::ResetStatics();
    CardsController::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
    EnemyPrefsController::ResetStatics();
    MapController::ResetStatics();
    PlayerPrefsController::ResetStatics();
    ServiceLinks::ResetStatics();
    TavernController::ResetStatics();
    Touch_Map::ResetStatics();
    UISelectLanguage::ResetStatics();
    VictoriesUI::ResetStatics();
    ZandoltEventHandler::ResetStatics();
    ZandoltInjector::ResetStatics();
    WireServices();
}

}  // namespace game
