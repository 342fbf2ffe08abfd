#pragma once
// The battle pieces' sound lists, as their templates carry them: a pool's clips, or one clip.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

// The clips of the sound pool at `poolPath`; empty, with a log line, for a pool that is not registered.
std::vector<std::shared_ptr<engine::AudioClip>> BattlePoolClips(const std::string& poolPath);
// The one clip of that name as a list; empty for a name the game does not know.
std::vector<std::shared_ptr<engine::AudioClip>> BattleClipList(const std::string& name);

}  // namespace game
