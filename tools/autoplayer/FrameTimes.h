#pragma once
// The frame times of a run in fixed memory, however long it plays: a histogram of logarithmic
// buckets, each about 1 % wide, from a microsecond to a minute. A percentile is read as its
// bucket's middle, so within about half a per cent of the exact figure; the maximum is exact.
#include <array>
#include <cstdint>

namespace autoplayer {

class FrameTimes {
  public:
    void Add(double ms);
    // The smallest time with at least `q` (0 to 1) of the frames at or below it; 0 without frames.
    double Percentile(double q) const;
    double Max() const { return max_; }
    std::uint64_t Count() const { return count_; }

  private:
    static constexpr double kSmallestMs = 0.001;
    static constexpr int kBuckets = 1800;  // 1.01^1800 covers a microsecond to over a minute
    std::array<std::uint64_t, kBuckets> buckets_{};
    std::uint64_t count_ = 0;
    double max_ = 0.0;
};

}  // namespace autoplayer
