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

void BM_BattleTraceHeaviest(benchmark::State& state) {
    benchsupport::FreshGame("trace", 1446);
    autoplayer::Options options;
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
    std::fprintf(stderr, "battle trace, heaviest wave: %016llx\n", static_cast<unsigned long long>(hash.h));
    state.counters["trace_lo"] = static_cast<double>(hash.h & 0xffffff);
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
    benchsupport::EndGame();
}
BENCHMARK(BM_BattleTraceHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BattleTraceWholeWave(benchmark::State& state) {
    benchsupport::FreshGame("trace-whole", 1446);
    autoplayer::Options options;
    options.waves = 1;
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
    std::fprintf(stderr, "battle trace, whole wave %d: %016llx game_s %.6f\n", static_cast<int>(state.range(0)),
                 static_cast<unsigned long long>(hash.h), gameSeconds);
    state.counters["trace_lo"] = static_cast<double>(hash.h & 0xffffff);
    state.counters["game_s"] = gameSeconds;
    benchsupport::EndGame();
}
BENCHMARK(BM_BattleTraceWholeWave)->Arg(30)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace battletrace
