// The world's drawing alone inside the heaviest home wave's frames, headless: the same set-up as
// BM_HomeWaveHeaviest (wave 1446, the camp at its top levels, the meter spent as it fills), and in each of
// 300 frames the processor time from the render system's clear of the surface to its first overlay, i.e.
// every camera's walk over the renderers, the culling, the draw list and its submission. The frame runs
// as the game's does: the walk sees the transforms the frame's updates just moved.
// Run: castra_bench --benchmark_filter=RenderHeadless
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace {

// The null surface, noting when the render system clears it (the start of the world's drawing).
class TimedNullGraphics : public engine::NullGraphics {
  public:
    void Clear(engine::Color c) override {
        NullGraphics::Clear(c);
        clearedCpu = autoplayer::ThreadCpuSeconds();
        clearedAllocations = benchsupport::AllocationCount();
    }
    double clearedCpu = -1;
    long long clearedAllocations = 0;
};

void BM_RenderHeadlessHeaviestWave(benchmark::State& state) {
    constexpr int kFrames = 300;
    benchsupport::FreshGame("render-headless", 1446);
    TimedNullGraphics surface;
    engine::Graphics::SetCurrent(&surface);
    autoplayer::Options options;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::StartHeaviestWave(player);
    for (int i = 0; i < 30 * 20; ++i) player.FightForBench();

    // The overlay drawn first marks the end of the world's drawing.
    double walkCpu = -1;
    long long walkAllocations = 0;
    const int marker = engine::RenderSystem::Get().AddOverlay(INT_MIN, [&](engine::Graphics&) {
        if (surface.clearedCpu < 0) return;
        walkCpu = autoplayer::ThreadCpuSeconds() - surface.clearedCpu;
        walkAllocations = benchsupport::AllocationCount() - surface.clearedAllocations;
    });
    std::vector<double> walks;
    std::vector<long long> allocations;
    walks.reserve(kFrames);
    allocations.reserve(kFrames);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            player.PressForBench();
            walkCpu = -1;
            engine::Engine::Get().Frame(1.0f / 30.0f);
            if (walkCpu < 0) continue;
            walks.push_back(walkCpu * 1e6);
            allocations.push_back(walkAllocations);
        }
    }
    engine::RenderSystem::Get().RemoveOverlay(marker);
    if (!walks.empty()) {
        std::sort(walks.begin(), walks.end());
        std::sort(allocations.begin(), allocations.end());
        double total = 0;
        for (double w : walks) total += w;
        long long allocated = 0;
        for (long long a : allocations) allocated += a;
        state.counters["walk_cpu_mean_us"] = total / static_cast<double>(walks.size());
        state.counters["walk_cpu_p50_us"] = walks[walks.size() / 2];
        state.counters["walk_cpu_p99_us"] = walks[std::min(walks.size() - 1, walks.size() * 99 / 100)];
        state.counters["walk_allocs_mean"] = static_cast<double>(allocated) / static_cast<double>(allocations.size());
    }
    const auto& last = engine::RenderSystem::Get().lastFrame();
    state.counters["cameras"] = last.cameras;
    state.counters["drawCalls"] = last.drawCalls;
    state.counters["renderersDrawn"] = last.renderersDrawn;
    state.counters["renderers"] = static_cast<double>(engine::Renderer::enabledCount());
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
    benchsupport::EndGame();
    engine::Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_RenderHeadlessHeaviestWave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
