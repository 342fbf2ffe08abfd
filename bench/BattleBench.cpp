// Three hundred soldiers fighting on the camp's field, 150 a side: every frame of the engine with the
// soldiers' own work, their searches, obstacle rays, contacts and javelins. The frame times of ten
// seconds of melee are measured one by one and their 50th and 99th percentiles reported, and the same
// of the battle's own work without the physics step (game_p50_ms, game_p99_ms); the same battle runs
// once with the grid and once with the all-pairs broadphase, in the same run.
// The second benchmark adds the worst case of missiles: 500 projectiles, 250 of them in flight with their
// trails and the rest stuck in the ground, and counts the heap allocations of each measured frame.
// Run: castra_bench --benchmark_filter=Battle
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "PhysicsStepClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "game/app/StaticState.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/services/GameSounds.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace {

using engine::Vector3;
using game::CohortStance;

constexpr float kFrame = 1.0f / 30.0f;

void BuildField() {
    auto* floor = engine::GameObject::Create("Floor");
    floor->SetTag("Floor");
    floor->transform().SetPosition({30, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 30});
    auto* gate = engine::GameObject::Create("Gate");
    gate->SetTag(game::GateController::kGateTag);
    auto* wall = gate->AddComponent<engine::BoxCollider>();
    wall->SetSize({1, 3, 30});
    wall->SetCenter({-0.5f, 1.5f, 0});
    gate->AddComponent<game::GateController>()->gateLifeActual = 1e9f;
    for (auto [tag, x] : {std::pair{game::Cohort::kBattlefieldEndTag, 14.0f},
                          std::pair{game::Cohort::kBattlefieldStartTag, 60.0f}}) {
        auto* mark = engine::GameObject::Create(tag);
        mark->SetTag(tag);
        mark->transform().SetPosition({x, 0, 0});
    }
}

// One side: 18 cohorts of eight and one of six, in three lines of lanes, every line of the four kinds.
void SpawnSide(CohortStance stance, const char* people) {
    const bool attacker = stance == CohortStance::Attacker;
    const char* lines[] = {"Melee/Cohort_Melee_0", "Spear/Cohort_Spear_0", "Ranged/Cohort_Ranged_0",
                           "Mounted/Cohort_Mounted_0"};
    for (int i = 0; i < 19; ++i) {
        const int lane = i % 6 - 3, rank = i / 6;
        const Vector3 at = attacker ? Vector3(36.0f + rank * 4.0f, 0, lane * 4.0f + 2.0f)
                                    : Vector3(10.0f - rank * 3.0f, 0, lane * 4.0f + 2.0f);
        const std::string path = std::string("Soldiers/") + people + lines[i % 4];
        engine::GameObject* root = engine::Instantiate(
            engine::Resources::Load(path), at, engine::Quaternion::Euler(0, attacker ? 180.0f : 0.0f, 0));
        auto* cohort = root->GetComponent<game::Cohort>();
        cohort->SetCohortData(400, 6, 4, 0, 1);
        cohort->stance = stance;
        cohort->InitializeCohort(i == 18 ? 6 : 8);
    }
}

int CountFighting() {
    int n = 0;
    for (const char* tag : {game::CohortSoldier::kTagAttack, game::CohortSoldier::kTagDefence})
        for (auto* g : engine::GameObject::FindGameObjectsWithTag(tag))
            if (auto* s = g->GetComponent<game::CohortSoldier>();
                s && s->state == game::CohortSoldierState::Fighting)
                ++n;
    return n;
}

void StartBattle(bool allPairs) {
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
    game::RegisterHeroData();
    game::GameSounds::RegisterSoundPools();
    game::RegisterCohortTemplates();
    engine::Random::InitState(2024);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    engine::PhysicsSystem::Get().SetBroadphase(allPairs ? engine::PhysicsSystem::Broadphase::AllPairs
                                                        : engine::PhysicsSystem::Broadphase::Grid);
    BuildField();
    SpawnSide(CohortStance::Defender, "Roman/");
    SpawnSide(CohortStance::Attacker, "Gaul/");
}

void EndBattle() {
    engine::PhysicsSystem::Get().SetBroadphase(engine::PhysicsSystem::Broadphase::Grid);
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
}

// Ten seconds of frames, each timed, with the allocations made during each.
void MeasureFrames(benchmark::State& state) {
    std::vector<double> frames, game;
    std::vector<long long> allocations;
    frames.reserve(300);
    game.reserve(300);
    benchsupport::EnsurePhysicsStepMarks();
    allocations.reserve(300);
    for (auto _ : state) {
        frames.clear();
        allocations.clear();
        for (int i = 0; i < 30 * 10; ++i) {
            const long long a0 = benchsupport::AllocationCount();
            benchsupport::PhysicsStepClock& step = benchsupport::ThePhysicsStepClock();
            step.armed = true;
            step.frameMs = 0.0;
            const double c0 = autoplayer::ThreadCpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            engine::Engine::Get().Frame(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            step.armed = false;
            game.push_back((autoplayer::ThreadCpuSeconds() - c0) * 1000.0 - step.frameMs);
            allocations.push_back(benchsupport::AllocationCount() - a0);
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    std::sort(game.begin(), game.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
    };
    std::sort(allocations.begin(), allocations.end());
    long long total = 0;
    for (long long a : allocations) total += a;
    auto& physics = engine::PhysicsSystem::Get();
    state.counters["p50_ms"] = at(sorted, 0.50);
    state.counters["p99_ms"] = at(sorted, 0.99);
    state.counters["max_ms"] = sorted.back();
    // The battle's own work, on the processor clock, without the physics step (its queries stay in).
    state.counters["game_p50_ms"] = at(game, 0.50);
    state.counters["game_p99_ms"] = at(game, 0.99);
    state.counters["allocs_mean"] = static_cast<double>(total) / static_cast<double>(allocations.size());
    state.counters["allocs_p50"] = static_cast<double>(allocations[allocations.size() / 2]);
    state.counters["allocs_max"] = static_cast<double>(allocations.back());
    state.counters["fighting"] = CountFighting();
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
}

void BM_BattleSoldiers(benchmark::State& state) {
    StartBattle(state.range(0) != 0);
    // The lines march until they meet.
    for (int i = 0; i < 30 * 8; ++i) engine::Engine::Get().Frame(kFrame);
    MeasureFrames(state);
    state.SetLabel(state.range(0) ? "all pairs" : "grid");
    EndBattle();
}
BENCHMARK(BM_BattleSoldiers)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// 250 javelins lying in the ground, and 250 on long, high arcs over the field (past the whole measured
// time, above every soldier), each with its trail.
void LaunchMissiles() {
    const engine::TemplateRef javelin = engine::Resources::Load(game::ArrowBehaviour::kJavalinePath);
    for (int i = 0; i < 500; ++i) {
        const bool flying = i % 2 == 0;
        const float x = 4.0f + static_cast<float>(i % 50) * 1.1f,
                    z = static_cast<float>(i / 50) * 2.5f - 12.0f;
        engine::GameObject* g =
            engine::Instantiate(javelin, Vector3(x, flying ? 6.0f : 1.0f, z), engine::Quaternion::identity());
        g->SetTag("JavalineGate");
        auto* arrow = g->GetComponent<game::ArrowBehaviour>();
        arrow->timeToDestroy = 1e9f;
        if (flying)
            arrow->SetTarget({x - 8.0f, 9.0f, z}, {x - 16.0f, 5.0f, z + 1.0f}, 30.0f, 1.0f, nullptr);
        else
            arrow->SetTarget({x - 0.3f, 1.0f, z}, {x - 0.6f, 0.0f, z}, 0.3f, 1.0f, nullptr);
    }
}

void BM_BattleProjectiles(benchmark::State& state) {
    StartBattle(false);
    for (int i = 0; i < 30 * 7; ++i) engine::Engine::Get().Frame(kFrame);
    LaunchMissiles();
    // The ground javelins land and their trails go.
    for (int i = 0; i < 30 * 2; ++i) engine::Engine::Get().Frame(kFrame);
    MeasureFrames(state);
    int flying = 0, stuck = 0;
    for (auto* g : engine::GameObject::FindGameObjectsWithTag("JavalineGate"))
        if (auto* arrow = g->GetComponent<game::ArrowBehaviour>()) ++(arrow->isStucked ? stuck : flying);
    state.counters["flying"] = flying;
    state.counters["stuck"] = stuck;
    EndBattle();
}
BENCHMARK(BM_BattleProjectiles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
