/*
 * Seeds the shared generator and checks that sequences repeat, that draws keep to their bounds and
 * spread evenly, and what empty ranges give. Each sequence test seeds first, because the state
 * carries over between tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using engine::Random;

// Mixes the three kinds of draw, so a seed must reproduce them all.
std::vector<float> Draws(int seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Value());
    out.push_back(static_cast<float>(Random::Range(0, 1000)));
    out.push_back(Random::Range(-3.0f, 3.0f));
    return out;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    EXPECT_NE(Draws(0), Draws(-1));
}

TEST(Random, DrawsStayInTheirRanges) {
    Random::InitState(7);
    int hits[4] = {0, 0, 0, 0};
    bool sawLowHalf = false, sawHighHalf = false;
    int quadrants[4] = {0, 0, 0, 0};
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        float f = Random::Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        float swapped = Random::Range(5.0f, 2.0f);
        ASSERT_GE(swapped, 2.0f);
        ASSERT_LE(swapped, 5.0f);
        // The upper bound is excluded for ints: 3 to 6 come out, filling hits[0] to hits[3].
        int k = Random::Range(3, 7);
        ASSERT_GE(k, 3);
        ASSERT_LT(k, 7);
        hits[k - 3]++;
        // The width of this range does not fit in an int.
        int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        (wide < 0 ? sawLowHalf : sawHighHalf) = true;
        auto p = Random::InsideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f);
        quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
    }
    // Each bucket expects 5000 of 20000 draws, give or take 1000.
    for (int h : hits) EXPECT_NEAR(h, n / 4, n / 20);
    for (int q : quadrants) EXPECT_NEAR(q, n / 4, n / 20);
    EXPECT_TRUE(sawLowHalf && sawHighHalf);
}

TEST(Random, EmptyIntRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed int bounds give the first argument, while reversed float bounds still span the
    // range.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
