#include "game/challenge/minigame/ChallengeTutorialController.h"

namespace game {

void ChallengeTutorialController::Start() {
    if (challengeSpawner) challengeSpawner->SetActive(true);
}

}  // namespace game
