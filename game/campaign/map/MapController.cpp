#include "game/campaign/map/MapController.h"

namespace game {

void MapController::ResetStatics() {
    mapMode = MapMode::Invasion;
    ComingFromInvasionVictory = false;
    ComingFromDefenceVictory = false;
}

}  // namespace game
