// The real game under its heaviest load, headless: the heaviest home wave the balance allows (wave
// 1446, 139 enemies) with the camp at its top levels, the player's side spawning from a full meter
// (then as it refills) and every power and the towers firing, each frame timed with its heap allocations; a
// whole home wave played as fast as it runs (game time over wall time); the cold start to the start button
// against the loading's minimum time, offline and on the wall clock; and the peak resident memory.
// Run: castra_bench --benchmark_filter=Home
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/app/GameSetup.h"
#include "game/app/StaticState.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

using benchsupport::EndGame;
using benchsupport::PeakResidentMb;

template <class T>
double Count() {
    return static_cast<double>(engine::FindObjectsOfType<T>().size());
}

void BM_HomeWaveHeaviest(benchmark::State& state) {
    benchsupport::FreshGame("heaviest", 1446);
    autoplayer::Options options;
    autoplayer::AutoPlayer player(options);
    player.Start();
    benchsupport::StartHeaviestWave(player);
    // Until the whole wave is on the field.
    for (int i = 0; i < 30 * 20; ++i) player.FightForBench();
    benchsupport::TimeFrames(state, [&] { player.PressForBench(); });
    state.counters["objects"] = static_cast<double>(engine::Engine::Get().objectCount());
    state.counters["soldiers"] = Count<game::CohortSoldier>();
    state.counters["projectiles"] = Count<game::ArrowBehaviour>();
    state.counters["enemies_wave"] = static_cast<double>(game::WaveController::amountSoldiers);
    state.counters["rss_peak_mb"] = PeakResidentMb();
    state.SetLabel(game::MainController::worldScreen == game::WorldScreen::UpgradeStarted
                       ? "wave running"
                       : "wave ended early");
    EndGame();
}
BENCHMARK(BM_HomeWaveHeaviest)->Iterations(1)->Unit(benchmark::kMillisecond);

// A whole home wave of a mid game, played by the auto-player unpaced at the battle's fast speed. One
// wave lasts under a tenth of a second of wall time here, so a single one is at the mercy of whatever
// else the machine does in that moment: the wave is played kWholeWaveRounds times, each in a fresh game
// started as the first one is (the same seed, camp and wave, so the same battle frame for frame, as
// game_s shows), and the counters give the median with the slowest and the fastest. A fresh game rather
// than waves in a row: after a wave the camp has changed (won, the next wave comes; levels are bought),
// so the waves in a row would be other battles, not the same one measured again.
constexpr int kWholeWaveRounds = 7;

struct WholeWaveRound {
    double gameSeconds = 0.0, wallSeconds = 0.0, cpuSeconds = 0.0;
};

WholeWaveRound PlayWholeWaveOnce(int wave, bool drawWorld, int waves) {
    benchsupport::FreshGame("whole", 1446);
    autoplayer::Options options;
    options.waves = waves;
    options.drawWorld = drawWorld;
    WholeWaveRound round;
    {
        autoplayer::AutoPlayer player(options);
        player.Start();
        benchsupport::MidGameCamp(wave);
        const autoplayer::Summary summary = player.Play();
        // The camp's settling after the wave is the auto-player's, not the wave's: take the wave alone.
        if (!summary.waves.empty()) {
            round.gameSeconds = summary.waves.front().gameSeconds;
            round.wallSeconds = summary.waves.front().wallSeconds;
            round.cpuSeconds = summary.waves.front().cpuSeconds;
        }
    }
    EndGame();
    return round;
}

