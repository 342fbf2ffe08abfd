/*
 * Turns one process-wide 64-bit generator into floats, ints and points. The generator is built and
 * seeded on first use, and its mutex guards both reseeding and each draw. After InitState the
 * results repeat only if the same calls come in the same order, since some calls take a varying
 * number of draws.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Generator {
    std::mutex mutex;
    std::uint64_t s0 = 0, s1 = 0;

    Generator() {
        std::uint64_t seed = 0;
        try {
            std::random_device device;
            seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (const std::exception&) {
            seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
        Seed(seed);
    }

    // Called with the mutex held, or before the generator is shared.
    void Seed(std::uint64_t seed) {
        // SplitMix advances the local seed, so the two calls give different words.
        s0 = SplitMix(seed);
        s1 = SplitMix(seed);
        if (s0 == 0 && s1 == 0) s1 = 1;  // the one state xorshift never leaves
    }

    std::uint64_t Next() {
        std::uint64_t x = s0;
        const std::uint64_t y = s1;
        s0 = y;
        x ^= x << 23;
        s1 = x ^ y ^ (x >> 17) ^ (y >> 26);
        return s1 + y;
    }
};

Generator& G() {
    static Generator g;
    return g;
}

std::uint64_t Draw() {
    auto& g = G();
    std::lock_guard lock(g.mutex);
    return g.Next();
}

constexpr std::uint64_t kUnit = 1ull << 24;  // a float holds 24 significant bits

}  // namespace

void Random::InitState(int seed) {
    auto& g = G();
    std::lock_guard lock(g.mutex);
    g.Seed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

float Random::Value() {
    // The top 24 bits convert exactly, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(Draw() >> 40) / static_cast<float>(kUnit);
}

float Random::Range(float min, float max) {
    // Dividing by kUnit - 1 lets t reach exactly 1, so max can come up.
    float t = static_cast<float>(Draw() >> 40) / static_cast<float>(kUnit - 1);
    float v = min + (max - min) * t;
    // Rounding could carry v past an end; ordering the bounds also allows min above max.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    // Returns without a draw, so the sequence does not advance.
    if (min >= maxExclusive) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(min));
    // Rejects the top sliver of draws that would favour the low values.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // The limit is a multiple of span: for span 10 the six highest values are redrawn, leaving
    // each remainder equally likely.
    std::uint64_t r = Draw();
    while (r >= limit) r = Draw();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        // Braces fix the order of evaluation, so x is drawn before y.
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
