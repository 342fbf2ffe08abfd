// Drawing the world through the window backend with SDL's software renderer at 1280×720.
#include <benchmark/benchmark.h>

#include "RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

static void BM_RenderWorld_1000Sprites_250Trails(benchmark::State& state) {
    auto window = RenderBenchScene::OpenWindow();
    if (!window) {
        state.SkipWithError("SDL could not open the offscreen window");
        return;
    }
    RenderBenchScene::BuildWorld(*window);
    for (auto _ : state) RenderBenchScene::Frame(*window);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    state.counters["renderer"] = window->rendererName() == "software" ? 1 : 0;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_RenderWorld_1000Sprites_250Trails)->Unit(benchmark::kMillisecond)->MinTime(3.0);
