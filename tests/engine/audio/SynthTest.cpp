#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"
#include "support/ResidentMemory.h"

namespace {

using engine::SynthBuffer;
using engine::SynthNote;

float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(SynthTest, ALoopWrapsWhatRunsPastItsEndAndAOneShotCutsIt) {
    const SynthNote late{.start = 0.9f, .length = 0.3f, .frequency = 440, .amplitude = 0.5f};
    SynthBuffer loop(1.0f, true), once(1.0f, false);
    loop.AddNote(late);
    once.AddNote(late);
    EXPECT_GT(Peak(loop.samples(), 0, 4410), 0.4f);  // the note's tail at the loop's start
    EXPECT_EQ(Peak(once.samples(), 0, 4410), 0.0f);
    EXPECT_GT(Peak(once.samples(), 40000, 44100), 0.4f);
    EXPECT_EQ(loop.samples().size(), 44100u);
}

TEST(SynthTest, TheSameCallsGiveTheSameSamplesAndNormalizeReachesThePeak) {
    auto make = [] {
        SynthBuffer b(0.5f);
        b.AddNoise(0, 0.3f, 0.5f, 7, 0.8f, 0.1f);
        b.AddPluck(0.1f, 220, 0.4f, 0.3f, 9);
        b.AddNote({.start = 0.2f,
                   .length = 0.1f,
                   .frequency = 300,
                   .amplitude = 0.3f,
                   .waveform = engine::Waveform::Saw,
                   .frequencyEnd = 150,
                   .darken = 0.5f});
        b.Normalize(0.8f);
        return b;
    };
    SynthBuffer a = make(), b = make();
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NEAR(Peak(a.samples(), 0, a.samples().size()), 0.8f, 1e-6f);
    SynthBuffer silent(0.1f);
    silent.Normalize(0.8f);  // nothing to scale, and no division by zero
    EXPECT_EQ(Peak(silent.samples(), 0, silent.samples().size()), 0.0f);

    auto clip = a.ToClip("mix");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), static_cast<int>(a.samples().size()));
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
}


// What the device is handed for a clip at a pitch: the mixer's chunk, as 16-bit stereo.
std::vector<int16_t> PlayedAs(engine::MixerAudioBackend& mixer, const std::shared_ptr<engine::AudioClip>& clip,
                              float pitch) {
    const int voice = mixer.Play(clip, 0.0f, pitch, false);
    if (voice < 0) return {};
    Mix_Chunk* chunk = Mix_GetChunk(voice & 0xFF);  // the voice's channel
    if (!chunk) return {};
    std::vector<int16_t> out(chunk->alen / sizeof(int16_t));
    std::memcpy(out.data(), chunk->abuf, out.size() * sizeof(int16_t));
    mixer.StopAll();
    return out;
}

struct PitchCase {
    const char* name;
    float pitch;
};

void PrintTo(const PitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SynthClipPitch : public ::testing::TestWithParam<PitchCase> {};

// A synthesised clip is kept mono, half the memory, and is heard sample for sample as the stereo
// clip with both sides alike that it used to be.
TEST_P(SynthClipPitch, AMonoClipPlaysAsItsStereoTwin) {
    SynthBuffer b(0.4f);
    b.AddNoise(0, 0.2f, 0.5f, 3, 0.6f, 0.1f);
    b.AddNote({.start = 0.1f, .length = 0.2f, .frequency = 330, .amplitude = 0.4f});
    auto mono = b.ToClip("mono");
    auto stereo = engine::AudioClip::FromSamples("stereo", b.ToStereo());
    ASSERT_TRUE(mono && stereo);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->samples().size() * 2, stereo->samples().size());
    EXPECT_EQ(mono->frames(), stereo->frames());
    EXPECT_EQ(mono->length(), stereo->length());

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioBackend mixer;
    if (!mixer.Open(4)) GTEST_SKIP() << "no dummy audio device: " << engine::Log::LastMessage();
    const std::vector<int16_t> twin = PlayedAs(mixer, stereo, GetParam().pitch);
    ASSERT_FALSE(twin.empty());
    EXPECT_EQ(PlayedAs(mixer, mono, GetParam().pitch), twin);
    // Played again, once its first chunk has been let go, it is the same.
    EXPECT_EQ(PlayedAs(mixer, engine::SynthBuffer(0.1f).ToClip("other"), 1.0f).size(), 8820u);
    EXPECT_EQ(PlayedAs(mixer, mono, GetParam().pitch), twin);
    mixer.Close();
}

