// One engine frame over many objects, each with a behaviour doing trivial work, plus the per-frame
// look-ups the game makes: a few hundred Ref checks and tag queries.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {

class Spinner : public engine::Behaviour {
  public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    auto& engine = engine::Engine::Get();
    engine.Reset();
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Ref<Spinner>> refs;
    refs.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("unit");
        go->SetTag(i % 10 == 0 ? "CohortAttack" : (i % 10 == 1 ? "CohortDefence" : "Untagged"));
        refs.emplace_back(go->AddComponent<Spinner>());
    }
    engine.Frame(1.0f / 30.0f);  // starts
    size_t found = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 30.0f);
        for (int i = 0; i < 300; ++i)
            if (refs[(i * 7919) % count]) ++found;
        for (int i = 0; i < 100; ++i) {
            found += engine::GameObject::FindWithTag("CohortAttack") != nullptr;
        }
        found += engine::GameObject::FindGameObjectsWithTag("CohortDefence").size();
    }
    benchmark::DoNotOptimize(found);
    state.SetComplexityN(count);
    engine.Reset();
}
BENCHMARK(BM_EngineFrame)->Arg(2500)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
