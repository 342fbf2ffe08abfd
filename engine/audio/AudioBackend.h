#pragma once
// What makes sound: the mixer in a window, nothing headless. Sources keep their own clock, so game
// logic (is a clip still playing?) runs the same with either.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Starts a voice; a handle, or -1 when no voice is free (the sound then plays silently).
    virtual int Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    virtual void StopAll() = 0;
    virtual bool audible() const = 0;
};

class NullAudioBackend : public AudioBackend {
  public:
    int Play(const std::shared_ptr<AudioClip>&, float, float, bool) override { return -1; }
    void SetVolume(int, float) override {}
    void Stop(int) override {}
    void SetPaused(int, bool) override {}
    void StopAll() override {}
    bool audible() const override { return false; }
};

}  // namespace engine
