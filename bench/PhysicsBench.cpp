// One fixed physics step of a full battle: 300 capsule soldiers walking on bodies, 500 box projectiles
// in flight (half moved like tweens, half by bodies), 1,000 static and trigger colliders along a 120-unit
// battlefield, and 100 ray casts a step (5,000 a second at 50 steps a second). Run once with the grid and
// once against everything, in the same run. BM_BattleFixedStepStillField keeps the same battle and lays
// more still colliders on the ground beyond it (the rest of a long field, as dense as the battle's): a
// step should cost the same whatever stands there.
// Run: castra_bench --benchmark_filter=Battle
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// What a soldier's own script does with its contacts: look at the other's tag.
class ContactCounter : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override { enters += other->CompareTag("Gate") ? 2 : 1; }
    void OnTriggerStay(Collider* other) override { stays += other->CompareTag("Gate") ? 2 : 1; }
    long enters = 0, stays = 0;
};

struct Battle {
    std::vector<Rigidbody*> soldiers;
    std::vector<Transform*> tweened;
    std::vector<Rigidbody*> bolts;
    std::mt19937 rng{1234};
    long rayHits = 0;

    // `extraStill` more stakes and zones on the field past the battle, as dense as those within it.
    void Build(int extraStill = 0) {
        Engine::Get().Reset();
        LayerMask::SetLayerName(8, "CameraColliders");
        LayerMask::SetLayerName(9, "Warfare");
        std::uniform_real_distribution<float> x(0.0f, 120.0f), z(-2.5f, 2.5f), u(0.0f, 1.0f);

        auto* floor = GameObject::Create("Floor");
        floor->SetTag("Floor");
        floor->SetLayer(9);
        floor->transform().SetPosition({60, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({130, 1, 12});
        for (float edge : {-2.0f, 122.0f}) {
            auto* bound = GameObject::Create("CameraBound");
            bound->SetLayer(8);
            bound->transform().SetPosition({edge, 5, 0});
            bound->AddComponent<BoxCollider>()->SetSize({1, 20, 30});
        }
        for (int i = 0; i < 300; ++i) {
            auto* g = GameObject::Create("Soldier");
            g->SetTag(i % 2 ? "CohortAttack" : "CohortDefence");
            g->transform().SetPosition({x(rng), 0.9f, z(rng)});
            auto* body = g->AddComponent<Rigidbody>();
            auto* capsule = g->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            auto* contact = g->AddComponent<BoxCollider>();
            contact->SetIsTrigger(true);
            contact->SetSize({0.8f, 1.8f, 0.8f});
            g->AddComponent<ContactCounter>();
            body->SetVelocity({(i % 2 ? -1.0f : 1.0f) * (1.0f + u(rng)), 0, 0});
            soldiers.push_back(body);
        }
        for (int i = 0; i < 500; ++i) {
            auto* g = GameObject::Create("Javelin");
            g->SetTag(i % 2 ? "JavalineAttack" : "JavalineDefence");
            g->transform().SetPosition({x(rng), 0.5f + 3 * u(rng), z(rng)});
            g->transform().SetRotation(Quaternion::Euler(0, 0, -30 * u(rng)));
            auto* box = g->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({0.6f, 0.08f, 0.08f});
            if (i % 2) {
                tweened.push_back(&g->transform());
            } else {
                auto* body = g->AddComponent<Rigidbody>();
                body->SetUseGravity(false);
                body->SetVelocity({i % 4 ? 12.0f : -12.0f, 0, 0});
                bolts.push_back(body);
            }
        }
        for (int i = 0; i < 1000; ++i) {
            auto* g = GameObject::Create(i % 2 ? "Zone" : "Stake");
            g->transform().SetPosition({x(rng), 0.3f + u(rng), (u(rng) - 0.5f) * 8});
            if (i % 4 == 0) {
                g->AddComponent<SphereCollider>()->SetRadius(0.2f + 0.3f * u(rng));
            } else {
                auto* box = g->AddComponent<BoxCollider>();
                box->SetSize({0.2f + u(rng), 0.2f + u(rng), 0.2f + u(rng)});
                box->SetIsTrigger(i % 2 == 1);
            }
        }
        std::uniform_real_distribution<float> beyond(130.0f, 130.0f + 0.12f * static_cast<float>(extraStill));
        for (int i = 0; i < extraStill; ++i) {
            auto* g = GameObject::Create(i % 2 ? "Zone" : "Stake");
            g->transform().SetPosition({beyond(rng), 0.3f + u(rng), (u(rng) - 0.5f) * 8});
            auto* box = g->AddComponent<BoxCollider>();
            box->SetSize({0.2f + u(rng), 0.2f + u(rng), 0.2f + u(rng)});
            box->SetIsTrigger(i % 2 == 1);
        }
        auto* gate = GameObject::Create("Gate");
        gate->SetTag("Gate");
        gate->transform().SetPosition({-0.5f, 1, 0});
        gate->AddComponent<BoxCollider>()->SetSize({1, 2, 8});
    }

    // What the game does between two steps: soldiers re-steer, tweens move javelins, bolts wrap round.
    void Move(int step) {
        for (size_t i = 0; i < soldiers.size(); ++i) {
            Rigidbody* b = soldiers[i];
            float px = b->position().x;
            Vector3 v = b->velocity();
            if ((px < 1 && v.x < 0) || (px > 119 && v.x > 0)) b->SetVelocity({-v.x, 0, 0});
        }
        for (size_t i = 0; i < tweened.size(); ++i) {
            Transform* t = tweened[i];
            Vector3 p = t->position();
            float phase = (step + static_cast<int>(i)) % 100 * 0.01f;
            p.x += i % 2 ? 0.2f : -0.2f;
            if (p.x > 120) p.x -= 120;
            if (p.x < 0) p.x += 120;
            p.y = 0.2f + 3.0f * phase * (1 - phase) * 4;
            t->SetPosition(p);
        }
        for (Rigidbody* b : bolts) {
            Vector3 p = b->position();
            if (p.x > 120 || p.x < 0) b->transform().SetPosition({p.x > 120 ? 0.0f : 120.0f, p.y, p.z});
        }
    }

    // 100 rays: 70 soldier obstacle rays, 20 arrow steps, 8 pointer rays onto the field, 2 camera edges.
    void Rays(int step) {
        RaycastHit buffer[4];
        int mask = Physics::kDefaultRaycastLayers;
        for (int i = 0; i < 70; ++i) {
            Rigidbody* s = soldiers[(step * 70 + i) % soldiers.size()];
            Vector3 from = s->position() + Vector3(0, 0.5f, 0);
            Vector3 dir =
                Quaternion::Euler(0, (i % 7 - 3) * 35.0f, 0) * Vector3(s->velocity().x > 0 ? 1 : -1, 0, 0);
            rayHits += Physics::RaycastNonAlloc(Ray{from, dir}, buffer, 1.25f, mask);
        }
        for (int i = 0; i < 20; ++i) {
            Transform* t = tweened[(step * 20 + i) % tweened.size()];
            rayHits += Physics::Raycast(t->position(), {1, -0.3f, 0}, 0.5f, mask) ? 1 : 0;
        }
        int warfare = LayerMask::GetMask("Warfare");
        for (int i = 0; i < 8; ++i) {
            Vector3 camera{15.0f * i + 5, 20, -15};
            rayHits += Physics::RaycastNonAlloc(Ray{camera, {0, -0.8f, 0.6f}}, buffer, 500, warfare);
        }
        int edges = LayerMask::GetMask("CameraColliders");
        for (float dir : {-1.0f, 1.0f})
            rayHits += Physics::Raycast({60, 5, 0}, {dir, 0, 0}, Physics::kInfinity, edges) ? 1 : 0;
    }
};

// Settles the built battle, then plays the timed steps: the game's moves, its rays, one fixed step.
void PlaySteps(benchmark::State& state, Battle& battle) {
    auto& physics = PhysicsSystem::Get();
    for (int i = 0; i < 5; ++i) physics.OnFixedStep(0.02f);  // settle onto the floor
    int step = 0;
    // The fixed step alone, apart from the game's moves and rays (whose first ray re-reads what moved).
    // The rays apart too (their first re-reads what the moves changed, as a game's first query does).
    std::chrono::steady_clock::duration inStep{}, inRays{};
    for (auto _ : state) {
        battle.Move(step);
        const auto raysFrom = std::chrono::steady_clock::now();
        battle.Rays(step);
        const auto before = std::chrono::steady_clock::now();
        physics.OnFixedStep(0.02f);
        const auto after = std::chrono::steady_clock::now();
        inRays += before - raysFrom;
        inStep += after - before;
        ++step;
    }
    const auto perStep = [&](std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / std::max(step, 1);
    };
    state.counters["stepMs"] = perStep(inStep);
    state.counters["raysMs"] = perStep(inRays);
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.counters["rayHitsPerStep"] = static_cast<double>(battle.rayHits) / std::max(step, 1);
    Engine::Get().Reset();
}

void BM_BattleFixedStep(benchmark::State& state) {
    Battle battle;
    battle.Build();
    PhysicsSystem::Get().SetBroadphase(state.range(0) ? PhysicsSystem::Broadphase::AllPairs
                                                      : PhysicsSystem::Broadphase::Grid);
    state.SetLabel(state.range(0) ? "all pairs" : "grid");
    PlaySteps(state, battle);
}
// The same 250 steps in both modes, so that both simulate the same battle: their counters must agree.
BENCHMARK(BM_BattleFixedStep)->Arg(0)->Arg(1)->Iterations(250)->Unit(benchmark::kMillisecond);

// The same battle (the same 1,100 moving colliders), with 0 to 32,000 more still ones beyond it.
void BM_BattleFixedStepStillField(benchmark::State& state) {
    Battle battle;
    // The extra colliders are drawn after the battle's own, so the battle itself is the same at every count.
    battle.Build(static_cast<int>(state.range(0)));
    PlaySteps(state, battle);
}
BENCHMARK(BM_BattleFixedStepStillField)
    ->Arg(0)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Iterations(250)
    ->Unit(benchmark::kMillisecond);

}  // namespace
