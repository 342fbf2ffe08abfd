#pragma once
// Interchangeable clips of one sound (sword blows, deaths, win stings, the music's tracks), picked at
// random so that a battle does not repeat one clip. A data asset, shared by path.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundPool : public engine::Asset {
  public:
    // Scales every volume the pool is played at.
    float volumeModifier = 1.0f;
    std::vector<std::shared_ptr<engine::AudioClip>> audios;

    // A uniformly random clip; null for an empty pool.
    std::shared_ptr<engine::AudioClip> GetRandomSound() const;
    // Plays a random clip once on the source at volumeModifier x volume and returns it; null (and
    // nothing played) for an empty pool or a missing source.
    std::shared_ptr<engine::AudioClip> PlayRandomSound(const engine::Ref<engine::AudioSource>& audioSource,
                                                       float volume) const;
    // The same at a point of the world, on a temporary source that goes when the clip ends.
    std::shared_ptr<engine::AudioClip> PlayRandomSoundAtPosition(engine::Vector3 position,
                                                                 float volume) const;
};

}  // namespace game
