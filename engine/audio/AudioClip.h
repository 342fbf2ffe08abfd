#pragma once
// A sound: 16-bit stereo samples at 44.1 kHz, synthesised at start-up (tones, noise) or read from a
// WAV file in assets/ (other formats SDL_mixer reads, such as OGG, load while the mixer runs).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Interleaved left/right samples; null when there are none or the count is odd.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> stereo);
    // A tone that fades in and out over a few milliseconds so it does not click.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           float volume = 0.5f, Waveform waveform = Waveform::Sine);
    // White noise decaying to silence: hits, crashes, swishes.
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                            uint32_t seed = 1);
    // A sound file from the assets folder; null with an error line when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    int frames() const { return static_cast<int>(samples_.size() / kChannels); }
    const std::vector<int16_t>& samples() const { return samples_; }
    uint64_t id() const { return id_; }

  private:
    std::string name_;
    std::vector<int16_t> samples_;
    uint64_t id_ = 0;
};

}  // namespace engine
