/*
 * Turns a pool path or a clip name into a list of clips for a battle piece to carry. A failed
 * lookup gives an empty list, so a caller needs no separate error check.
 */
#include "game/battle/BattleSounds.h"

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"

namespace game {

std::vector<std::shared_ptr<engine::AudioClip>> BattlePoolClips(const std::string& poolPath) {
    auto pool = engine::Resources::LoadAsset<SoundPool>(poolPath);
    if (!pool) {
        engine::Log::Warning("BattleSounds: no sound pool " + poolPath + "; the piece stays silent");
        return {};
    }
    return pool->audios;
}

std::vector<std::shared_ptr<engine::AudioClip>> BattleClipList(const std::string& name) {
    auto clip = GameSounds::Clip(name);
    // Keeps a null clip out of the list.
    if (!clip) return {};
    return {clip};
}

}  // namespace game
