// How a battle frame's cost grows with the soldiers on the field: the real main scene at the heaviest
// home wave's camp (every building at its top, the three powers learned), the wave started as a player
// starts it, and both sides kept at a soldier count by the game's spawners as the waves and the spawn
// buttons place them: the enemies enter by lines of three lanes at the attackers' spawn point, the
// player's cohorts leave the gate. The auto-player taps the towers, the powers (the showers on the middle
// of the field) and the speed as a player would, and the wall archers' volleys keep up to 500 projectiles
// in flight. The same field is measured at 80, 160, 300, 450 and 600 soldiers, and the last one prints
// the growth exponent: the slope of log(frame time) against log(soldiers on the field).
// Each frame is timed on this thread's processor clock and split in two: the physics step (the physics
// system's fixed step alone, timed by two markers around it) and the rest, the game's own work with the
// queries it makes. The spawns the bench asks for between frames (the cohorts, the volleys' shots) are
// the game's work a player's tap or the wave would do inside a frame, so their time is counted into the
// frame that follows; the bench's own book-keeping around them is not.
// Run: castra_bench --benchmark_filter=SoldierGrowth
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchGame.h"
#include "PhysicsStepClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/PowerArrowBehaviour.h"
#include "game/battle/PowerBoulderBehaviour.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WallArcher.h"
#include "game/battle/WaveController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/UnitType.h"
#include "game/framework/ZandoltInjector.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace soldiergrowth {

using Clock = std::chrono::steady_clock;
using game::UnitType;

// The time of the game's spawn calls the bench makes between two frames, on both clocks.
struct SpawnTime {
    double cpuMs = 0.0, wallMs = 0.0;
    template <class F>
    auto Time(F&& spawn) {
        struct Stop {
            SpawnTime& time;
            double c0 = autoplayer::ThreadCpuSeconds();
            Clock::time_point t0 = Clock::now();
            ~Stop() {
                time.wallMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                time.cpuMs += (autoplayer::ThreadCpuSeconds() - c0) * 1000.0;
            }
        } stop{*this};
        return spawn();
    }
};

int Alive(const std::vector<engine::Ref<game::Cohort>>& cohorts) {
    int n = 0;
    for (const engine::Ref<game::Cohort>& cohort : cohorts) {
        if (!cohort) continue;
        for (std::size_t i = 0; i < cohort->soldiersArray.size(); ++i)
            if (cohort->soldiersArray[i] && !cohort->deadSoldier[i] &&
                cohort->soldiersArray[i]->statsHP > 0.0f)
                ++n;
    }
    return n;
}

template <class T>
int Flying() {
    int n = 0;
    for (T* p : engine::FindObjectsOfType<T>()) {
        if constexpr (requires { p->isStucked(); })
            n += p->isStucked() ? 0 : 1;
        else
            n += p->isStucked ? 0 : 1;
    }
    return n;
}
int ProjectilesInFlight() {
    return Flying<game::ArrowBehaviour>() + Flying<game::ArrowVoltBehaviour>() +
           Flying<game::ArrowBoulderBehaviour>() + Flying<game::PowerArrowBehaviour>() +
           Flying<game::PowerBoulderBehaviour>();
}

// Keeps each side at half the count: the enemy side by lines of three lanes, as the wave's schedule hands
// them to the spawner (one line a second of game time at most), the player's by one cohort from the gate
// each third of a second, as the spawn buttons do. Cohorts are the game's full ones of eight.
class Reinforcements {
  public:
    explicit Reinforcements(int soldiers) : perSide_(soldiers / 2) {}
    void Step(game::UpgradesController& upgrades, SpawnTime& spent) {
        const float now = engine::Time::time();
        static constexpr UnitType kEnemyLines[] = {UnitType::Sword, UnitType::Spear, UnitType::Archer,
                                                   UnitType::Mounted};
        static constexpr UnitType kFriendLines[] = {UnitType::Sword, UnitType::Spear, UnitType::Archer};
        if (now >= nextEnemyLine_ && Alive(upgrades.cohortsEnemyArray) < perSide_) {
            const game::Faction faction =
                game::ConfigPrefsController::GetFaction(game::PlayerPrefsController::playerWave());
            const UnitType type = kEnemyLines[enemyLine_++ % 4];
            for (int lane = 0; lane < 3 && Alive(upgrades.cohortsEnemyArray) < perSide_; ++lane)
                spent.Time([&] {
                    upgrades.SpawnUnitBarbarian(false, game::CohortStance::Attacker, faction, type, 0,
                                                game::UpgradesController::kMaxSoldiers, lane, false);
                });
            nextEnemyLine_ = now + 1.0f;
        }
        if (now >= nextFriend_ && Alive(upgrades.cohortsFriendArray) < perSide_) {
            spent.Time([&] {
                upgrades.SpawnUnitRoman(false, 0, game::CohortStance::Defender, game::Faction::Roman,
                                        kFriendLines[friendLine_++ % 3], 0, nullptr);
            });
            nextFriend_ = now + 0.34f;
        }
    }

