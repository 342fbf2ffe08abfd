#pragma once
// A sound: 16-bit stereo samples at 44.1 kHz, synthesised at start-up (tones, noise) or read from a
// WAV file in assets/ (other formats SDL_mixer reads, such as OGG, load while the mixer runs).
#include <cstdint>
#include <functional>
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
    // A clip whose samples are made the first time they are needed (a long track composed when it
    // first plays, not at start-up) and kept from then on. Samples that FromSamples would refuse
    // leave the clip silent, with an error line.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::function<std::vector<int16_t>()> make);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    int frames() const { return static_cast<int>(samples().size() / kChannels); }
    const std::vector<int16_t>& samples() const {
        if (make_) Make();
        return samples_;
    }
    // False while a deferred clip's samples are still to be made.
    bool made() const { return !make_; }
    uint64_t id() const { return id_; }

  private:
    void Make() const;
    std::string name_;
    // Sounds are made and played on the main thread only.
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> make_;
    uint64_t id_ = 0;
};

}  // namespace engine
