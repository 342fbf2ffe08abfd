/*
 * Picks one clip of a pool at random and plays it, on a caller's source or at a point of the
 * world. Both play methods turn an empty pool away and then draw through the same picker, so the
 * clip they return is the one they played.
 */
#include "game/services/SoundPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"

namespace game {

std::shared_ptr<engine::AudioClip> SoundPool::GetRandomSound() const {
    if (audios.empty()) return nullptr;
    // The bound passed is the size itself, so the upper end has to be exclusive: three clips must
    // give 0, 1 or 2.
    return audios[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audios.size())))];
}

std::shared_ptr<engine::AudioClip> SoundPool::PlayRandomSound(
    const engine::Ref<engine::AudioSource>& audioSource, float volume) const {
    if (audios.empty() || !audioSource) return nullptr;
    auto clip = GetRandomSound();
    audioSource->PlayOneShot(clip, volumeModifier * volume);
    return clip;
}

std::shared_ptr<engine::AudioClip> SoundPool::PlayRandomSoundAtPosition(engine::Vector3 position,
                                                                        float volume) const {
    if (audios.empty()) return nullptr;
    auto clip = GetRandomSound();
    engine::AudioSource::PlayClipAtPoint(clip, position, volumeModifier * volume);
    return clip;
}

}  // namespace game
