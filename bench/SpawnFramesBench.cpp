// Where the heaviest home wave's slow frames come from: the 300 timed frames of BM_HomeWaveHeaviest, each
// with its processor time and the objects made in it, and the frames over a millisecond listed with
// their number, so that a profile can be read against them. Set CASTRA_SPAWN_FRAMES_DUMP=1 to print every
// frame. Run: castra_bench --benchmark_filter=SpawnFrames
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "game/battle/CohortSoldier.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace spawnframes {

// The newest object's instance id: ids are handed out to every object and component in turn, so the
// difference over a frame counts what was made in it.
uint64_t NewestId() {
    const auto& objects = engine::Engine::Get().objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (*it) {
            uint64_t newest = (*it)->instanceId();
            for (const auto& c : (*it)->components()) newest = std::max(newest, c->instanceId());
            return newest;
        }
    return 0;
}

// The frames named in CASTRA_SPAWN_FRAMES_MARK (up to four numbers split by commas) run under
// MarkedFrame<k>, k their place in the list, so that a profile's stacks tell them from the others.
template <int K>
[[gnu::noinline]] void MarkedFrame() {
    engine::Engine::Get().Frame(1.0f / 30.0f);
    asm volatile("");
}

// The frame's place in the list, or -1.
int MarkOf(int frame) {
    static const std::vector<int> marked = [] {
        std::vector<int> out;
        if (const char* list = std::getenv("CASTRA_SPAWN_FRAMES_MARK"))
            for (const char* p = list; *p && out.size() < 4;) {
                char* end = nullptr;
                out.push_back(static_cast<int>(std::strtol(p, &end, 10)));
                if (end == p) break;
                p = *end ? end + 1 : end;
            }
        return out;
    }();
    auto it = std::find(marked.begin(), marked.end(), frame);
    return it == marked.end() ? -1 : static_cast<int>(it - marked.begin());
}

void RunFrame(int frame) {
    switch (MarkOf(frame)) {
        case 0: MarkedFrame<0>(); break;
        case 1: MarkedFrame<1>(); break;
        case 2: MarkedFrame<2>(); break;
        case 3: MarkedFrame<3>(); break;
        default: engine::Engine::Get().Frame(1.0f / 30.0f); break;
    }
}

void BM_SpawnFramesHeaviest(benchmark::State& state) {
    benchsupport::FreshGame("spawn-frames", 1446);
    autoplayer::Options options;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::StartHeaviestWave(player);
    for (int i = 0; i < 30 * 20; ++i) player.FightForBench();
    const bool dumpAll = std::getenv("CASTRA_SPAWN_FRAMES_DUMP") != nullptr;
    double overMs = 0.0, allMs = 0.0;
    int over = 0, spawning = 0;
    double spawningMs = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            player.PressForBench();
            const uint64_t made0 = NewestId();
            const auto objects0 = static_cast<long long>(engine::Engine::Get().objectCount());
            const double c0 = autoplayer::ThreadCpuSeconds();
            RunFrame(i);
            const double ms = (autoplayer::ThreadCpuSeconds() - c0) * 1000.0;
            const uint64_t made = NewestId() - made0;
            const long long objectsChange =
                static_cast<long long>(engine::Engine::Get().objectCount()) - objects0;
            allMs += ms;
            // More than a few objects in one frame is a cohort or a volley being made.
            if (made > 20) {
                ++spawning;
                spawningMs += ms;
            }
            if (ms > 1.0) {
                ++over;
                overMs += ms;
            }
            if (dumpAll || ms > 1.0)
                std::fprintf(stderr, "frame %3d cpu %.3f ms, %llu objects made, %+lld game objects\n", i,
                             ms, static_cast<unsigned long long>(made), objectsChange);
        }
    }
    state.counters["frames_over_1ms"] = over;
    state.counters["over_1ms_share"] = allMs > 0 ? overMs / allMs : 0.0;
    state.counters["spawn_frames"] = spawning;
    state.counters["spawn_frames_share"] = allMs > 0 ? spawningMs / allMs : 0.0;
    benchsupport::EndGame();
}
BENCHMARK(BM_SpawnFramesHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace spawnframes
