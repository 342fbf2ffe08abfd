#pragma once
// A sound: 16-bit samples at 44.1 kHz, stereo, or mono where both sides would be alike (what the
// synthesiser makes: half the memory, and the mixer plays it on both sides), synthesised at start-up
// (tones, noise) or read from a WAV file in assets/ (other formats SDL_mixer reads, such as OGG, load
// while the mixer runs).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Interleaved left/right samples; null when there are none or the count is odd.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> stereo);
    // One channel, heard alike on both sides; null when there are none.
    static std::shared_ptr<AudioClip> FromMono(std::string name, std::vector<int16_t> mono);
    // A tone that fades in and out over a few milliseconds so it does not click.
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                           float volume = 0.5f, Waveform waveform = Waveform::Sine);
    // White noise decaying to silence: hits, crashes, swishes.
    static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                            uint32_t seed = 1);
    // A sound file from the assets folder; null with an error line when it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    // A clip made by the sound maker, a thread of its own that makes its clips one after another in
    // the order they were handed to it, so that no frame waits for a long one (a music track). A clip
    // the thread has not reached when its samples are needed is made by the thread that needs them.
    // `make` gives `channels` (1 or 2) interleaved samples a frame; samples that are not a whole
    // number of frames, or none, leave the clip silent, with an error line.
    static std::shared_ptr<AudioClip> Background(std::string name, std::function<std::vector<int16_t>()> make,
                                                 int channels = kChannels);
    // The same, handed to the sound maker only when it is first asked for: when a player asks
    // whether it is made (it then waits for it, as for a background clip), or made at once by
    // whatever needs its samples. For clips that may never be heard in a session.
    static std::shared_ptr<AudioClip> OnDemand(std::string name, std::function<std::vector<int16_t>()> make,
                                               int channels = kChannels);

    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    int frames() const { return static_cast<int>(samples().size() / static_cast<size_t>(channels_)); }
    // 1 (mono) or 2 (interleaved left/right): how samples() holds a frame.
    int channels() const { return channels_; }
    // A clip not made yet is made here, or waited for while another thread makes it: a player that
    // must not wait asks made() first.
    const std::vector<int16_t>& samples() const {
        // Not through made(): that would hand a clip on demand to the sound maker, which could then
        // start it first and make this thread wait for it.
        if (state_.load(std::memory_order_acquire) != kMade) Make();
        return samples_;
    }
    // False while a background clip's samples are still to be made. Once true, the samples never
    // change and may be read from any thread.
    bool made() const {
        const int state = state_.load(std::memory_order_acquire);
        if (state == kOnDemand) HandToMaker();
        return state == kMade;
    }
    uint64_t id() const { return id_; }

  private:
    enum : int { kOnDemand, kToMake, kMaking, kMade };
    void Make() const;
    void HandToMaker() const;
    static std::shared_ptr<AudioClip> Unmade(std::string name, std::function<std::vector<int16_t>()> make,
                                             int channels, int state);
    std::string name_;
    int channels_ = kChannels;
    // Written once, by whichever thread wins the step from kToMake to kMaking, and published by the
    // step to kMade; nothing touches them after.
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> make_;
    mutable std::atomic<int> state_{kMade};
    uint64_t id_ = 0;
};

}  // namespace engine
