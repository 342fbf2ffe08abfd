#include "game/challenge/achievements/AchievementsController.h"

#include "engine/core/Engine.h"
#include "game/data/PlayerPrefsController.h"

namespace game {

void AchievementsController::CheckAchievementsWave() {
    using P = PlayerPrefsController;
    const int w = P::playerWave();
    if (w > 30) {
        UnlockAchievement(1);
        UnlockAchievement(2);
    } else if (w > 10) {
        UnlockAchievement(2);
    }
    if (w > 10 && w >= 100) {
        UnlockAchievement(14);
        if (w >= 250) {
            UnlockAchievement(15);
            if (w >= 500) {
                UnlockAchievement(16);
                if (w >= 750) {
                    UnlockAchievement(17);
                    if (w >= 1000) UnlockAchievement(18);
                }
            }
        }
    }
    if (P::UnitsTechRanged[1] >= 3) UnlockAchievement(11);
    if (P::UnitsTechSpear[2] >= 3) UnlockAchievement(12);
    if (P::UnitsTechSpear[1] >= 3) UnlockAchievement(13);
}

void AchievementsController::ResetStatics() {
    unlockAchievement = nullptr;
}

void AchievementsController::UnlockAchievement(int achievement) {
    if (unlockAchievement) engine::SafeCall([&] { unlockAchievement(achievement); });
}

}  // namespace game
