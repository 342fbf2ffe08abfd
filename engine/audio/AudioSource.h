#pragma once
// Plays clips on an object: one clip at a time with Play (looping or not), any number of one-shots
// over it. It plays only while its object is active and it is enabled. Its clock follows real time,
// so isPlaying turns false when the clip has run out, with or without a sound device. A clip still
// being made (a track composed away from the frames) is waited for in silence and starts from its
// beginning once made; the wait counts as playing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // 2 plays twice as fast and an octave higher
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;   // plays the clip when the source starts, and whenever it is enabled again
    float spatialBlend = 0;    // 0 heard the same everywhere, 1 fully positional
    float minDistance = 1.0f;  // positional sources are at full volume this close to the listener
    float maxDistance = 500.0f;

    void Play();
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the clip played with Play.
    float time() const { return main_.position; }

    // A positional one-shot at a point: a temporary object that goes once the clip has played.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position,
                                float volume = 1.0f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The audio system's tick: advances the clocks by real seconds and applies volume changes.
    void Advance(float seconds, uint64_t frame);
    static void ForEachEnabled(const std::function<void(AudioSource&)>& f);

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int handle = -1;
        float position = 0;
        float scale = 1.0f;     // a one-shot's volume scale
        float pitch = 1.0f;     // as it started
        float applied = -1.0f;  // the volume last given to the backend
        bool playing = false;
        bool paused = false;
        bool looping = false;
        bool waiting = false;  // for its clip to be made; nothing sent to the backend yet
        uint64_t startFrame = 0;
    };
    float EffectiveVolume(float scale) const;
    void Begin(Voice& v, const std::shared_ptr<AudioClip>& c, float scale, bool looping);
    void Sound(Voice& v, uint64_t frame);
    void StopVoice(Voice& v);
    bool Tick(Voice& v, float seconds, uint64_t frame);

    static auto& List();
    int slot_ = -1;
    Voice main_;
    // A unit's few one-shots at a time: their room comes from the pool and is handed on when it dies.
    std::vector<Voice, pool::Allocator<Voice>> oneShots_;
    bool started_ = false;
    bool pendingAwakePlay_ = false;
    bool destroyWhenDone_ = false;
};

}  // namespace engine
