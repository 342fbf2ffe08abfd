/*
 * Builds a fixed, repeatable scene in the global engine and steps it against an SDL window. The
 * window is opened first, because BuildWorld already draws its warm-up frames through the same
 * Frame call that the benchmarks time. Positions, angles and speeds all come from loop indices, so
 * each build lays out the same load.
 */
#include "RenderBenchScene.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace {

using namespace engine;

// Circles its start point, so its trail keeps dropping points.
class Circler : public Behaviour {
  public:
    Vector3 center;
    float radius = 1, speed = 3, angle = 0;
    void Update() override {
        angle += speed * Time::deltaTime();
        transform().SetPosition(center + Vector3{std::cos(angle) * radius, std::sin(angle) * radius, 0});
    }
};

std::shared_ptr<Texture> Disc(uint8_t r, uint8_t g, uint8_t b) {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The half moves the sample to the pixel's centre, making the disc symmetric: dx runs
            // from -15.5 to 15.5.
            float dx = x - n / 2 + 0.5f, dy = y - n / 2 + 0.5f;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // The squared radius is 32 * 32 / 4 = 256; a corner pixel gives 480.5 and stays
            // transparent.
            p[3] = dx * dx + dy * dy < n * n / 4 ? 255 : 0;
        }
    return Texture::FromPixels(n, n, std::move(px));
}

}  // namespace

std::unique_ptr<SdlBackend> RenderBenchScene::OpenWindow() {
    // SDL reads these when it initialises, so they must be set before Open; the final 1 overwrites
    // values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto window = std::make_unique<SdlBackend>();
    if (!window->Open("Render benchmark", 1280, 720)) return nullptr;
    return window;
}

void RenderBenchScene::BuildWorld(SdlBackend& window) {
    Engine& e = Engine::Get();
    e.Reset();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 0, -30});
    cam->AddComponent<Camera>();

    const std::shared_ptr<Texture> textures[] = {Disc(220, 60, 60), Disc(60, 160, 220), Disc(240, 200, 60),
                                                 Disc(90, 200, 90)};
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("Sprite");
        // Fifty columns by twenty rows, with z cycling through seven depths from 0 to 3.
        g->transform().SetPosition({-24.0f + (i % 50) * 0.98f, -13.0f + (i / 50) * 1.3f, (i % 7) * 0.5f});
        g->transform().SetEulerAngles({0, 0, static_cast<float>(i * 13 % 360)});
        auto* s = g->AddComponent<SpriteRenderer>();
        s->sprite = textures[(i / 50) % 4];  // a row shares a picture
        s->size = {0.9f, 0.9f};
    }
    for (int i = 0; i < 250; ++i) {
        GameObject* g = GameObject::Create("Trail");
        auto* c = g->AddComponent<Circler>();
        // At z -1 the trails lie nearer the camera, at -30, than any sprite.
        c->center = {-22.0f + (i % 25) * 1.8f, -11.0f + (i / 25) * 2.4f, -1};
        c->radius = 0.7f;
        c->speed = 2.0f + (i % 5) * 0.5f;
        // Start angles in radians differ, so the circlers do not move in step.
        c->angle = static_cast<float>(i);
        auto* t = g->AddComponent<TrailRenderer>();
        t->time = 1.0f;
        t->minVertexDistance = 0.05f;
        t->startWidth = 0.2f;
        t->endWidth = 0.0f;
        t->startColor = {1, 1, 1, 1};
        t->endColor = {0.5f, 0.7f, 1, 0};
    }
    // Sixty frames of 1/60 second match the trails' time of 1.0; a longer trail time needs more
    // frames here.
    for (int i = 0; i < 60; ++i) Frame(window);
}

void RenderBenchScene::Frame(SdlBackend& window, float deltaSeconds) {
    window.PollEvents();
    Engine::Get().Frame(deltaSeconds);
    window.Present();
}
