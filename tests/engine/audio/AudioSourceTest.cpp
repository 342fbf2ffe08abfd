#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "support/AllocationCount.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class AudioTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioSystem::Get().UseNull();
        tone = AudioClip::Tone("beep", 440, 0.5f);
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip = nullptr, bool playOnAwake = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = std::move(clip);
        return s;
    }
    std::shared_ptr<AudioClip> tone;
};

TEST_F(AudioTest, IsPlayingFollowsTheClipsLengthInRealTime) {
    ASSERT_NEAR(tone->length(), 0.5f, 1e-4f);
    AudioSource* s = Source(tone);
    Step();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Engine::Get().SetTimeScale(0);  // a paused game still hears its sounds end
    Step(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    Step(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    Step(12, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), 0.5f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
    AudioSource* s = Source();
    Step();
    s->PlayOneShot(AudioClip::Tone("a", 300, 0.2f), 0.5f);
    s->PlayOneShot(tone);
    EXPECT_TRUE(s->isPlaying());
    Step(4, 0.1f);
    EXPECT_TRUE(s->isPlaying());  // the longer one is still going
    Step(3, 0.1f);
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ASourcePlaysOnlyWhileItsObjectIsActive) {
    AudioSource* s = Source(tone, true);
    Step();
    EXPECT_TRUE(s->isPlaying());  // played on start
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    s->PlayOneShot(tone);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());  // plays on awake again when enabled
}

TEST_F(AudioTest, PlayClipAtPointLeavesNoObjectBehind) {
    Step();
    size_t before = Engine::Get().objectCount();
    AudioSource::PlayClipAtPoint(tone, {3, 0, 0}, 0.8f);
    EXPECT_EQ(Engine::Get().objectCount(), before + 1);
    Step(8, 0.1f);
    EXPECT_EQ(Engine::Get().objectCount(), before);
}

// What the sources asked the device to play.
struct CountingBackend : NullAudioBackend {
    explicit CountingBackend(std::vector<std::string>* out) : played(out) {}
    int Play(const std::shared_ptr<AudioClip>& clip, float, float, bool) override {
        played->push_back(clip->name());
        return 1;
    }
    std::vector<std::string>* played;
};

// Holds the sound maker inside a clip's maker until opened.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> entered{false};
};

bool MadeWithin(const AudioClip& clip, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!clip.made() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return clip.made();
}

