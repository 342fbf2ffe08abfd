/*
 * Builds a whole scene in code: Build creates the objects one after another, sets up their
 * components and leaves them to the engine. Solid parts go through Shape, which hands back the
 * renderer for further settings, and the banner's picture is computed by BannerImage instead of
 * being loaded. Nothing looks for objects of an earlier call, so a second Build would add a second
 * camp on top of the first.
 */
#include "game/app/DemoScene.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/app/DemoOrbit.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ShapeKind;
using engine::Vector3;

// A red banner with a golden eagle-like chevron and border, drawn pixel by pixel.
std::shared_ptr<engine::Texture> BannerImage() {
    const int w = 32, h = 48;
    std::vector<uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels lie row by row, four bytes each: x 1 on row 1 starts at (32 + 1) * 4 = 132.
            uint8_t* p = &px[(y * w + x) * 4];
            bool border = x < 2 || x >= w - 2 || y < 2;
            // The cut widens by two pixels a side with each row: on row 40 the limit is 0 and
            // nothing is cleared, on row 47 it is 14 and x 3 to 29 become transparent.
            bool tail = y >= h - 8 && std::abs(x - w / 2) < (y - (h - 8)) * 2;  // the swallowtail cut
            // Two arms move one pixel outward every two rows. On row 20 their distance from the
            // middle is 5, give or take one, so x 10 to 12 and 20 to 22 turn gold.
            bool chevron = std::abs(std::abs(x - w / 2) - (y - 10) / 2) < 2 && y > 10 && y < 34;
            Color c = tail                  ? Color::clear()
                      : (border || chevron) ? Color{0.95f, 0.78f, 0.2f, 1}
                                            : Color{0.7f, 0.1f, 0.1f, 1};
            // Channels run from 0 to 1 and the cast drops the fraction: 0.95 * 255 = 242.25 is
            // stored as 242.
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(c.a * 255);
        }
    return engine::Texture::FromPixels(w, h, std::move(px));
}

engine::ShapeRenderer* Shape(const char* name, ShapeKind kind, Vector3 pos, Vector3 size, Color color,
                             Vector3 euler = {}) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    g->transform().SetEulerAngles(euler);
    auto* s = g->AddComponent<engine::ShapeRenderer>();
    s->shape = kind;
    s->size = size;
    s->color = color;
    return s;
}

}  // namespace

void DemoScene::Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->transform().SetPosition({0, 7, -14});
    // Aimed only once the position is set, because the direction depends on where the camera
    // stands.
    cam->transform().LookAt({0, 1, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 50;
    camera->backgroundColor = {0.45f, 0.65f, 0.85f, 1};

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -40, 0});
    sun->AddComponent<engine::Light>();

    // No depth buffer: the ground goes first by its sorting order, whatever its distance.
    auto* ground =
        Shape("Ground", ShapeKind::Disc, {0, 0, 0}, {26, 26, 0}, {0.35f, 0.55f, 0.25f, 1}, {90, 0, 0});
    ground->segments = 48;
    ground->sortingOrder = -10;
    // The camp's wall with a gate and two towers.
    const Color stone{0.78f, 0.72f, 0.6f, 1};
    // Each box of the camp stands at half its height, so its base meets the ground at 0. The left
    // wall spans x -7.5 to -1.5, where the 3 wide gate begins, and its outer end reaches into the
    // tower, which covers -8.9 to -7.1. Change a width and the neighbour's position must follow.
    Shape("Wall Left", ShapeKind::Box, {-4.5f, 1, 3}, {6, 2, 0.8f}, stone);
    Shape("Wall Right", ShapeKind::Box, {4.5f, 1, 3}, {6, 2, 0.8f}, stone);
    Shape("Gate", ShapeKind::Box, {0, 0.9f, 3}, {3, 1.8f, 0.4f}, {0.45f, 0.28f, 0.15f, 1});
    Shape("Tower Left", ShapeKind::Box, {-8, 1.8f, 3}, {1.8f, 3.6f, 1.8f}, stone);
    Shape("Tower Right", ShapeKind::Box, {8, 1.8f, 3}, {1.8f, 3.6f, 1.8f}, stone);
    Shape("Tent", ShapeKind::Box, {-3, 0.6f, -2}, {1.6f, 1.2f, 2.2f}, {0.9f, 0.88f, 0.8f, 1}, {0, 25, 0});

    GameObject* banner = GameObject::Create("Banner");
    banner->transform().SetPosition({8, 4.8f, 2.9f});
    auto* sprite = banner->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = BannerImage();
    // The same 2 to 3 ratio as the 32 by 48 image, so the picture is not stretched.
    sprite->size = {1.2f, 1.8f};

    GameObject* rope = GameObject::Create("Rope");
    auto* line = rope->AddComponent<engine::LineRenderer>();
    std::vector<Vector3> sag;
    // Thirteen points, both ends included: the ends hang at height 3.7 over the towers' x of -8
    // and 8, and the middle one, t 0.5, drops to 2.5.
    for (int i = 0; i <= 12; ++i) {
        float t = i / 12.0f;
        sag.push_back({-8 + 16 * t, 3.7f - 1.2f * std::sin(t * engine::Mathf::PI), 3});
    }
    line->SetPositions(sag);
    line->SetWidth(0.06f);
    line->SetColor({0.3f, 0.2f, 0.1f, 1});

    GameObject* bird = GameObject::Create("Messenger");
    // No position is set here, since DemoOrbit writes it at each update.
    bird->AddComponent<DemoOrbit>();
    auto* trail = bird->AddComponent<engine::TrailRenderer>();
    // At the orbit's 1.2 radians a second, 1.5 seconds of trail cover 1.8 radians, a little over a
    // quarter of the ring.
    trail->time = 1.5f;
    trail->startWidth = 0.3f;
    trail->endWidth = 0.0f;
    trail->startColor = {1, 1, 1, 0.9f};
    trail->endColor = {0.6f, 0.8f, 1, 0};
    auto* body = bird->AddComponent<engine::ShapeRenderer>();
    body->size = {0.3f, 0.3f, 0.3f};
    body->color = {0.95f, 0.95f, 0.95f, 1};

    GameObject* fire = GameObject::Create("Campfire");
    fire->transform().SetPosition({1.5f, 0.1f, -1.5f});
    fire->transform().SetEulerAngles({-90, 0, 0});
    auto* sparks = fire->AddComponent<engine::ParticleSystem>();
    // With 40 sparks a second living 1.2 seconds each, about 48 are in the air at once.
    sparks->startLifetime = 1.2f;
    sparks->startSpeed = 2.0f;
    sparks->startSize = 0.35f;
    sparks->rateOverTime = 40;
    sparks->shapeAngle = 20;
    sparks->shapeRadius = 0.3f;
    sparks->gravityModifier = -0.1f;
    sparks->simulationSpace = engine::ParticleSimulationSpace::World;
    sparks->startColor = {1, 0.6f, 0.15f, 1};
    sparks->colorOverLifetimeEnd = {1, 0.2f, 0.05f, 0};
    Shape("Logs", ShapeKind::Box, {1.5f, 0.1f, -1.5f}, {0.8f, 0.2f, 0.8f}, {0.35f, 0.2f, 0.1f, 1},
          {0, 45, 0});
}

}  // namespace game