void PlayWholeWave(benchmark::State& state, bool drawWorld) {
    // CASTRA_WHOLE_WAVES=N plays N waves in a row in one game instead, for a profile long enough to
    // read; the figures are then those of each game's first wave.
    int waves = 1, rounds = kWholeWaveRounds;
    if (const char* env = std::getenv("CASTRA_WHOLE_WAVES")) {
        waves = std::max(1, std::atoi(env));
        rounds = 1;
    }
    std::vector<double> ratios, cpuRatios, walls;
    double gameSeconds = 0.0, gameSpread = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            const WholeWaveRound round = PlayWholeWaveOnce(static_cast<int>(state.range(0)), drawWorld, waves);
            if (i > 0) gameSpread = std::max(gameSpread, std::abs(round.gameSeconds - gameSeconds));
            gameSeconds = round.gameSeconds;
            walls.push_back(round.wallSeconds);
            ratios.push_back(round.wallSeconds > 0 ? round.gameSeconds / round.wallSeconds : 0.0);
            cpuRatios.push_back(round.cpuSeconds > 0 ? round.gameSeconds / round.cpuSeconds : 0.0);
        }
    }
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpuRatios.begin(), cpuRatios.end());
    std::sort(walls.begin(), walls.end());
    const std::size_t middle = ratios.size() / 2;
    state.counters["rounds"] = static_cast<double>(ratios.size());
    state.counters["game_s"] = gameSeconds;
    // Not 0 means the rounds did not play the same battle, and their figures do not compare.
    state.counters["game_s_spread"] = gameSpread;
    state.counters["wall_s"] = walls[middle];
    state.counters["realtime_x"] = ratios[middle];
    state.counters["realtime_x_min"] = ratios.front();
    state.counters["realtime_x_max"] = ratios.back();
    state.counters["realtime_cpu_x"] = cpuRatios[middle];
    state.counters["realtime_cpu_x_min"] = cpuRatios.front();
    state.counters["realtime_cpu_x_max"] = cpuRatios.back();
}
void BM_HomeWaveWholeAsFastAsItRuns(benchmark::State& state) {
    PlayWholeWave(state, true);
}
// Waves 30 and 300 are elephant waves; 100 and 1000 are army waves, with three mini-waves of cohorts.
BENCHMARK(BM_HomeWaveWholeAsFastAsItRuns)->Arg(30)->Arg(300)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The simulation alone (the auto-player's --simulate): the world's drawing into the headless surface,
// which changes nothing the game reads, is left out.
void BM_HomeWaveWholeAsFastAsItRunsSimulated(benchmark::State& state) {
    PlayWholeWave(state, false);
}
BENCHMARK(BM_HomeWaveWholeAsFastAsItRunsSimulated)->Arg(30)->Arg(300)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the game's registration to the start button, on a phone without a network: every web request
// (the location lookup, the agreement texts, the time) fails as an unreachable host does, at once.
// The frames are paced to the wall clock and each is given the real time since the one before, as
// the window backend does, so the figure is what a player waits. The first start of the process is the
// phone's: it also makes the sounds (the music tracks are composed when the splash scene builds its
// music player); the four after it find them made and show the loading's own spread.
void BM_HomeColdStartToStartButton(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    constexpr int kStarts = 5;
    double first = 0.0, worst = 0.0, best = 1e9, minimum = 0.0;
    int timedOut = 0;
    for (auto _ : state) {
        for (int run = 0; run < kStarts; ++run) {
            benchsupport::FreshGame("start", 1446);  // the web offline, as the comment above says
            const auto t0 = Clock::now();
            game::RegisterGame();
            engine::SceneManager::LoadScene("SplashScene");
            game::ZandoltEngine* host = nullptr;
            auto last = Clock::now();
            bool shown = false;
            while (!shown && Clock::now() - t0 < std::chrono::seconds(30)) {
                const auto now = Clock::now();
                const float dt = std::max(kFrame, std::chrono::duration<float>(now - last).count());
                last = now;
                engine::Engine::Get().Frame(dt);
                if (!host)
                    if (auto* object = engine::GameObject::Find("ZandoltEngine"))
                        host = object->GetComponent<game::ZandoltEngine>();
                shown = host && host->startButton && host->startButton->activeSelf();
                if (!shown) std::this_thread::sleep_until(now + std::chrono::microseconds(33333));
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            if (!shown) ++timedOut;
            if (run == 0) {
                first = seconds;
            } else {
                worst = std::max(worst, seconds);
                best = std::min(best, seconds);
            }
            if (host && host->zandoltEngineConfiguration) minimum = host->zandoltEngineConfiguration->timeMin;
            engine::Http::Reset();
            EndGame();
        }
    }
    state.counters["to_start_first_s"] = first;
    state.counters["to_start_later_worst_s"] = worst;
    state.counters["to_start_later_best_s"] = best;
    state.counters["minimum_s"] = minimum;
    state.counters["over_minimum_first_pct"] = minimum > 0 ? (first / minimum - 1.0) * 100.0 : 0.0;
    state.counters["over_minimum_later_worst_pct"] = minimum > 0 ? (worst / minimum - 1.0) * 100.0 : 0.0;
    state.counters["never_shown"] = timedOut;
}
BENCHMARK(BM_HomeColdStartToStartButton)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