TEST_F(AudioTest, ABackgroundClipIsWaitedForInSilenceAndPlaysFromItsStartOnceMade) {
    std::vector<std::string> played;
    AudioSystem::Get().SetBackend(std::make_unique<CountingBackend>(&played));
    Gate gate;
    std::atomic<int> makes{0};
    std::thread::id madeOn;
    auto track = AudioClip::Background("track", [&] {
        gate.entered = true;
        // Bounded, so that a frame that makes the clip itself fails rather than hangs.
        gate.opened.wait_for(std::chrono::seconds(10));
        madeOn = std::this_thread::get_id();
        ++makes;
        return tone->samples();
    });
    ASSERT_TRUE(track);
    AudioSource* s = Source(track);
    Step();
    s->Play();
    // No frame makes the clip or waits for it: the source keeps silent, its clock at the start.
    Step(3, 0.1f);
    EXPECT_FALSE(track->made());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    EXPECT_TRUE(played.empty());

    gate.open.set_value();
    ASSERT_TRUE(MadeWithin(*track, std::chrono::seconds(30)));
    Step(1, 0.1f);
    EXPECT_EQ(played, std::vector<std::string>{"track"});
    EXPECT_EQ(s->time(), 0.0f);  // sent to the device this frame, not heard yet
    Step(4, 0.1f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    EXPECT_TRUE(s->isPlaying());
    Step(2, 0.1f);
    EXPECT_FALSE(s->isPlaying());  // it keeps the length of what was made
    EXPECT_EQ(track->samples(), tone->samples());
    EXPECT_EQ(makes, 1);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    AudioSystem::Get().UseNull();
}

// A clip on demand costs nothing until it is first asked for: a source that plays it has it made by
// the sound maker and waits for it; one that needs its samples at once makes it itself.
TEST_F(AudioTest, AClipOnDemandIsMadeOnlyOnceItIsFirstAskedFor) {
    std::vector<std::string> played;
    AudioSystem::Get().SetBackend(std::make_unique<CountingBackend>(&played));
    std::atomic<int> makes{0};
    std::thread::id madeOn;
    auto track = AudioClip::OnDemand("track", [&] {
        madeOn = std::this_thread::get_id();
        ++makes;
        return tone->samples();
    });
    ASSERT_TRUE(track);
    // Left alone, nothing makes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(makes, 0);

    AudioSource* s = Source(track);
    Step();
    s->Play();
    ASSERT_TRUE(MadeWithin(*track, std::chrono::seconds(30)));
    EXPECT_NE(madeOn, std::this_thread::get_id());
    Step(1, 0.1f);
    EXPECT_EQ(played, std::vector<std::string>{"track"});
    Step(4, 0.1f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    EXPECT_EQ(track->samples(), tone->samples());
    EXPECT_EQ(makes, 1);

    auto needed = AudioClip::OnDemand(
        "needed",
        [&] {
            madeOn = std::this_thread::get_id();
            return std::vector<int16_t>(6, 3);
        },
        1);
    EXPECT_EQ(needed->frames(), 6);  // mono: one sample a frame
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    EXPECT_TRUE(needed->made());
    AudioSystem::Get().UseNull();
}

TEST_F(AudioTest, ABackgroundClipIsMadeOnceByTheSoundMakerOrTheThreadThatNeedsItFirst) {
    const auto main = std::this_thread::get_id();
    // The sound maker held inside the first clip: the second, queued behind it, is made by the thread
    // that asks for its samples.
    Gate gate;
    std::atomic<int> firstMakes{0};
    std::thread::id madeOn;
    auto first = AudioClip::Background("first", [&] {
        gate.entered = true;
        gate.opened.wait_for(std::chrono::seconds(10));
        ++firstMakes;
        return tone->samples();
    });
    auto second = AudioClip::Background("second", [&] {
        madeOn = std::this_thread::get_id();
        return std::vector<int16_t>(8, 7);
    });
    ASSERT_TRUE(first && second);
    while (!gate.entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(second->frames(), 4);
    EXPECT_EQ(madeOn, main);

    // The first is waited for while the sound maker makes it, not made a second time.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open.set_value();
    });
    EXPECT_EQ(first->samples(), tone->samples());
    opener.join();
    EXPECT_EQ(firstMakes, 1);

    // Samples FromSamples would refuse: a silent clip that plays for no time, and an error line.
    Log::SetEchoToStderr(false);
    auto odd = AudioClip::Background("odd", [] { return std::vector<int16_t>(3, 100); });
    ASSERT_TRUE(MadeWithin(*odd, std::chrono::seconds(30)));
    EXPECT_EQ(odd->frames(), 0);
    AudioSource* o = Source(odd);
    Step();
    o->Play();
    Step();
    EXPECT_FALSE(o->isPlaying());
    EXPECT_EQ(Log::Count(LogType::Error), 1);
    EXPECT_FALSE(AudioClip::Background("none", nullptr));
}

TEST_F(AudioTest, WavFilesLoadAndConvertAndBadPathsAreRefused) {
    // One second of 8-bit mono at 22 050 Hz.
    const int rate = 22050, n = rate;
    std::vector<char> wav;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v));
        wav.push_back(static_cast<char>(v >> 8));
    };
    auto tag = [&](const char* t) { wav.insert(wav.end(), t, t + 4); };
    tag("RIFF");
    u32(36 + n);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    tag("data");
    u32(n);
    for (int i = 0; i < n; ++i) wav.push_back(static_cast<char>(i % 50 < 25 ? 200 : 56));
    std::ofstream(dataDir() + "/hit.wav", std::ios::binary)
        .write(wav.data(), static_cast<std::streamsize>(wav.size()));

    Paths::SetAssetsDirectory(dataDir());
    auto clip = AudioClip::Load("hit");  // the extension may be left out
    Log::SetEchoToStderr(false);
    auto refused = AudioClip::Load("../hit.wav");
    auto missing = AudioClip::Load("nothing-here");
    Paths::SetAssetsDirectory("");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "hit");
    EXPECT_NEAR(clip->length(), 1.0f, 0.01f);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(missing);
    EXPECT_EQ(Log::Count(LogType::Error), 2);
}

