#include "game/app/ServiceWiring.h"

#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltTimeManager.h"

namespace game {

void WireServices() {
    auto& s = PlayerPrefsController::services;
    s.saveKeyedTimers = [] { ZandoltTimeManager::TrySaveKeyedTimers(); };
    s.initializeBalanceTables = [] { BalancePrefsController::Initialize(); };
    ZandoltTimeManager::checkpointSave = [] { PlayerPrefsController::CheckpointSave(); };
}

}  // namespace game
