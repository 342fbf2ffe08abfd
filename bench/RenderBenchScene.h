#pragma once
// The world the drawing benchmarks draw: a 1280×720 window on SDL's software renderer with the
// offscreen video driver, 1,000 sprites and 250 moving trails under a perspective camera. A benchmark
// of the interface builds this first and adds its canvas on top.
#include <memory>

#include "engine/app/SdlBackend.h"

class RenderBenchScene {
  public:
    // Opens the window; null when SDL cannot (the benchmark then reports an error).
    static std::unique_ptr<engine::SdlBackend> OpenWindow();
    // Fresh engine, then the camera, the sprites and the trails; runs a second of frames so the
    // trails are full.
    static void BuildWorld(engine::SdlBackend& window);
    // One frame as the host runs it: events, the engine's frame, presenting.
    static void Frame(engine::SdlBackend& window, float deltaSeconds = 1.0f / 60.0f);
};
