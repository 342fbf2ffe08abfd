// The exact volume tests on the pairs a battle step meets most: soldiers' capsules and spheres against
// boxes, boxes against boxes, and the push of a capsule out of a box. Each common case runs beside the
// same shapes with the box turned a little, which takes the general path, so the two can be compared.
// Run: castra_bench --benchmark_filter=Shape
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {

struct Pair {
    Shape a, b;
};

constexpr int kPairs = 512;

// Boxes like a battlefield's stakes, zones and trigger boxes, turned about z by `turn` degrees at most.
Shape MakeBox(std::mt19937& rng, float turn) {
    std::uniform_real_distribution<float> x(0.0f, 4.0f), u(0.0f, 1.0f);
    Quaternion q =
        turn > 0.0f ? Quaternion::Euler(0, 0, -turn * (0.2f + 0.8f * u(rng))) : Quaternion::identity();
    return Shape::Box({x(rng), 0.3f + u(rng), (u(rng) - 0.5f) * 2}, q,
                      {0.1f + 0.5f * u(rng), 0.1f + 0.5f * u(rng), 0.1f + 0.5f * u(rng)});
}

// A standing soldier (radius 0.3, height 1.8), or a sphere when `sphere`.
Shape MakeRounded(std::mt19937& rng, bool sphere) {
    std::uniform_real_distribution<float> x(0.0f, 4.0f), u(0.0f, 1.0f);
    Vector3 c{x(rng), 0.9f, (u(rng) - 0.5f) * 2};
    if (sphere) return Shape::Sphere(c, 0.2f + 0.3f * u(rng));
    return Shape::Capsule(c - Vector3(0, 0.6f, 0), c + Vector3(0, 0.6f, 0), 0.3f);
}

// A javelin: 0.6 x 0.08 x 0.08, turned about z by up to 30 degrees.
Shape MakeJavelin(std::mt19937& rng) {
    std::uniform_real_distribution<float> x(0.0f, 4.0f), u(0.0f, 1.0f);
    return Shape::Box({x(rng), 0.5f + u(rng), (u(rng) - 0.5f) * 2}, Quaternion::Euler(0, 0, -30 * u(rng)),
                      {0.3f, 0.04f, 0.04f});
}

enum Case { kCapsuleBox, kSphereBox, kAlignedBoxes, kBoxJavelin };

// Pairs whose bounding boxes meet, as the broad phase hands them on; `turn` turns the boxes.
std::vector<Pair> MakePairs(Case c, float turn) {
    std::mt19937 rng(99);
    std::vector<Pair> pairs;
    while (pairs.size() < kPairs) {
        Pair p;
        switch (c) {
            case kCapsuleBox:
                p = {MakeRounded(rng, false), MakeBox(rng, turn)};
                break;
            case kSphereBox:
                p = {MakeRounded(rng, true), MakeBox(rng, turn)};
                break;
            case kAlignedBoxes:
                p = {MakeBox(rng, 0.0f), MakeBox(rng, turn)};
                break;
            case kBoxJavelin:
                p = {MakeBox(rng, turn), MakeJavelin(rng)};
                break;
        }
        if (p.a.bounds().Intersects(p.b.bounds())) pairs.push_back(p);
    }
    return pairs;
}

// range(0): the case; range(1): 0 for boxes on the world's axes, else turned by up to 30 degrees.
void BM_ShapeOverlap(benchmark::State& state) {
    auto pairs = MakePairs(static_cast<Case>(state.range(0)), state.range(1) ? 30.0f : 0.0f);
    long hits = 0;
    for (auto _ : state)
        for (const Pair& p : pairs) hits += Shape::Overlap(p.a, p.b, 0.01f) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kPairs);
    state.counters["overlapping"] = static_cast<double>(hits) / (state.iterations() * kPairs);
}
BENCHMARK(BM_ShapeOverlap)->ArgsProduct({{kCapsuleBox, kSphereBox, kAlignedBoxes, kBoxJavelin}, {0, 1}});

void BM_ShapePenetrate(benchmark::State& state) {
    auto pairs = MakePairs(static_cast<Case>(state.range(0)), state.range(1) ? 30.0f : 0.0f);
    float sum = 0.0f;
    for (auto _ : state)
        for (const Pair& p : pairs)
            if (auto pen = Shape::Penetrate(p.a, p.b)) sum += pen->depth + pen->point.x + pen->normal.y;
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPairs);
}
BENCHMARK(BM_ShapePenetrate)->ArgsProduct({{kCapsuleBox, kSphereBox}, {0, 1}});

}  // namespace
