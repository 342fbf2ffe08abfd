/*
 * Samples the noise over a grid for range, smoothness and spread, then checks the points where its
 * value is fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Noise.h"

namespace {

using engine::Noise;

TEST(Noise, GridStaysInRangeAndVariesSmoothly) {
    float lo = 1, hi = 0;
    for (float x = -20.0f; x <= 20.0f; x += 0.137f) {
        for (float y = -20.0f; y <= 20.0f; y += 0.113f) {
            float n = Noise::PerlinNoise(x, y);
            ASSERT_GE(n, -0.05f) << x << "," << y;
            ASSERT_LE(n, 1.05f) << x << "," << y;
            // A step of 0.001 may change the value by less than 0.01, which bounds the slope at
            // about 10.
            ASSERT_LT(std::fabs(Noise::PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << "," << y;
            ASSERT_LT(std::fabs(Noise::PerlinNoise(x, y + 0.001f) - n), 0.01f) << x << "," << y;
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    }
    // A constant 0.5 would pass every check in the loop; this one rules it out.
    EXPECT_GT(hi - lo, 0.5f) << "the noise is not flat";
}

// Gradient noise is zero at lattice points, which lands mid-range at 0.5; NaN and infinity give
// the same value.
TEST(Noise, WholeNumberAndNonFinitePointsGiveOneHalf) {
    for (float p : {0.0f, 3.0f, -7.0f, 255.0f, 256.0f, 1000.0f})
        EXPECT_FLOAT_EQ(Noise::PerlinNoise(p, -p), 0.5f) << p;
    EXPECT_FLOAT_EQ(Noise::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.5f), 0.5f);
    EXPECT_FLOAT_EQ(Noise::PerlinNoise(1.5f, std::numeric_limits<float>::infinity()), 0.5f);
}

}  // namespace
