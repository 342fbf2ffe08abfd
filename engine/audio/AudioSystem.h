#pragma once
// Runs the audio sources' clocks each frame and owns the backend: SDL2_mixer in a window, silence
// headless.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSystem : public EngineSystem {
  public:
    // The system, registered with the engine on first use (silent until UseMixer).
    static AudioSystem& Get();

    // Voices mixed at once; sounds beyond them play silently (they still run their course).
    static constexpr int kMaxVoices = 32;

    // Opens the sound device; stays silent with a warning when it cannot.
    bool UseMixer();
    void UseNull();
    // Any other backend (tests record what is played).
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void OnUpdate() override;
    void OnReset() override;

  private:
    std::unique_ptr<AudioBackend> backend_ = std::make_unique<NullAudioBackend>();
};

}  // namespace engine
