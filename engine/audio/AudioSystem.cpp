#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

AudioSystem& AudioSystem::Get() {
    static std::shared_ptr<AudioSystem> system = std::make_shared<AudioSystem>();
    // The engine never lets a system go: once one is known to be there, every source woken after (a
    // squad brings one per soldier) skips the search through the systems.
    static bool registered = false;
    if (!registered) {
        Engine& e = Engine::Get();
        if (!e.FindSystem<AudioSystem>()) e.AddSystem(system);
        registered = true;
    }
    return *system;
}

bool AudioSystem::UseMixer() {
    backend_->StopAll();
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (!mixer->Open(kMaxVoices)) {
        backend_ = std::make_unique<NullAudioBackend>();
        return false;
    }
    backend_ = std::move(mixer);
    return true;
}

void AudioSystem::UseNull() {
    backend_->StopAll();
    backend_ = std::make_unique<NullAudioBackend>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->StopAll();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

void AudioSystem::OnUpdate() {
    float dt = Engine::Get().unscaledDeltaTime();
    uint64_t frame = Engine::Get().frameCount();
    AudioSource::ForEachEnabled([&](AudioSource& s) { s.Advance(dt, frame); });
}

void AudioSystem::OnReset() {
    backend_->StopAll();
}

}  // namespace engine
