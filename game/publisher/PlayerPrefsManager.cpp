/*
 * Clears the shared flags, which as statics would otherwise outlive a scene change.
 */
#include "game/publisher/PlayerPrefsManager.h"

namespace game {

void PlayerPrefsManager::ResetStatics() {
    isPause = false;
    isAdsSummon = false;
    isFighting = false;
    isNewComerPanelShow = false;
}

}  // namespace game
