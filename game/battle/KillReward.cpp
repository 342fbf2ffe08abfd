#include "game/battle/KillReward.h"

#include "game/battle/MainController.h"
#include "game/battle/WaveController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void KillReward::Pay(float income, float experience) {
    ++paidCount;
    // The main controller books the coins and experience and dispatches the kill event; a scene
    // without one (a test field) has nobody to pay.
    if (auto main = ZandoltInjector::the().InjectInstance<MainController>())
        main->KilledEnemy(income, experience);
}

int KillReward::WaveSoldiers() {
    return WaveController::amountSoldiers;
}

void KillReward::ResetStatics() {
    paidCount = 0;
}

}  // namespace game
