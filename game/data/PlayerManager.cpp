/*
 * Passes int keys straight to the preference store; GetValueBool goes through GetValue, so both
 * share its default of 0.
 */
#include "game/data/PlayerManager.h"

#include "engine/prefs/PlayerPrefs.h"

namespace game {

void PlayerManager::SetValue(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
}

int PlayerManager::GetValue(const std::string& key) {
    return engine::PlayerPrefs::GetInt(key, 0);
}

bool PlayerManager::GetValueBool(const std::string& key) {
    return GetValue(key) == 0;
}

}  // namespace game
