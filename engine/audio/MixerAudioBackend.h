#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, a fixed number of them (the cap that keeps a
// hundred archers from choking the mix), pitch by resampling the clip once per pitch. A long mono
// clip at its own pitch (a music track) is widened to the device's stereo as it plays, a block at a
// time, instead of being copied whole.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override;
    // Opens the audio device; false with an error line when there is none.
    bool Open(int voices);
    void Close();

    int Play(const std::shared_ptr<AudioClip>& clip, float volume, float pitch, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    void SetPaused(int voice, bool paused) override;
    void StopAll() override;
    bool audible() const override { return open_; }

    // Keeps a copy of what the mixer sends to the device from now on (16-bit interleaved stereo),
    // up to maxSamples; TakeCaptured hands it over and starts a fresh copy. A way to hear the game
    // where no one listens: tests, and a device that writes to nothing.
    void StartCapture(size_t maxSamples);
    std::vector<int16_t> TakeCaptured();
    void StopCapture();

  private:
    struct Chunk {
        std::shared_ptr<AudioClip> clip;  // keeps the samples alive while the mixer reads them
        // The device's stereo for a pitch other than 1 or a mono clip; kept only while it plays.
        std::vector<int16_t> resampled;
        // For a clip widened as it plays: the chunk's samples are this many bytes of memory that only
        // ever reads as zeros (no page of it is resident); what is heard is written over the mixer's
        // copy of each block.
        void* silence = nullptr;
        size_t silenceBytes = 0;
        Mix_Chunk* chunk = nullptr;
    };
    // Mono clips at least this long, at their own pitch, are widened as they play.
    static constexpr int kWidenAsPlayedFrames = 44100;
    // One play of a widened clip: where in it the mixer is. The mixer hands its blocks in order, and
    // none runs past the chunk's end, where a looping play starts again from the beginning.
    struct Widening {
        std::shared_ptr<const AudioClip> clip;
        size_t at = 0;  // bytes of the stereo chunk mixed so far
        size_t bytes = 0;
    };
    static void Widen(int channel, void* stream, int bytes, void* widening);
    void FreeChunk(Chunk& c);
    // The kept chunk for a clip at a pitch, made when there is none; null when it cannot be made.
    const Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip, float pitch);
    // Whether a voice is playing the chunk.
    bool Playing(const Mix_Chunk* chunk) const;
    // Frees the chunks for which `drop` holds and no voice is playing.
    template <class Drop>
    void FreeIdleChunks(Drop drop);
    int Channel(int voice) const;
    bool open_ = false;
    bool startedAudio_ = false;
    int voices_ = 0;
    std::vector<int> owner_;  // the voice handle on each channel
    // The widening of each channel, for a widened clip's play on it.
    std::vector<Widening> widenings_;
    int nextHandle_ = 1;
    std::map<std::pair<uint64_t, int>, std::unique_ptr<Chunk>> chunks_;
    // Written on the mixer's thread.
    static void CaptureMix(void* self, unsigned char* stream, int bytes);
    std::mutex captureMutex_;
    std::vector<int16_t> captured_;
    size_t captureLimit_ = 0;
    bool capturing_ = false;
};

}  // namespace engine
