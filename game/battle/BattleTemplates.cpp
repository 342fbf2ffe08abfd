#include "game/battle/BattleTemplates.h"

#include "game/battle/BattleEffects.h"
#include "game/battle/CampScenery.h"
#include "game/battle/CatapultController.h"
#include "game/battle/GateController.h"
#include "game/battle/TowerController.h"
#include "game/battle/WallArcher.h"
#include "game/battle/WallGeneral.h"
#include "game/battle/WaveIcons.h"

namespace game {

void RegisterBattleLookTemplates() {
    // Missiles first: the archers and the showers load theirs when they are built.
    BattleEffects::RegisterTemplates();
    CampScenery::RegisterTemplates();
    CatapultController::RegisterTemplates();
    GateController::RegisterTemplates();
    TowerController::RegisterTemplates();
    WallArcher::RegisterTemplates();
    WallGeneral::RegisterTemplates();
    WaveIcons::RegisterTemplates();
}

}  // namespace game
