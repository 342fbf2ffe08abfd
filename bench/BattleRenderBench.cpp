// Drawing a full battle's worth of the battle's own art through the window backend with SDL's
// software renderer at 1280×720: the camp (land, wall, towers, ditch, archers), 1,000 dressed
// soldiers playing their clips (a quarter of them on horses) and 250 javelins with trails, seen by the
// camp's camera. With the argument 0 the soldiers stand over the whole battlefield as in a battle (the
// camera sees part of it); with 1 every one of them is in view. The plain sprite world of
// RenderBench.cpp runs beside it as the baseline.
#include <benchmark/benchmark.h>

#include <cmath>

#include "RenderBenchScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/app/GameSetup.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/MainController.h"
#include "game/battle/UnitFigures.h"
#include "game/scenes/MainSceneLayout.h"

namespace {

using namespace engine;

// Flies back and forth along the field, so its trail keeps dropping points.
class Flier : public Behaviour {
  public:
    Vector3 start;
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        float s = std::sin(phase * 1.7f);
        transform().SetPosition(start + Vector3{s * 6, 1.5f + std::cos(phase * 1.7f), 0});
    }
};

void BuildBattle(bool allInView) {
    Engine::Get().Reset();
    game::RegisterGame();
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    game::MainScenePlaces p = game::MainSceneLayout::Build();
    game::MainSceneLayout::UseCameraFor(game::WorldScreen::UpgradeStarted);
    InstantiatePath("Scenarios/Scenario_Roman");
    InstantiatePath("Scenarios/Back_Roman_10");
    Instantiate(Resources::Load("Walls/WallLvl2"), p.wallTransform->position(), Quaternion::identity(), p.wallTransform.get());
    for (int i = 0; i < 4; ++i)
        Instantiate(Resources::Load("Towers/Tower_2"), p.towersTransform[static_cast<size_t>(i)]->position(),
                    Quaternion::Euler({0, -90, 0}));
    InstantiatePath("Pitch/Trench_2")->transform().SetPosition(p.pitchTransform->position());
    for (int i = 0; i < 20; ++i) {
        const auto& slot = p.wallArchersTransform[static_cast<size_t>(i)];
        Instantiate(Resources::Load("Soldiers/Roman/WallArcher/WallArcher_1"), slot->position(), Quaternion::identity(),
                    slot.get());
    }
    // Soldiers of every people and line over the visible field, each side facing the other.
    const char* const clips[] = {"Run", "Attack", "AttackB", "Javaline", "Idle"};
    for (int i = 0; i < 1000; ++i) {
        const bool roman = i % 2 == 0;
        const auto line = static_cast<game::UnitType>(i % 4);
        const game::FigureSpec spec{roman ? game::Faction::Roman : static_cast<game::Faction>(1 + (i / 2) % 4), line,
                                    (i / 8) % 2, line == game::UnitType::Mounted, game::HeroeType::None, false};
        GameObject* soldier = GameObject::Create("Soldier");
        const float spread = allInView ? 24.0f : 48.0f;  // from the ditch to the view's edge, or to the attackers' entry
        soldier->transform().SetPosition({30.0f + static_cast<float>((i * 37) % 240) / 240.0f * spread, 0,
                                          -6.5f + static_cast<float>((i * 53) % 130) * 0.1f});
        soldier->transform().SetEulerAngles({0, roman ? 0.0f : 180.0f, 0});
        game::DressSoldierFigure(*soldier, spec);
        for (auto* a : soldier->GetComponentsInChildren<Animator>()) {
            a->SetFloat("RandomFrame", static_cast<float>(i % 10) / 10.0f);
            a->SetTrigger(clips[i % 5]);
        }
    }
    auto javelin = Resources::Load(game::ArrowBehaviour::kJavalinePath);
    for (int i = 0; i < 250; ++i) {
        GameObject* g = Instantiate(javelin);
        auto* f = g->AddComponent<Flier>();
        f->start = {34.0f + static_cast<float>(i % 25) * 0.6f, 0, -6.0f + static_cast<float>(i / 25) * 1.2f};
        f->phase = static_cast<float>(i) * 0.37f;
    }
}

void BM_RenderBattle_1000Figures_250Trails(benchmark::State& state) {
    auto window = RenderBenchScene::OpenWindow();
    if (!window) {
        state.SkipWithError("SDL could not open the offscreen window");
        return;
    }
    BuildBattle(state.range(0) != 0);
    for (int i = 0; i < 60; ++i) RenderBenchScene::Frame(*window);
    for (auto _ : state) RenderBenchScene::Frame(*window);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = RenderSystem::Get().lastFrame().drawCalls;
    state.counters["renderersDrawn"] = RenderSystem::Get().lastFrame().renderersDrawn;
    state.counters["renderers"] = static_cast<double>(Renderer::enabledCount());
    state.counters["renderer"] = window->rendererName() == "software" ? 1 : 0;
    Engine::Get().Reset();
}

}  // namespace

BENCHMARK(BM_RenderBattle_1000Figures_250Trails)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);
