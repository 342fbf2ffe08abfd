#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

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

}  // namespace