  private:
    int perSide_;
    int enemyLine_ = 0, friendLine_ = 0;
    float nextEnemyLine_ = 0.0f, nextFriend_ = 0.0f;
};

// Keeps the projectiles in flight at a share of 500 for 600 soldiers: the wall archers' own shot
// (ArrowBehaviour::SpawnArrow from each archer's bow at a living enemy), at a light damage so that the
// volleys load the field without emptying it. At most 40 shots a frame, as a volley of the wall would.
class Volleys {
  public:
    explicit Volleys(int soldiers) : inFlight_(soldiers * 500 / 600) {}
    void Step(game::UpgradesController& upgrades, SpawnTime& spent) {
        // The archers and the shots are looked up once and then followed by their handles: a walk over
        // every object each frame would cost the bench more than the frames it measures.
        if (archers_.empty())
            for (game::WallArcher* archer : engine::FindObjectsOfType<game::WallArcher>())
                archers_.emplace_back(archer);
        std::erase_if(archers_, [](const engine::Ref<game::WallArcher>& a) { return !a; });
        std::erase_if(shots_, [](const engine::Ref<game::ArrowBehaviour>& a) { return !a || a->isStucked; });
        if (archers_.empty()) return;
        targets_.clear();
        for (const engine::Ref<game::Cohort>& cohort : upgrades.cohortsEnemyArray) {
            if (!cohort) continue;
            for (std::size_t i = 0; i < cohort->soldiersArray.size(); ++i)
                if (cohort->soldiersArray[i] && !cohort->deadSoldier[i] &&
                    cohort->soldiersArray[i]->statsHP > 0.0f)
                    targets_.push_back(cohort->soldiersArray[i].get());
        }
        if (targets_.empty()) return;
        const engine::TemplateRef arrow = engine::Resources::Load(game::ArrowBehaviour::kArrowPath);
        const int missing = std::min(40, inFlight_ - static_cast<int>(shots_.size()));
        for (int k = 0; k < missing; ++k, ++shot_) {
            game::WallArcher& archer = *archers_[shot_ % archers_.size()];
            const engine::Vector3 bow = archer.rangedPositionTransform
                                            ? archer.rangedPositionTransform->position()
                                            : archer.transform().position();
            engine::Ref<game::ArrowBehaviour> shot = spent.Time([&] {
                return game::ArrowBehaviour::SpawnArrow(arrow, bow, targets_[(shot_ * 7) % targets_.size()],
                                                        archer.precisionRadiusError, archer.timeArrowPerMeter,
                                                        1.0f, "ArrowDefence");
            });
            if (shot) shots_.push_back(shot);
        }
    }

  private:
    int inFlight_;
    std::size_t shot_ = 0;
    std::vector<engine::Ref<game::WallArcher>> archers_;
    std::vector<engine::Ref<game::ArrowBehaviour>> shots_;
    std::vector<game::CohortSoldier*> targets_;
};

