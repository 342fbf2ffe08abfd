#include "game/battle/KillReward.h"

namespace game {

void KillReward::Pay(float income, float experience) {
    ++paidCount;
    // Handed to MainController::KilledEnemy (income, experience) once the main controller has it.
    (void)income;
    (void)experience;
}

int KillReward::WaveSoldiers() {
    // WaveController's amountSoldiers once the wave controller is in the scene; one soldier's share
    // until then.
    return 1;
}

void KillReward::ResetStatics() {
    paidCount = 0;
}

}  // namespace game
