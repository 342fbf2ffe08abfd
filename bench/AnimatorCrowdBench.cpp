// The battle's animators alone: a crowd of soldier figures dressed as the cohort templates dress them
// (riders with their horses), asked for "Run" at every check as walkers are and now and then for a blow,
// stepped by the animator system with the heap allocations of each pass counted.
// Run: castra_bench --benchmark_filter=AnimatorCrowd
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/UnitFigures.h"

namespace {

void BM_AnimatorCrowdStep(benchmark::State& state) {
    benchsupport::FreshGame("animators", 7);
    const int soldiers = static_cast<int>(state.range(0));
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < soldiers; ++i) {
        engine::GameObject* g = engine::GameObject::Create("Soldier");
        const game::FigureSpec spec{i % 2 ? game::Faction::Roman : game::Faction::Gallic,
                                    i % 3 ? game::UnitType::Sword : game::UnitType::Spear, 1 + i % 3, i % 4 == 0,
                                    game::HeroeType::None, false};
        game::DressSoldierFigure(*g, spec);
        for (engine::Animator* a : g->GetComponentsInChildren<engine::Animator>()) {
            a->SetFloat("RandomFrame", static_cast<float>(i % 10) / 10.0f);
            animators.push_back(a);
        }
    }
    engine::Engine::Get().Frame(1.0f / 30.0f);  // the clocks' frame time
    long long frames = 0, allocations = 0;
    const std::string run = "Run", attack = "Attack";
    for (auto _ : state) {
        state.PauseTiming();  // the behaviours' part
        for (size_t i = 0; i < animators.size(); ++i)
            animators[i]->SetTrigger((frames + static_cast<long long>(i)) % 90 == 0 ? attack : run);
        state.ResumeTiming();
        const long long a0 = benchsupport::AllocationCount();
        engine::AnimatorSystem::Get().OnUpdate();
        allocations += benchsupport::AllocationCount() - a0;
        ++frames;
    }
    state.counters["animators"] = static_cast<double>(animators.size());
    state.counters["allocs_per_pass"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    benchsupport::EndGame();
}
BENCHMARK(BM_AnimatorCrowdStep)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