INSTANTIATE_TEST_SUITE_P(Pitches, SynthClipPitch,
                         ::testing::Values(PitchCase{"AsMade", 1.0f}, PitchCase{"Lower", 0.8f},
                                           PitchCase{"Higher", 1.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clip whose making failed is silent at any pitch: nothing is read before its (empty) start.
TEST(SynthClipMixer, AClipThatFailedToBeMadePlaysSilentAtAnyPitch) {
    engine::Log::SetEchoToStderr(false);
    auto failed = engine::AudioClip::Background("broken", []() -> std::vector<int16_t> {
        throw std::runtime_error("no recipe");
    }, 1);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->frames(), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioBackend mixer;
    if (!mixer.Open(4)) GTEST_SKIP() << "no dummy audio device: " << engine::Log::LastMessage();
    for (float pitch : {1.0f, 0.8f, 1.25f}) EXPECT_TRUE(PlayedAs(mixer, failed, pitch).empty()) << pitch;
    mixer.Close();
    engine::Log::SetEchoToStderr(true);
}

// What the device was sent while `clip` played looping at `volume`, from its first sound on: `samples`
// of 16-bit stereo.
std::vector<int16_t> Heard(engine::MixerAudioBackend& mixer, const std::shared_ptr<engine::AudioClip>& clip,
                           float volume, size_t samples) {
    mixer.StartCapture(samples + 44100 * 2);
    if (mixer.Play(clip, volume, 1.0f, true) < 0) return {};
    std::vector<int16_t> heard;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t first = std::string::npos;
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<int16_t> more = mixer.TakeCaptured();
        heard.insert(heard.end(), more.begin(), more.end());
        if (first == std::string::npos)
            for (size_t i = 0; i < heard.size() && first == std::string::npos; ++i)
                if (heard[i] != 0) first = i / 2 * 2;
        if (first != std::string::npos && heard.size() >= first + samples) break;
    }
    mixer.StopAll();
    mixer.StopCapture();
    if (first == std::string::npos || heard.size() < first + samples) return {};
    return {heard.begin() + static_cast<long>(first), heard.begin() + static_cast<long>(first + samples)};
}

// A music track is mono and long: it is heard as its stereo twin, across its loop and at a volume,
// without a stereo copy of it held while it plays.
TEST(SynthClipMixer, ALongMonoClipIsHeardAsItsStereoTwinWithoutACopy) {
    SynthBuffer b(1.2f, true);
    b.AddNoise(0, 1.2f, 0.4f, 5, 0.5f, 0.8f);
    for (int i = 0; i < 6; ++i)
        b.AddNote({.start = 0.2f * i, .length = 0.3f, .frequency = 220.0f + 40 * i, .amplitude = 0.3f});
    auto mono = b.ToClip("track");
    auto stereo = engine::AudioClip::FromSamples("twin", b.ToStereo());
    ASSERT_TRUE(mono && stereo);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioBackend mixer;
    if (!mixer.Open(4)) GTEST_SKIP() << "no dummy audio device: " << engine::Log::LastMessage();
    const size_t past = static_cast<size_t>(mono->frames()) * 2 * 5 / 2;  // two and a half times round
    const std::vector<int16_t> twin = Heard(mixer, stereo, 0.6f, past);
    ASSERT_EQ(twin.size(), past);
    EXPECT_EQ(Heard(mixer, mono, 0.6f, past), twin);

    // Thirty seconds of track: its stereo would be 5 MB more held.
    std::vector<int16_t> samples(44100 * 30);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i % 2000 - 1000);
    auto track = engine::AudioClip::FromMono("long", std::move(samples));
    const long before = testsupport::ResidentKb();
    const int voice = mixer.Play(track, 1.0f, 1.0f, true);
    ASSERT_GE(voice, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LT(testsupport::ResidentKb() - before, 2048);
    mixer.Close();
}

}  // namespace
