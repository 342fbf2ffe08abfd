/*
 * Plays a main clip and overlapping one-shots as voices, each with its own clock, while the audio
 * backend makes the sound. Play and PlayOneShot fill a voice through Begin, which sounds it at
 * once or leaves it waiting for its clip to be made. Advance then ticks the voices: it starts
 * waiting ones, moves clocks, ends finished voices and passes on volume changes. A source is in
 * the shared list, and so gets ticked, only while enabled.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

auto& AudioSource::List() {
    static ComponentList<AudioSource, &AudioSource::slot_> list;
    return list;
}

void AudioSource::ForEachEnabled(const std::function<void(AudioSource&)>& f) {
    List().ForEach(f);
}

void AudioSource::Awake() {
    // The first call registers the audio system with the engine; its update is what advances the
    // sources.
    AudioSystem::Get();
    pendingAwakePlay_ = playOnAwake;
}

void AudioSource::Start() {
    started_ = true;
    // A Play or Stop called between Awake and Start has cleared the flag, so the automatic play
    // does not override it.
    if (pendingAwakePlay_ && playOnAwake && clip) Play();
    pendingAwakePlay_ = false;
}

void AudioSource::OnEnable() {
    List().Add(this);
    // On the first enable the source has not started, and playing is left to Start.
    if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Out of the list the clocks no longer advance, so a voice left sounding would not be ended.
    Stop();
    List().Remove(this);
}

float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    float v = std::clamp(volume, 0.0f, 1.0f) * scale * std::clamp(AudioListener::volume, 0.0f, 1.0f);
    Vector3 ear;
    if (spatialBlend > 0 && AudioListener::Position(ear)) {
        float d = Vector3::Distance(ear, transform().position());
        float minD = std::max(minDistance, 1e-3f);
        // Full volume up to minD, then falling as one over the distance: with a minimum of 1, a
        // distance of 4 gives 0.25, and a blend of 0.5 makes that 0.625. Past maxDistance it stops
        // falling but does not reach silence. The inner max keeps the clamp's bounds in order.
        float rolloff = minD / std::clamp(d, minD, std::max(minD, maxDistance));
        float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
        v *= (1 - blend) + blend * rolloff;
    }
    return v;
}

void AudioSource::Begin(Voice& v, const std::shared_ptr<AudioClip>& c, float scale, bool looping) {
    StopVoice(v);
    v.clip = c;
    v.scale = scale;
    v.position = 0;
    v.pitch = std::clamp(pitch, 0.1f, 4.0f);
    v.looping = looping;
    v.playing = true;
    v.paused = false;
    // Asking also hands an on-demand clip to the sound maker.
    v.waiting = !c->made();
    if (!v.waiting) Sound(v, Engine::Get().frameCount());
}

void AudioSource::Sound(Voice& v, uint64_t frame) {
    v.startFrame = frame;
    v.applied = EffectiveVolume(v.scale);
    // A handle of -1 means no voice was given; the clock still runs, so the clip ends on time
    // unheard.
    v.handle = AudioSystem::Get().backend().Play(v.clip, v.applied, v.pitch, v.looping);
}

void AudioSource::StopVoice(Voice& v) {
    if (v.handle >= 0) AudioSystem::Get().backend().Stop(v.handle);
    v.handle = -1;
    v.playing = false;
    v.paused = false;
    v.waiting = false;
}

void AudioSource::Play() {
    pendingAwakePlay_ = false;
    if (!clip || !isActiveAndEnabled()) return;
    Begin(main_, clip, 1.0f, loop);
}

void AudioSource::Stop() {
    pendingAwakePlay_ = false;
    StopVoice(main_);
    for (Voice& v : oneShots_) StopVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!main_.playing || main_.paused) return;
    main_.paused = true;
    if (main_.handle >= 0) AudioSystem::Get().backend().SetPaused(main_.handle, true);
}

void AudioSource::UnPause() {
    if (!main_.playing || !main_.paused) return;
    main_.paused = false;
    if (main_.handle >= 0) AudioSystem::Get().backend().SetPaused(main_.handle, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.emplace_back();
    Begin(oneShots_.back(), oneShot, std::max(0.0f, volumeScale), false);
}

bool AudioSource::isPlaying() const {
    // Pause holds only the main voice, so one-shots still count while it is paused.
    return (main_.playing && !main_.paused) || !oneShots_.empty();
}

bool AudioSource::Tick(Voice& v, float seconds, uint64_t frame) {
    if (!v.playing) return false;
    // Checked before waiting, so a clip made during a pause does not start until UnPause.
    if (v.paused) return true;
    if (v.waiting) {
        if (!v.clip->made()) return true;
        v.waiting = false;
        Sound(v, frame);
    }
    // A voice started this frame has not been heard yet.
    if (v.startFrame < frame) v.position += seconds * v.pitch;
    float length = v.clip ? v.clip->length() : 0.0f;
    if (v.position >= length) {
        if (v.looping && length > 0) {
            // Keeps the overshoot so the loop stays in time: 2.1 seconds into a 2-second clip
            // becomes 0.1.
            v.position = std::fmod(v.position, length);
        } else {
            StopVoice(v);
            return false;
        }
    }
    float target = EffectiveVolume(v.scale);
    if (v.handle >= 0 && std::abs(target - v.applied) > 1e-4f) {
        AudioSystem::Get().backend().SetVolume(v.handle, target);
        v.applied = target;
    }
    return true;
}

void AudioSource::Advance(float seconds, uint64_t frame) {
    Tick(main_, seconds, frame);
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](Voice& v) { return !Tick(v, seconds, frame); }),
                    oneShots_.end());
    if (destroyWhenDone_ && !isPlaying()) {
        // Cleared first, so destruction is requested once even if another tick comes.
        destroyWhenDone_ = false;
        Engine::Get().Destroy(&gameObject());
    }
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vector3 position, float vol) {
    if (!c) return;
    GameObject* g = GameObject::Create("One shot audio");
    g->transform().SetPosition(position);
    auto* s = g->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = c;
    s->volume = vol;
    s->spatialBlend = 1.0f;
    s->destroyWhenDone_ = true;
    s->Play();
}

}  // namespace engine