TEST_F(AudioTest, TheMixerCapsItsVoicesAndSourcesKeepTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudioBackend mixer;
    if (!mixer.Open(4)) GTEST_SKIP() << "no dummy audio device: " << Log::LastMessage();
    int heard = 0;
    for (int i = 0; i < 6; ++i)
        if (mixer.Play(tone, 1.0f, i % 2 ? 1.25f : 1.0f, false) >= 0) ++heard;
    EXPECT_EQ(heard, 4);
    mixer.StopAll();
    EXPECT_GE(mixer.Play(tone, 1.0f, 1.0f, true), 0);
    mixer.Close();

    // Through the system: more sources than voices all run their course.
    ASSERT_TRUE(AudioSystem::Get().UseMixer());
    std::vector<AudioSource*> archers;
    for (int i = 0; i < AudioSystem::kMaxVoices + 8; ++i) archers.push_back(Source());
    Step();
    for (AudioSource* a : archers) a->PlayOneShot(tone);
    Step(3, 0.1f);
    for (AudioSource* a : archers) EXPECT_TRUE(a->isPlaying());
    Step(4, 0.1f);
    for (AudioSource* a : archers) EXPECT_FALSE(a->isPlaying());
    AudioSystem::Get().UseNull();
}

// A battle plays its short pitched and mono hits many times a second, and its war cries and gates
// (mono clips long enough to be widened as they play) again and again: heard again after other
// sounds, none of them makes its chunk anew. A copy of megabytes (a music track at another pitch) is
// let go once idle.
TEST_F(AudioTest, TheMixerKeepsWhatAClipPlaysAgainAndLetsLongCopiesGo) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudioBackend mixer;
    if (!mixer.Open(4)) GTEST_SKIP() << "no dummy audio device: " << Log::LastMessage();
    auto mono = [](const char* name, float seconds) {
        return AudioClip::FromMono(
            name, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 900));
    };
    auto hit = mono("hit", 0.3f), shout = mono("shout", 0.4f), warCry = mono("warCry", 1.8f),
         march = mono("march", 30.0f);
    auto replayAllocations = [&](const std::shared_ptr<AudioClip>& clip, float pitch) {
        mixer.Stop(mixer.Play(clip, 1.0f, pitch, false));
        mixer.Stop(mixer.Play(shout, 1.0f, 0.9f, false));
        mixer.Stop(mixer.Play(mono("first", 0.2f), 1.0f, 1.0f, false));  // a sound heard for the first time
        const long long before = testsupport::AllocationsOnThisThread();
        const int voice = mixer.Play(clip, 1.0f, pitch, false);
        const long long made = testsupport::AllocationsOnThisThread() - before;
        EXPECT_GE(voice, 0);
        mixer.Stop(voice);
        return made;
    };
    EXPECT_EQ(replayAllocations(hit, 1.1f), 0);
    EXPECT_EQ(replayAllocations(hit, 1.0f), 0);
    EXPECT_EQ(replayAllocations(warCry, 1.0f), 0);
    EXPECT_GT(replayAllocations(march, 1.1f), 0);
    // Music playing on holds a copy of megabytes that cannot go: the hits' copies still stay.
    const int music = mixer.Play(march, 1.0f, 1.0f, true);
    EXPECT_EQ(replayAllocations(hit, 1.1f), 0);
    EXPECT_EQ(replayAllocations(warCry, 1.0f), 0);
    EXPECT_GE(music, 0);
    mixer.Close();
}

// Remembers the volumes the sources ask for.
struct RecordingBackend : NullAudioBackend {
    explicit RecordingBackend(std::vector<float>* out) : volumes(out) {}
    int Play(const std::shared_ptr<AudioClip>&, float v, float, bool) override {
        volumes->push_back(v);
        return 7;
    }
    void SetVolume(int, float v) override { volumes->push_back(v); }
    std::vector<float>* volumes;
};

TEST_F(AudioTest, VolumeFollowsMuteMasterAndDistanceFromTheListener) {
    std::vector<float> volumes;
    AudioSystem::Get().SetBackend(std::make_unique<RecordingBackend>(&volumes));
    GameObject::Create("Listener")->AddComponent<AudioListener>();
    AudioSource* s = Source(tone);
    s->loop = true;
    s->volume = 0.8f;
    s->spatialBlend = 1;
    s->minDistance = 2;
    s->transform().SetPosition({8, 0, 0});
    Step();
    s->Play();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_NEAR(volumes.back(), 0.8f * 2 / 8, 1e-5f);
    s->transform().SetPosition({1, 0, 0});  // inside the minimum distance: full volume
    Step();
    EXPECT_NEAR(volumes.back(), 0.8f, 1e-5f);
    AudioListener::volume = 0.5f;
    Step();
    EXPECT_NEAR(volumes.back(), 0.4f, 1e-5f);
    s->mute = true;
    Step();
    EXPECT_EQ(volumes.back(), 0.0f);
    AudioListener::volume = 1.0f;
    AudioSystem::Get().UseNull();
}

}  // namespace