struct Point {
    double soldiers, p50, p99, mean, gameP99;
};
std::vector<Point>& Points() {
    static std::vector<Point> points;
    return points;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// The least-squares slope of log(y) against log(x).
double Slope(const std::vector<Point>& points, double Point::*y) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(points.size());
    for (const Point& p : points) {
        const double lx = std::log(p.soldiers), ly = std::log(p.*y);
        sx += lx, sy += ly, sxx += lx * lx, sxy += lx * ly;
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0.0;
}

void BM_SoldierGrowth(benchmark::State& state) {
    const int target = static_cast<int>(state.range(0));
    benchsupport::EnsurePhysicsStepMarks();
    benchsupport::FreshGame("soldier-growth", 1446);
    autoplayer::Options options;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::StartHeaviestWave(player);
    // The field holds what the bench keeps on it alone: the wave's own waiting cohorts are taken off its
    // schedule (as the wave does when it hands one to the spawner).
    if (auto wave = game::ZandoltInjector::the().InjectInstance<game::WaveController>())
        while (!wave->waveCohortTime.empty()) wave->RemoveUnitAtIndex(0);
    Reinforcements reinforcements(target);
    Volleys volleys(target);
    SpawnTime spent;
    auto press = [&] {
        player.PressForBench();
        spent = {};
        if (game::UpgradesController* upgrades = benchsupport::Upgrades()) {
            reinforcements.Step(*upgrades, spent);
            volleys.Step(*upgrades, spent);
        }
    };
    // Until both sides stand at their count and the first lines have met.
    for (int i = 0; i < 30 * 20; ++i) {
        press();
        player.Frame();
    }
    game::UpgradesController* camp = benchsupport::Upgrades();
    const int soldiersBefore = camp ? Alive(camp->cohortsEnemyArray) + Alive(camp->cohortsFriendArray) : 0;
    constexpr int kFrames = 300;
    std::vector<double> frames, cpuFrames, game, physics;
    double projectiles = 0.0, soldiers = 0.0, contacts = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            press();
            benchsupport::ThePhysicsStepClock().armed = true;
            benchsupport::ThePhysicsStepClock().frameMs = 0.0;
            const double c0 = autoplayer::ThreadCpuSeconds();
            const auto t0 = Clock::now();
            engine::Engine::Get().Frame(1.0f / 30.0f);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count() + spent.wallMs;
            const double cpuMs = (autoplayer::ThreadCpuSeconds() - c0) * 1000.0 + spent.cpuMs;
            benchsupport::ThePhysicsStepClock().armed = false;
            frames.push_back(ms);
            cpuFrames.push_back(cpuMs);
            physics.push_back(benchsupport::ThePhysicsStepClock().frameMs);
            game.push_back(cpuMs - benchsupport::ThePhysicsStepClock().frameMs);
            if (i % 30 == 0) {
                projectiles += ProjectilesInFlight();
                contacts += static_cast<double>(engine::PhysicsSystem::Get().contactCount());
                if (game::UpgradesController* upgrades = benchsupport::Upgrades())
                    soldiers += Alive(upgrades->cohortsEnemyArray) + Alive(upgrades->cohortsFriendArray);
            }
        }
    }
    double sum = 0.0;
    for (double f : cpuFrames) sum += f;
    const double samples = static_cast<double>(kFrames) / 30.0;
    const Point point{soldiers / samples, Quantile(cpuFrames, 0.5), Quantile(cpuFrames, 0.99),
                      sum / static_cast<double>(cpuFrames.size()), Quantile(game, 0.99)};
    state.counters["soldiers_start"] = soldiersBefore;
    state.counters["soldiers_mean"] = point.soldiers;
    state.counters["projectiles_flying_mean"] = projectiles / samples;
    state.counters["p50_ms"] = Quantile(frames, 0.5);
    state.counters["p99_ms"] = Quantile(frames, 0.99);
    state.counters["cpu_p50_ms"] = point.p50;
    state.counters["cpu_p99_ms"] = point.p99;
    state.counters["cpu_mean_ms"] = point.mean;
    state.counters["game_p50_ms"] = Quantile(game, 0.5);
    state.counters["game_p99_ms"] = point.gameP99;
    state.counters["physics_p50_ms"] = Quantile(physics, 0.5);
    state.counters["physics_p99_ms"] = Quantile(physics, 0.99);
    state.counters["colliders"] = static_cast<double>(engine::PhysicsSystem::Get().colliderCount());
    state.counters["contacts"] = static_cast<double>(engine::PhysicsSystem::Get().contactCount());
    // What bounds the growth: each soldier's share of the contacts grows as the field fills.
    state.counters["contacts_per_soldier"] = point.soldiers > 0.0 ? contacts / samples / point.soldiers : 0.0;
    state.SetLabel(game::MainController::worldScreen == game::WorldScreen::UpgradeStarted
                       ? "wave running"
                       : "wave ended early");
    std::vector<Point>& points = Points();
    if (target == 80) points.clear();
    points.push_back(point);
    if (target == 600 && points.size() >= 2) {
        const double p99 = Slope(points, &Point::p99), mean = Slope(points, &Point::mean),
                     game99 = Slope(points, &Point::gameP99);
        state.counters["exponent_p99"] = p99;
        state.counters["exponent_mean"] = mean;
        state.counters["exponent_game_p99"] = game99;
        std::fprintf(
            stderr, "soldier growth: frame cpu time ~ n^%.2f (p99), n^%.2f (mean), game alone n^%.2f (p99)\n",
            p99, mean, game99);
    }
    benchsupport::EndGame();
}
BENCHMARK(BM_SoldierGrowth)
    ->Arg(80)
    ->Arg(160)
    ->Arg(300)
    ->Arg(450)
    ->Arg(600)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace soldiergrowth
