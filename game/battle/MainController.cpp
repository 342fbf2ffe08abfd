#include "game/battle/MainController.h"

namespace game {

WorldScreen MainController::worldScreen = WorldScreen::Upgrade;

void MainController::ResetStatics() {
    worldScreen = WorldScreen::Upgrade;
}

}  // namespace game
