#include "game/challenge/minigame/ChallengeGameManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

bool ChallengeGameManager::invertInput() {
    return engine::PlayerPrefs::GetInt(INVERT_INPUT_KEY, 1) == 1;
}

void ChallengeGameManager::invertInput(bool value) {
    engine::PlayerPrefs::SetInt(INVERT_INPUT_KEY, value ? 1 : 0);
}

}  // namespace game
