/*
 * Checks the generated sounds and the pools that group them. The first test walks over the named
 * clips, measuring loudness, peak, length and how each one ends, and then asks for an unknown
 * name. The second registers the audio resources, loads each pool by its path and compares it with
 * the clip list that GameSounds gives for the same path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"
#include "support/GameTest.h"

namespace {

using game::GameSounds;

class GameSoundsTest : public testsupport::GameTest {};

// Root mean square over the half-open range [from, to); an empty range gives 0 instead of dividing
// by zero.
double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST_F(GameSoundsTest, EveryClipIsMadeAudibleWithinRangeAndTheSameEachTime) {
    size_t tracks = 0;
    for (const std::string& name : GameSounds::Names()) {
        SCOPED_TRACE(name);
        auto clip = GameSounds::Clip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(GameSounds::Clip(name), clip);  // made once
        const auto& s = clip->samples();
        EXPECT_GT(Rms(s, 0, s.size()), 300.0);
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, 32767);  // nothing clipped
        // rfind with position 0 matches only at the start, so it works as a prefix test.
        const bool loop = name.rfind("Music/", 0) == 0 || name.rfind("Ambient/", 0) == 0;
        if (name.rfind("Music/", 0) == 0) {
            ++tracks;
            EXPECT_GT(clip->length(), 8.0f);
            EXPECT_LT(clip->length(), 25.0f);
        } else if (!loop) {
            EXPECT_LT(clip->length(), 3.0f);
            EXPECT_LT(std::abs(s[s.size() - 2]), 200);  // a one-shot ends on silence, without a click
        }
        if (loop) {
            // A loop keeps sounding across its join rather than stopping dead at the end.
            EXPECT_GT(Rms(s, s.size() - 4410, s.size()), 100.0);
            EXPECT_GT(Rms(s, 0, 4410), 100.0);
        }
    }
    EXPECT_EQ(tracks, 6u);

    // The unknown name logs an error on purpose, so the echo is turned off first; the name must
    // give a null clip and exactly one error.
    engine::Log::SetEchoToStderr(false);
    EXPECT_FALSE(GameSounds::Clip("Sfx/NoSuchSound"));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
}

TEST_F(GameSoundsTest, EveryPoolLoadsWithAllItsClips) {
    // Registration comes before the loads below, which find the pools by path.
    game::RegisterAudioResources();
    for (const std::string& path : GameSounds::PoolPaths()) {
        SCOPED_TRACE(path);
        auto pool = engine::Resources::LoadAsset<game::SoundPool>(path);
        ASSERT_TRUE(pool);
        EXPECT_EQ(pool->volumeModifier, 1.0f);
        ASSERT_FALSE(pool->audios.empty());
        EXPECT_EQ(pool->audios.size(), GameSounds::PoolClips(path).size());
        EXPECT_TRUE(pool->GetRandomSound());
    }
    auto music = engine::Resources::LoadAsset<game::SoundPool>(GameSounds::POOL_MUSIC);
    ASSERT_EQ(music->audios.size(), 6u);
    // Tracks are chosen by their index in this pool, so the order matters as well as the count.
    EXPECT_EQ(music->audios[5]->name(), "Music/PreInvasion");
}

}  // namespace
