// The interface's cost per frame: a full-screen canvas with 200 widgets (images, labels, buttons in
// a scroll view) laid out and drawn into the null surface, and a pointer ray cast through it.
#include <benchmark/benchmark.h>

#include <string>

#include "HostInterface.h"
#include "RenderBenchScene.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// 80 images, 60 labels, 40 buttons (each an image and a label) in a grid, and a list of 20 rows.
void BuildScreen(bool resetFirst = true) {
    if (resetFirst) Engine::Get().Reset();
    Canvas& canvas = UiFactory::CreateCanvas("Hud");
    GameObject& root = canvas.gameObject();
    UiFactory::CreateImage(root, "Background", Color(0.1f, 0.1f, 0.1f)).rectTransform().Stretch();
    int n = 0;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 20 && n < 180; ++col, ++n) {
            Vector2 anchor{(col + 0.5f) / 20.0f, (row + 0.5f) / 10.0f};
            RectTransform* r = nullptr;
            if (n % 9 < 4) {
                Image& img =
                    UiFactory::CreateImage(root, "Icon" + std::to_string(n), Color(0.8f, 0.5f, 0.2f));
                if (n % 2) {
                    img.SetType(Image::Type::Filled);
                    img.SetFillAmount(0.6f);
                }
                r = &img.rectTransform();
            } else if (n % 9 < 7) {
                r = &UiFactory::CreateText(root, "Label" + std::to_string(n), "1,234", 18).rectTransform();
            } else {
                r = &RectTransform::Of(
                    UiFactory::CreateButton(root, "Button" + std::to_string(n), "OK").gameObject());
            }
            r->SetAnchors(anchor, anchor);
            r->SetSizeDelta({56, 56});
        }
    }
    ScrollRect& list = UiFactory::CreateScrollView(root, "List");
    RectTransform::Of(list.gameObject()).Place({1, 0}, {-10, 10}, {300, 60});
    list.content()->SetSizeDelta({0, 20 * 40});
    for (int i = 0; i < 20; ++i) {
        Image& rowImage =
            UiFactory::CreateImage(list.content()->gameObject(), "Row", Color(0.3f, 0.3f, 0.6f));
        rowImage.rectTransform().SetAnchors({0, 1}, {1, 1});
        rowImage.rectTransform().SetPivot({0.5f, 1});
        rowImage.rectTransform().SetSizeDelta({-10, 36});
        rowImage.rectTransform().SetAnchoredPosition({0, -40.0f * i});
    }
}

void BM_UiLayoutAndDraw(benchmark::State& state) {
    NullGraphics g(1280, 720);
    Graphics::SetCurrent(&g);
    BuildScreen();
    bool big = false;
    for (auto _ : state) {
        // A new screen size each frame: the whole tree lays out again.
        g.SetSize(big ? 1920 : 1280, big ? 1080 : 720);
        big = !big;
        g.Clear(Color::black());
        UiSystem::Draw(g);
        benchmark::DoNotOptimize(g.geometryCalls);
    }
    state.counters["drawCalls"] = g.geometryCalls + g.textCalls;
    Engine::Get().Reset();
    Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_UiDraw(benchmark::State& state) {
    NullGraphics g(1280, 720);
    Graphics::SetCurrent(&g);
    BuildScreen();
    for (auto _ : state) {
        g.Clear(Color::black());
        UiSystem::Draw(g);
        benchmark::DoNotOptimize(g.geometryCalls);
    }
    Engine::Get().Reset();
    Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    NullGraphics g(1280, 720);
    Graphics::SetCurrent(&g);
    BuildScreen();
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({640, 360}));
    Engine::Get().Reset();
    Graphics::SetCurrent(nullptr);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

// The whole picture through the window backend with SDL's software renderer at 1280×720: the world
// of the render benchmark (1,000 sprites, 250 trails) with the 200-widget canvas over it.
void BM_RenderWorldAndCanvas(benchmark::State& state) {
    auto window = RenderBenchScene::OpenWindow();
    if (!window) {
        state.SkipWithError("SDL could not open the offscreen window");
        return;
    }
    RenderBenchScene::BuildWorld(*window);
    BuildScreen(false);
    {
        // Measured as before, with the deterministic fallback; the interface as the host draws it.
        benchsupport::HostInterface ui(false);
        for (auto _ : state) RenderBenchScene::Frame(*window);
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    Engine::Get().Reset();
}
BENCHMARK(BM_RenderWorldAndCanvas)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
