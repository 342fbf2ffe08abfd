// The heaviest home wave drawn as a player's window draws it when SDL has only its software renderer:
// the same set-up as BM_HomeWaveHeaviest (wave 1446, the camp at its top levels, the meter spent as it
// fills), in an offscreen 1280×720 window whose frames the engine's rasteriser draws, the world and the
// battle's interface over it, measured with the real fonts, exactly as the host wires them. Each of 300
// frames is timed from the window's events to its present, with its heap allocations; the presses of
// the auto-player stay outside. With CASTRA_SHOTS_DIR set the last frame is kept as
// "bench-home-wave-drawn.png", to compare the pictures of two builds.
// Run: castra_bench --benchmark_filter=HomeWaveDrawn
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "HostInterface.h"
#include "RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace {

void BM_HomeWaveDrawnHeaviest(benchmark::State& state) {
    constexpr int kFrames = 300;
    auto window = RenderBenchScene::OpenWindow();
    if (!window) {
        state.SkipWithError("SDL could not open the offscreen window");
        return;
    }
    benchsupport::FreshGame("drawn", 1446);
    {
        benchsupport::HostInterface ui;
        autoplayer::Options options;
        autoplayer::AutoPlayer player(options);
        player.Start();
        benchsupport::StartHeaviestWave(player);
        // Until the whole wave is on the field, presented as the window would.
        for (int i = 0; i < 30 * 20; ++i) {
            player.PressForBench();
            RenderBenchScene::Frame(*window, 1.0f / 30.0f);
        }
        std::vector<double> frames;
        std::vector<long long> allocations;
        frames.reserve(kFrames);
        allocations.reserve(kFrames);
        for (auto _ : state) {
            for (int i = 0; i < kFrames; ++i) {
                player.PressForBench();
                const long long a0 = benchsupport::AllocationCount();
                const auto t0 = std::chrono::steady_clock::now();
                benchsupport::ArmAllocationTrace(true);
                RenderBenchScene::Frame(*window, 1.0f / 30.0f);
                benchsupport::ArmAllocationTrace(false);
                frames.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                allocations.push_back(benchsupport::AllocationCount() - a0);
            }
        }
        if (!frames.empty()) {
            double total = 0;
            for (double f : frames) total += f;
            long long allocated = 0;
            for (long long a : allocations) allocated += a;
            std::sort(frames.begin(), frames.end());
            std::sort(allocations.begin(), allocations.end());
            state.counters["fps"] = total > 0 ? 1000.0 * static_cast<double>(frames.size()) / total : 0.0;
            state.counters["p50_ms"] = frames[frames.size() / 2];
            state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
            state.counters["allocs_mean"] =
                static_cast<double>(allocated) / static_cast<double>(allocations.size());
            state.counters["allocs_p50"] = static_cast<double>(allocations[allocations.size() / 2]);
            // The worst frame: a level-up or a first sound shows here when the mean hides it.
            state.counters["allocs_max"] = static_cast<double>(allocations.back());
        }
        state.counters["soldiers"] = static_cast<double>(engine::FindObjectsOfType<game::CohortSoldier>().size());
        state.counters["projectiles"] =
            static_cast<double>(engine::FindObjectsOfType<game::ArrowBehaviour>().size());
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep)
            window->SaveScreenshot((std::filesystem::path(keep) / "bench-home-wave-drawn.png").string());
    }
    benchsupport::EndGame();
}
BENCHMARK(BM_HomeWaveDrawnHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
