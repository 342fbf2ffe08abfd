// Drawing the world through the window backend with SDL's software renderer at 1280×720.
#include <benchmark/benchmark.h>

#include "RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

static void BM_RenderWorld_1000Sprites_250Trails(benchmark::State& state) {
    auto window = RenderBenchScene::OpenWindow();
    if (!window) {
        // SkipWithError only marks the run as failed; it does not leave the function, so the
        // return is needed before window is dereferenced.
        state.SkipWithError("SDL could not open the offscreen window");
        return;
    }
    RenderBenchScene::BuildWorld(*window);
    for (auto _ : state) RenderBenchScene::Frame(*window);
    // The library divides a kIsRate counter by the measured time: 300 iterations in 3 seconds read
    // as 100.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["drawCalls"] = engine::RenderSystem::Get().lastFrame().drawCalls;
    state.counters["renderer"] = window->rendererName() == "software" ? 1 : 0;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_RenderWorld_1000Sprites_250Trails)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The rasteriser alone (what the software renderer draws with): 200 half-transparent panels of
// 320×180 and a line of text on each, over a 1280×720 frame.
#include "engine/app/RasterGraphics.h"

static void BM_Raster_200Panels(benchmark::State& state) {
    engine::RasterGraphics g;
    g.SetSize(1280, 720);
    for (auto _ : state) {
        g.Clear(engine::Color::black());
        for (int i = 0; i < 200; ++i) {
            // x stays within 0 to 959 and y within 0 to 539, so the far edges reach at most 1279
            // and 719 and no panel is cut by the frame. Panel 10 lands at x = 970 % 960 = 10, y =
            // 530.
            float x = static_cast<float>((i * 97) % 960), y = static_cast<float>((i * 53) % 540);
            g.FillRect({x, y, 320, 180}, engine::Color{0.2f, 0.3f, 0.5f, 0.8f});
            engine::TextStyle style;
            style.size = 20;
            g.DrawText("Wave 12 · 波次", style, {x, y, 320, 180});
        }
        g.EndFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Raster_200Panels)->Unit(benchmark::kMillisecond);
