/*
 * Turns tones, noise, sound files and functions given by the caller into clips of 16-bit samples.
 * A clip built from samples is made from the start. The others carry a function and an atomic
 * state that moves from on demand through to-make and making to made, and the thread that wins the
 * step to making runs the function. One background thread works through a queue of these, while a
 * thread that needs samples sooner makes them itself or waits. Files are tried as WAV first and
 * through the mixer second, then converted to one rate and layout.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#ifdef __linux__
#include <sys/resource.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "engine/core/Math.h"
#include "engine/platform/AssetFile.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Starts at 1, so 0, the field's default, is never handed out by a factory; atomic, so clips
// created on different threads get different ids.
std::atomic<uint64_t> g_nextClipId{1};

// The thread that makes background clips, started with the first one, at a lower priority than the
// frames'. It lives as long as the process: at exit it finishes the clip in hand, leaves the rest
// and is joined.
class SoundMaker {
  public:
    static SoundMaker& Get() {
        static SoundMaker maker;
        return maker;
    }
    // The queue holds weak pointers, so waiting in it does not keep a clip alive.
    void Hand(const std::shared_ptr<const AudioClip>& clip) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(clip);
            // Started under the lock, so two first callers cannot both start the thread.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_one();
    }
    ~SoundMaker() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex: otherwise the thread could find it false, miss the notification
            // and sleep on, and the join would hang.
            stop_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

  private:
    SoundMaker() = default;
    void Run() {
#ifdef __linux__
        // Background work: the frames come first wherever the two share a processor.
        (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
        for (;;) {
            // Declared outside the locked block so the clip is made with the mutex free; held
            // through it, the lock would block callers of Hand for a whole composition.
            std::weak_ptr<const AudioClip> next;
            {
                std::unique_lock lock(mutex_);
                // The condition is tested before sleeping, so a clip queued while the thread was
                // busy is found even though its notification woke no one.
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                next = queue_.front();
                queue_.pop_front();
            }
            // A clip no one holds any longer is not worth making.
            if (auto clip = next.lock()) (void)clip->samples();
#ifdef __GLIBC__
            // Composing a track takes several times the finished clip in working buffers; handed
            // back, they would stay in this thread's heap, resident for the whole game.
            bool idle = false;
            {
                std::lock_guard lock(mutex_);
                idle = queue_.empty();
            }
            // Trimmed only when nothing is queued, since the next clip would ask for the memory
            // again.
            if (idle) malloc_trim(0);
#endif
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<const AudioClip>> queue_;
    bool stop_ = false;
    std::thread thread_;
};

int16_t ToSample(float v) {
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// 16-bit stereo at our rate from any format SDL describes.
bool Convert(const SDL_AudioSpec& spec, const Uint8* data, Uint32 len, std::vector<int16_t>& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, AudioClip::kChannels,
                          AudioClip::kSampleRate) < 0)
        return false;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len times
    // len_mult, and not just for the input.
    std::vector<Uint8> buf(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
    std::memcpy(buf.data(), data, len);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
    // Rounds down to whole stereo frames, as FromSamples refuses an odd count: 10 bytes are 5
    // samples, of which 4 are kept.
    out.resize(bytes / sizeof(int16_t) / 2 * 2);
    std::memcpy(out.data(), buf.data(), out.size() * sizeof(int16_t));
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> stereo) {
    if (stereo.empty() || stereo.size() % kChannels != 0) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    // The state keeps its default of made, so these samples can be read at once and Make is not
    // entered.
    c->samples_ = std::move(stereo);
    c->channels_ = kChannels;
    c->id_ = g_nextClipId++;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromMono(std::string name, std::vector<int16_t> mono) {
    if (mono.empty()) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->samples_ = std::move(mono);
    c->channels_ = 1;
    c->id_ = g_nextClipId++;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Unmade(std::string name, std::function<std::vector<int16_t>()> make,
                                             int channels, int state) {
    if (!make || (channels != 1 && channels != kChannels)) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->make_ = std::move(make);
    c->channels_ = channels;
    // Relaxed is enough, as no other thread can see the clip yet; the queue's mutex publishes it
    // to the maker.
    c->state_.store(state, std::memory_order_relaxed);
    c->id_ = g_nextClipId++;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Background(std::string name, std::function<std::vector<int16_t>()> make,
                                                 int channels) {
    auto c = Unmade(std::move(name), std::move(make), channels, kToMake);
    // The state is already to-make, so a later call to made() does not queue the clip a second
    // time.
    if (c) SoundMaker::Get().Hand(c);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::OnDemand(std::string name, std::function<std::vector<int16_t>()> make,
                                               int channels) {
    return Unmade(std::move(name), std::move(make), channels, kOnDemand);
}

// Relies on the clip being owned by a shared_ptr, as the factories ensure. If Make has moved the
// state on first, the exchange fails and nothing is queued.
void AudioClip::HandToMaker() const {
    int state = kOnDemand;
    // Handed once, by whichever thread asks first.
    if (state_.compare_exchange_strong(state, kToMake, std::memory_order_acq_rel))
        SoundMaker::Get().Hand(shared_from_this());
}

// Returns only once the state is made, whether this thread ran the function or waited for another.
// A failed clip also ends as made, with no samples, so waiters are released and its length is 0.
void AudioClip::Make() const {
    int state = state_.load(std::memory_order_acquire);
    // A clip on demand that is needed at once is made here, as one the maker has not reached.
    if (state == kOnDemand) state_.compare_exchange_strong(state, kToMake, std::memory_order_acquire);
    // A failed exchange overwrites `state` with what it found, so the expected value is set again.
    // If the next exchange fails too, `state` holds making or made, which is where the waiting
    // loop begins.
    state = kToMake;
    if (state_.compare_exchange_strong(state, kMaking, std::memory_order_acquire)) {
        // Taken out first: the clip is made once, whatever the maker does.
        auto make = std::move(make_);
        make_ = nullptr;
        std::vector<int16_t> made;
        try {
            made = make();
            // With two channels an odd count such as 441 is rejected; with one, every count but
            // zero passes.
            if (made.empty() || made.size() % static_cast<size_t>(channels_) != 0) {
                Log::Error("Audio: " + name_ +
                           " was made without a whole number of stereo samples; it stays silent");
                made.clear();
            }
        } catch (const std::exception& e) {
            // Let through, an exception would end the process on the maker's thread, and elsewhere
            // leave the state at making with its waiters stuck.
            Log::Error("Audio: making " + name_ + " failed, it stays silent: " + e.what());
        } catch (...) {
            Log::Error("Audio: making " + name_ + " failed, it stays silent");
        }
        samples_ = std::move(made);
        // Stored after the samples are in place: the release pairs with the acquiring loads in
        // samples() and made(), so a thread that sees made also sees the finished vector.
        state_.store(kMade, std::memory_order_release);
        state_.notify_all();
        return;
    }
    // Another thread is making it.
    while (state != kMade) {
        // Returns at once if the state has already moved on from the value passed, so a change
        // just before the wait is not missed.
        state_.wait(state, std::memory_order_acquire);
        state = state_.load(std::memory_order_acquire);
    }
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float frequency, float seconds, float volume,
                                           Waveform waveform) {
    // At least one frame, since FromSamples refuses an empty vector; 0.5 seconds gives 22050.
    int n = std::max(1, static_cast<int>(seconds * kSampleRate));
    std::vector<int16_t> s(static_cast<size_t>(n) * kChannels);
    // 220 frames at most, and half the tone when it is short: 100 frames get a ramp of 50. A
    // single frame gets 0, which skips the division below.
    int ramp = std::min(n / 2, kSampleRate / 200);  // 5 ms
    for (int i = 0; i < n; ++i) {
        // Position within the cycle, from 0 up to 1: at 441 Hz, frame 150 is 1.5 cycles in, so the
        // phase is 0.5.
        float phase = std::fmod(frequency * i / kSampleRate, 1.0f);
        float v = 0;
        switch (waveform) {
            case Waveform::Sine:
                v = std::sin(2 * Mathf::PI * phase);
                break;
            case Waveform::Square:
                v = phase < 0.5f ? 1.0f : -1.0f;
                break;
            case Waveform::Triangle:
                // Runs from 1 at phase 0 down to -1 at 0.5 and back up, passing 0 at 0.75.
                v = 4 * std::fabs(phase - 0.5f) - 1;
                break;
            case Waveform::Saw:
                v = 2 * phase - 1;
                break;
        }
        float env = 1.0f;
        if (ramp > 0)
            env = std::min({1.0f, static_cast<float>(i) / ramp, static_cast<float>(n - 1 - i) / ramp});
        s[i * 2] = s[i * 2 + 1] = ToSample(v * volume * env);
    }
    return FromSamples(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::Noise(std::string name, float seconds, float volume, uint32_t seed) {
    int n = std::max(1, static_cast<int>(seconds * kSampleRate));
    std::vector<int16_t> s(static_cast<size_t>(n) * kChannels);
    // The xorshift steps below would turn 0 into 0 for ever, so a zero seed becomes 1. The same
    // seed gives the same noise.
    uint32_t x = seed ? seed : 1;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // The upper 24 bits, which a float holds exactly, are scaled to the range from -1 up to
        // but not including 1.
        float v = (x >> 8) * (2.0f / 16777216.0f) - 1.0f;
        float env = 1.0f - static_cast<float>(i) / n;
        // Squaring the falling envelope makes the decay steeper at first: halfway through, the
        // level is a quarter.
        s[i * 2] = s[i * 2 + 1] = ToSample(v * volume * env * env);
    }
    return FromSamples(std::move(name), std::move(s));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    std::string found = AssetFile::Find(assetPath, "Audio", {".wav", ".ogg"});
    if (found.empty()) return nullptr;
    std::filesystem::path file(found);
    std::vector<int16_t> samples;
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buf, &len)) {
        bool ok = Convert(spec, buf, len, samples);
        // Freed before the result is tested, so both outcomes release it; Convert has copied what
        // it needs.
        SDL_FreeWAV(buf);
        if (!ok) {
            Log::Error("Audio: " + file.string() + " has a format that cannot be converted");
            return nullptr;
        }
    } else {
        // Compressed formats decode through the mixer, in the format it was opened with.
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (!Mix_QuerySpec(&freq, &format, &channels)) {
            Log::Error("Audio: " + file.string() +
                       " is not a WAV file and the mixer is not running to decode it");
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log::Error("Audio: " + file.string() + " cannot be read: " + Mix_GetError());
            return nullptr;
        }
        // The mixer has already converted the chunk to its own output format, so Convert is given
        // that format and not the file's.
        SDL_AudioSpec mixSpec{};
        mixSpec.freq = freq;
        mixSpec.format = format;
        mixSpec.channels = static_cast<Uint8>(channels);
        bool ok = Convert(mixSpec, chunk->abuf, chunk->alen, samples);
        Mix_FreeChunk(chunk);
        if (!ok) {
            Log::Error("Audio: " + file.string() + " cannot be converted");
            return nullptr;
        }
    }
    auto clip = FromSamples(file.stem().string(), std::move(samples));
    if (!clip) Log::Error("Audio: " + file.string() + " holds no sound");
    return clip;
}

}  // namespace engine
