// The auto-player's frame times kept in fixed memory: percentiles as a sorted list gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tools/autoplayer/FrameTimes.h"

namespace {

// What a sorted copy of every sample answers (the figures the run printed before).
double Exact(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
}

TEST(AutoPlayerFrameTimes, PercentilesStayWithinAPerCentOfTheSortedList) {
    // Mostly fast frames, a slow tail and a few long hitches, as a run of waves gives them.
    std::mt19937 random(7);
    std::lognormal_distribution<double> frame(-2.0, 0.8);
    std::vector<double> samples;
    autoplayer::FrameTimes times;
    for (int i = 0; i < 200000; ++i) {
        const double ms = i % 5000 == 0 ? 400.0 + i / 1000.0 : frame(random);
        samples.push_back(ms);
        times.Add(ms);
    }
    EXPECT_EQ(times.Count(), samples.size());
    for (double q : {0.5, 0.9, 0.99, 0.999}) {
        const double exact = Exact(samples, q);
        EXPECT_NEAR(times.Percentile(q), exact, exact * 0.01) << "q=" << q;
    }
    EXPECT_DOUBLE_EQ(times.Max(), *std::max_element(samples.begin(), samples.end()));
}

TEST(AutoPlayerFrameTimes, EdgesOfTheRange) {
    autoplayer::FrameTimes none;
    EXPECT_EQ(none.Percentile(0.5), 0.0);
    autoplayer::FrameTimes times;
    times.Add(0.0);        // below the first bucket
    times.Add(-1.0);       // a clock that went back counts as nothing
    times.Add(600000.0);   // ten minutes: past the last bucket
    EXPECT_LE(times.Percentile(0.5), 0.0011);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 600000.0) << "the top is never above the maximum, nor far under it";
    EXPECT_DOUBLE_EQ(times.Max(), 600000.0);
}

}  // namespace
