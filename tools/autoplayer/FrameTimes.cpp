#include "tools/autoplayer/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace autoplayer {
namespace {

const double kLogGrowth = std::log(1.01);

}  // namespace

void FrameTimes::Add(double ms) {
    ms = std::max(ms, 0.0);
    max_ = std::max(max_, ms);
    ++count_;
    // Everything under the smallest bucket's edge lands in the first, everything past the last in
    // the last: a minute-long frame is a hang whatever its length.
    const double position = ms > kSmallestMs ? std::log(ms / kSmallestMs) / kLogGrowth : 0.0;
    const int bucket = std::clamp(static_cast<int>(position), 0, kBuckets - 1);
    ++buckets_[static_cast<std::size_t>(bucket)];
}

double FrameTimes::Percentile(double q) const {
    if (count_ == 0) return 0.0;
    // The rank of the frame asked for, counted from 1, as a sorted list's index would give it.
    const auto rank = std::min<std::uint64_t>(count_, static_cast<std::uint64_t>(q * static_cast<double>(count_)) + 1);
    // The top frame is the maximum, kept exactly; so are the frames past the last bucket's edge.
    if (rank == count_) return max_;
    std::uint64_t seen = 0;
    for (int bucket = 0; bucket < kBuckets - 1; ++bucket) {
        seen += buckets_[static_cast<std::size_t>(bucket)];
        if (seen >= rank) {
            const double middle = kSmallestMs * std::exp((bucket + 0.5) * kLogGrowth);
            return std::min(middle, max_);
        }
    }
    return max_;
}

}  // namespace autoplayer
