// A fingerprint of the battle as it plays: every frame of the heaviest home wave (as BM_HomeWaveHeaviest
// sets it up) folds every object's pose, every soldier's state and the soldier it aims at into one hash,
// and a whole wave of a mid game does the same at its end. Two builds that simulate alike print the same
// figures; a change meant to make the battle cheaper must leave them as they were.
// Run: castra_bench --benchmark_filter=BattleTrace
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace battletrace {


struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
};

void Fold(Hash& hash) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
        hash.Add(t->instanceId());
        const engine::Vector3 p = t->position();
        const engine::Quaternion q = t->rotation();
        hash.Add(p.x), hash.Add(p.y), hash.Add(p.z);
        hash.Add(q.x), hash.Add(q.y), hash.Add(q.z), hash.Add(q.w);
    }
    for (game::CohortSoldier* s : engine::FindObjectsOfType<game::CohortSoldier>()) {
        hash.Add(s->instanceId());
        hash.Add(static_cast<int>(s->state));
        hash.Add(s->targetObject ? s->targetObject->instanceId() : 0ull);
        hash.Add(s->statsHP);
    }
}

void TraceHeaviest(benchmark::State& state, bool drawWorld) {
    benchsupport::FreshGame("trace", 1446);
    autoplayer::Options options;
    options.drawWorld = drawWorld;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::StartHeaviestWave(player);
    Hash hash;
    for (auto _ : state) {
        for (int i = 0; i < 30 * 20; ++i) {
            player.FightForBench();
            Fold(hash);
        }
        for (int i = 0; i < 300; ++i) {
            player.PressForBench();
            engine::Engine::Get().Frame(1.0f / 30.0f);
            Fold(hash);
        }
    }
    std::fprintf(stderr, "battle trace, heaviest wave%s: %016llx\n", drawWorld ? "" : " (simulated)",
                 static_cast<unsigned long long>(hash.h));
    state.counters["trace_lo"] = static_cast<double>(hash.h & 0xffffff);
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
    benchsupport::EndGame();
}
void BM_BattleTraceHeaviest(benchmark::State& state) {
    TraceHeaviest(state, true);
}
BENCHMARK(BM_BattleTraceHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

void TraceWholeWave(benchmark::State& state, bool drawWorld) {
    benchsupport::FreshGame("trace-whole", 1446);
    autoplayer::Options options;
    options.waves = 1;
    options.drawWorld = drawWorld;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::MidGameCamp(static_cast<int>(state.range(0)));
    double gameSeconds = 0.0;
    Hash hash;
    for (auto _ : state) {
        const autoplayer::Summary summary = player.Play();
        gameSeconds = summary.waves.empty() ? 0.0 : summary.waves.front().gameSeconds;
        Fold(hash);
    }
    std::fprintf(stderr, "battle trace, whole wave %d%s: %016llx game_s %.6f\n", static_cast<int>(state.range(0)),
                 drawWorld ? "" : " (simulated)", static_cast<unsigned long long>(hash.h), gameSeconds);
    state.counters["trace_lo"] = static_cast<double>(hash.h & 0xffffff);
    state.counters["game_s"] = gameSeconds;
    benchsupport::EndGame();
}
void BM_BattleTraceWholeWave(benchmark::State& state) {
    TraceWholeWave(state, true);
}
BENCHMARK(BM_BattleTraceWholeWave)->Arg(30)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same battles simulated without the world's drawing (the auto-player's --simulate) must give the
// same hashes. Objects' ids run on through a process, so a hash matches only that of the same case
// run alone (or after the same cases): compare each case alone, e.g.
// --benchmark_filter=BM_BattleTraceHeaviest/ against --benchmark_filter=BattleTraceHeaviestSimulated.
// These come after the others so that the others' hashes do not move.
void BM_BattleTraceHeaviestSimulated(benchmark::State& state) {
    TraceHeaviest(state, false);
}
BENCHMARK(BM_BattleTraceHeaviestSimulated)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BattleTraceWholeWaveSimulated(benchmark::State& state) {
    TraceWholeWave(state, false);
}
BENCHMARK(BM_BattleTraceWholeWaveSimulated)->Arg(30)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace battletrace
