#pragma once
// Positional one-shots at points of the battlefield, on a pool of sources kept under this object: a
// source that has finished is switched off and handed out again, so a battle makes only as many
// sources as sounds ever overlapped. Silent while the player's sound switch is off.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class GlobalSFX : public engine::Behaviour {
  public:
    static constexpr const char* SOURCE_NAME = "Global Sound #";
    static constexpr const char* GLOBAL_SFX_PATH = "Audio/GlobalSFX";

    // Idle sources, first in first out.
    std::deque<engine::Ref<engine::AudioSource>> audioSourcesPool;
    std::vector<engine::Ref<engine::AudioSource>> audioSourcesPlaying;
    // The number the next new source is named after.
    int lastSoundID = 0;
    engine::Ref<engine::Transform> myTransform;

    void PlaySoundClip(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position,
                       float volume);
    // An idle source switched back on, or a new one; either way it is counted as busy.
    engine::Ref<engine::AudioSource> GetSoundSourcePool();
    static void RegisterTemplates();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
