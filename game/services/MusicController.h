#pragma once
// The game's music: one player for the whole run, kept across scene changes, playing one looping
// track at a time, faded in to the level of what the main scene is
// doing and faded out before the next track. Fades run on game time, so they halt while the game is
// frozen; with the music switched off the volume stays at 0 and a track change waits for it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {
class SoundPool;

class MusicController : public engine::Behaviour {
  public:
    static constexpr const char* MUSIC_PLAYER_PATH = "Audio/MusicController";

    static constexpr int UPGRADE_INDEX = 0;
    static constexpr int MAP_INDEX = 1;
    static constexpr int INVASION_INDEX = 2;
    static constexpr int CHALLENGE_INDEX = 3;
    static constexpr int WAVE_INDEX = 4;
    static constexpr int PRE_INVASION_INDEX = 5;

    float fadeSpeed = 0.0f;  // volume per second
    float volumeTarget = 0.0f;
    int currentTrackIndex = 0;
    int nextTrackIndex = 0;
    // A default-volume factor for the next track's level; -1 for the world screen's level.
    float nextTrackDefaultVolume = -1.0f;
    engine::Ref<engine::AudioSource> audioSource;
    // The tracks, by track index (editor data).
    std::shared_ptr<SoundPool> soundPool;

    // Fades the current track out and the given one in, at the level the factor gives (-1: the world
    // screen's level).
    void ChangeTrack(int trackIndex, float defaultVolume = -1.0f);
    // Sets the fade speed and the level to fade to. force: jump to the level at once (the pause
    // window's switch); fadeOff: fading out towards the next track, the level is kept.
    void SetStatus(bool force, bool fadeOff, float defaultVolume = -1.0f);
    bool isChangingTrack() const { return currentTrackIndex != nextTrackIndex; }

    // The scene's music player with the game's six tracks.
    static void RegisterTemplates();

    void Awake() override;
    void Update() override;

  private:
    void PlayTrack(int index);
};

}  // namespace game
