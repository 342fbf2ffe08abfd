#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

void MixerAudioBackend::Widen(int, void* stream, int bytes, void* widening) {
    auto& w = *static_cast<Widening*>(widening);
    const std::vector<int16_t>& mono = w.clip->samples();
    auto* out = static_cast<int16_t*>(stream);
    const size_t first = w.at / (2 * sizeof(int16_t));
    const size_t frames = static_cast<size_t>(std::max(0, bytes)) / (2 * sizeof(int16_t));
    for (size_t i = 0; i < frames && first + i < mono.size(); ++i)
        out[i * 2] = out[i * 2 + 1] = mono[first + i];
    w.at += static_cast<size_t>(std::max(0, bytes));
    if (w.at >= w.bytes) w.at -= w.bytes;
}

void MixerAudioBackend::FreeChunk(Chunk& c) {
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    if (c.silence) munmap(c.silence, c.silenceBytes);
    c.silence = nullptr;
}

MixerAudioBackend::~MixerAudioBackend() {
    Close();
}

bool MixerAudioBackend::Open(int voices) {
    Close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No sound: the audio system could not start: ") + SDL_GetError());
            return false;
        }
        startedAudio_ = true;
    }
    // The device takes our clips' format as it is; SDL converts to the hardware's.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) !=
        0) {
        Log::Warning(std::string("No sound: the audio device could not open: ") + Mix_GetError());
        if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return false;
    }
    voices_ = std::max(1, voices);
    Mix_AllocateChannels(voices_);
    owner_.assign(voices_, 0);
    widenings_.assign(static_cast<size_t>(voices_), Widening{});
    open_ = true;
    return true;
}

void MixerAudioBackend::Close() {
    if (open_) {
        StopCapture();
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_) FreeChunk(*c);
        chunks_.clear();
        Mix_CloseAudio();
        widenings_.clear();
        open_ = false;
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
    owner_.clear();
}

template <class Drop>
void MixerAudioBackend::FreeIdleChunks(Drop drop) {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (!drop(*it->second) || Playing(it->second->chunk)) {
            ++it;
        } else {
            FreeChunk(*it->second);
            it = chunks_.erase(it);
        }
    }
}

bool MixerAudioBackend::Playing(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < voices_; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

const MixerAudioBackend::Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip,
                                                            float pitch) {
    const int pitchKey = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100.0f));
    auto key = std::make_pair(clip->id(), pitchKey);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.get();
    // Forget the chunks no voice is playing: all of them past a bound, and those holding a copy of
    // their clip (or a silent stand-in) once the idle copies pass a budget (a music track's stereo is
    // megabytes); a copy is made again when it plays. Below the budget the short copies stay: a
    // battle's mono hits sound many times a second, and making their copy again each time is heap
    // churn in every frame. The copies of what is playing (the music) cannot go, so they do not count.
    // A silent stand-in holds no memory but its address space, so it stays too: a war cry or a gate
    // heard again must not make its chunk anew.
    constexpr size_t kIdleCopyBytes = 4u << 20;
    size_t idleCopyBytes = 0;
    for (const auto& [k, kept] : chunks_)
        if (!Playing(kept->chunk)) idleCopyBytes += kept->resampled.size() * sizeof(int16_t);
    if (chunks_.size() >= 512)
        FreeIdleChunks([](const Chunk&) { return true; });
    else if (idleCopyBytes + clip->samples().size() * 2 * sizeof(int16_t) > kIdleCopyBytes)
        FreeIdleChunks([](const Chunk& c) { return !c.resampled.empty() || c.silence; });
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    const std::vector<int16_t>& s = clip->samples();
    const std::vector<int16_t>* data = &s;
    const int channels = clip->channels();
    const int in = clip->frames();
    if (pitchKey == 100 && channels == 1 && in >= kWidenAsPlayedFrames) {
        // A stereo copy of a music track is megabytes: the chunk is as long, but reads as silence
        // from pages the system never has to hold, and Play widens each block as it is mixed.
        const size_t bytes = static_cast<size_t>(in) * 2 * sizeof(int16_t);
        void* zeros = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (zeros != MAP_FAILED) {
            c->silence = zeros;
            c->silenceBytes = bytes;
            c->chunk = Mix_QuickLoad_RAW(static_cast<Uint8*>(zeros), static_cast<Uint32>(bytes));
            if (!c->chunk) {
                FreeChunk(*c);
                return nullptr;
            }
            return (chunks_[key] = std::move(c)).get();
        }
        // Without the address space for it, the copy below still plays.
    }
    if ((pitchKey != 100 || channels != AudioClip::kChannels) && in > 0) {
        // The device plays stereo: a mono clip is heard alike on both sides. Linear resampling:
        // playing faster is a shorter clip.
        double step = pitchKey / 100.0;
        int out = pitchKey == 100 ? in : std::max(1, static_cast<int>(in / step));
        c->resampled.resize(static_cast<size_t>(out) * 2);
        for (int i = 0; i < out; ++i) {
            double pos = i * step;
            int a = std::min(in - 1, static_cast<int>(pos));
            int b = std::min(in - 1, a + 1);
            double t = pos - a;
            for (int ch = 0; ch < 2; ++ch) {
                const int from = channels == 1 ? 0 : ch;
                c->resampled[i * 2 + ch] =
                    pitchKey == 100
                        ? s[a * channels + from]
                        : static_cast<int16_t>(s[a * channels + from] * (1 - t) + s[b * channels + from] * t);
            }
        }
        data = &c->resampled;
    }
    c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data->data())),
                                 static_cast<Uint32>(data->size() * sizeof(int16_t)));
    if (!c->chunk) return nullptr;
    return (chunks_[key] = std::move(c)).get();
}

int MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) {
    if (!open_ || !clip) return -1;
    const Chunk* kept = ChunkFor(clip, pitch);
    if (!kept) return -1;
    Mix_Chunk* chunk = kept->chunk;
    int ch = -1;
    if (kept->silence) {
        // The widening must be in place before the mixer's first block, so the channel is chosen
        // here as the mixer would choose it: the first one not playing.
        for (int i = 0; i < voices_ && ch < 0; ++i)
            if (!Mix_Playing(i)) ch = i;
        if (ch < 0) return -1;  // every voice busy: this one is not heard
        // Each channel keeps its widening: the channel is silent, so the mixer reads none of it now,
        // and a play's widening is the only one its channel runs.
        Widening& widening = widenings_[static_cast<size_t>(ch)];
        widening = Widening{clip, 0, static_cast<size_t>(chunk->alen)};
        if (Mix_RegisterEffect(ch, &MixerAudioBackend::Widen, nullptr, &widening) == 0) return -1;
        // A channel's effects go when its play ends, however it ends.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            Mix_UnregisterEffect(ch, &MixerAudioBackend::Widen);
            return -1;
        }
    } else {
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= voices_) return -1;  // every voice busy: this one is not heard
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    int handle = (nextHandle_++ << 8) | ch;
    if (nextHandle_ > (1 << 22)) nextHandle_ = 1;
    owner_[ch] = handle;
    return handle;
}

int MixerAudioBackend::Channel(int voice) const {
    if (voice < 0) return -1;
    int ch = voice & 0xFF;
    return ch < static_cast<int>(owner_.size()) && owner_[ch] == voice ? ch : -1;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (int ch = Channel(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Stop(int voice) {
    if (int ch = Channel(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        owner_[ch] = 0;
    }
}

void MixerAudioBackend::SetPaused(int voice, bool paused) {
    if (int ch = Channel(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void MixerAudioBackend::StopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0);
}

void MixerAudioBackend::CaptureMix(void* self, unsigned char* stream, int bytes) {
    auto* me = static_cast<MixerAudioBackend*>(self);
    std::lock_guard<std::mutex> lock(me->captureMutex_);
    if (!me->capturing_ || bytes <= 0) return;
    size_t n = static_cast<size_t>(bytes) / sizeof(int16_t);
    n = std::min(n, me->captureLimit_ - std::min(me->captureLimit_, me->captured_.size()));
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    me->captured_.insert(me->captured_.end(), samples, samples + n);
}

void MixerAudioBackend::StartCapture(size_t maxSamples) {
    if (!open_) return;
    {
        std::lock_guard<std::mutex> lock(captureMutex_);
        captured_.clear();
        captureLimit_ = maxSamples;
        capturing_ = true;
    }
    Mix_SetPostMix(&MixerAudioBackend::CaptureMix, this);
}

std::vector<int16_t> MixerAudioBackend::TakeCaptured() {
    std::lock_guard<std::mutex> lock(captureMutex_);
    std::vector<int16_t> out;
    out.swap(captured_);
    return out;
}

void MixerAudioBackend::StopCapture() {
    if (open_) Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> lock(captureMutex_);
    capturing_ = false;
}

}  // namespace engine
