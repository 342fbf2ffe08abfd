/*
 * Sets up and tears down a whole game for one benchmark at a time, and measures its frames.
 * FreshGame and EndGame bracket a run: both clear the same process-wide engine, resources and
 * statics, and share one remembered folder that holds the store. Between them a bench starts an
 * auto-player, shapes its camp with StartHeaviestWave or MidGameCamp, which write the player's
 * static levels and then apply them through the upgrades controller, and runs its frames, through
 * TimeFrames if it wants their percentiles.
 */
#include "BenchGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"

#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/StaticState.h"
#include "game/battle/UpgradesController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "engine/core/GameObject.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace benchsupport {

namespace {
// The folder of the game a bench plays, one for each run of the benches: two runs at once (two builds
// compared side by side) would otherwise empty each other's store under their feet.
std::string& GameFolder() {
    static std::string folder;
    return folder;
}
void RemoveGameFolder() {
    // An empty name means no game is set up, so the FreshGame that follows an EndGame passes
    // through here without effect.
    if (GameFolder().empty()) return;
    // With an error code a failed removal does not throw; the folder is then forgotten all the
    // same.
    std::error_code ignored;
    std::filesystem::remove_all(GameFolder(), ignored);
    GameFolder().clear();
}
}  // namespace

void FreshGame(const std::string& tag, unsigned seed) {
    RemoveGameFolder();
    const std::string dir = (std::filesystem::temp_directory_path() /
                             ("castra-bench-" + std::to_string(getpid()) + "-" + tag))
                                .string();
    // A process id can come round again, so a folder of the same name may be left from an earlier
    // run. Unlike the cleanup above, these calls throw on failure, which stops a bench from
    // starting on an old store.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameFolder() = dir;
    // Set before Configure, which is given the variable's name; the 1 overwrites the folder of the
    // bench before.
    setenv("CASTRA_BENCH_DATA_DIR", dir.c_str(), 1);
    engine::Paths::Configure("castra-bench", "CASTRA_BENCH_DATA_DIR");
    engine::Log::MarkMainThread();
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
    // The previous bench's store may still be open on its old folder, so it is closed before the
    // default one is opened under the new paths.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    // Seeded after the resets, so nothing they might draw can shift the game's sequence.
    engine::Random::InitState(seed);
    OfflineWeb();
}

void OfflineWeb() {
    // Left to the network, a request's failure comes after a moment of wall time while the frames
    // run unpaced: the splash waited a different number of frames each run (the start button came
    // at frame 362 in one run, 439 in the next), and the battles after it started from another
    // state and played differently.
    engine::Http::SetFakeResponder([](const engine::HttpRequestInfo&) {
        engine::FakeResponse offline;
        offline.transportError = "Could not resolve host";
        return std::optional<engine::FakeResponse>(offline);
    });
}

void EndGame() {
    engine::Engine::Get().Reset();
    engine::Resources::Clear();
    game::ResetAllStatics();
    engine::PlayerPrefs::Close();
    // Last, once the store inside the folder is closed.
    RemoveGameFolder();
}

double PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    // The line reads like "VmHWM:   204800 kB": skipping the six characters of the label, atof
    // passes the blanks and stops at the unit, and 204800 / 1024 gives 200 MB. Without such a file
    // or line the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

void TimeFrames(benchmark::State& state, const std::function<void()>& press) {
    constexpr int kFrames = 300;
    constexpr float kFrame = 1.0f / 30.0f;
    std::vector<double> frames, cpuFrames;
    std::vector<long long> allocations;
    // Room for one pass of the loop: the first two lists grow between the two allocation readings,
    // and a reallocation there would be counted as the frame's.
    frames.reserve(kFrames);
    cpuFrames.reserve(kFrames);
    allocations.reserve(kFrames);
    for (auto _ : state) {
        for (int i = 0; i < kFrames; ++i) {
            press();
            const long long a0 = AllocationCount();
            const double c0 = autoplayer::ThreadCpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            ArmAllocationTrace(true);
            engine::Engine::Get().Frame(kFrame);
            // Disarmed before the results are stored, so the trace holds the frame's own
            // allocations.
            ArmAllocationTrace(false);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            cpuFrames.push_back((autoplayer::ThreadCpuSeconds() - c0) * 1000.0);
            allocations.push_back(AllocationCount() - a0);
        }
    }
    // With no samples, size() - 1 below would wrap round and back() would have nothing to return.
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    std::sort(cpuFrames.begin(), cpuFrames.end());
    std::sort(allocations.begin(), allocations.end());
    // Takes the sample at the truncated rank, without interpolating: of 300 frames, 0.50 picks
    // index 150 and 0.99 index 297, leaving two slower ones above it. The min keeps a q of 1
    // inside the list.
    auto quantile = [](const std::vector<double>& sorted, double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(q * sorted.size()))];
    };
    long long total = 0;
    for (long long a : allocations) total += a;
    state.counters["p50_ms"] = quantile(frames, 0.50);
    state.counters["p99_ms"] = quantile(frames, 0.99);
    state.counters["max_ms"] = frames.back();
    state.counters["cpu_p50_ms"] = quantile(cpuFrames, 0.50);
    state.counters["cpu_p99_ms"] = quantile(cpuFrames, 0.99);
    state.counters["allocs_mean"] = static_cast<double>(total) / static_cast<double>(allocations.size());
    state.counters["allocs_p50"] = static_cast<double>(allocations[allocations.size() / 2]);
}

game::UpgradesController* Upgrades() {
    auto* root = engine::GameObject::Find("MainController");
    return root ? root->GetComponent<game::UpgradesController>() : nullptr;
}

// The player must have been started, or there is no camp to upgrade.
void StartHeaviestWave(autoplayer::AutoPlayer& player) {
    using Player = game::PlayerPrefsController;
    using Balance = game::BalancePrefsController;
    // The levels follow the lengths of the price lists, so a longer balance raises them by itself:
    // with five prices in each list, walls and archers stand at 5, towers and catapults at 6.
    Player::WallLvl = static_cast<int>(Balance::price_Walls.size());
    Player::ArchersLvl = static_cast<int>(Balance::price_Archers.size());
    Player::TowerLvl = static_cast<int>(Balance::price_Towers.size()) + 1;
    Player::CatapultLvl = static_cast<int>(Balance::price_Catapults.size()) + 1;
    Player::GeneralTechPowers_WarCry = 1;
    Player::GeneralTechPowers_CatapultsShower = 1;
    Player::GeneralTechPowers_ArchersShower = 1;
    Player::playerWave(1446);
    Player::SaveBoughtBuilding();
    if (auto* upgrades = Upgrades()) upgrades->SetInitialStructure(true);
    // These frames run with the new camp before the wave begins, ahead of the caller's measured
    // loop.
    for (int i = 0; i < 10; ++i) player.Frame();
    player.StartWaveForBench();
    // The meter full as the wave starts; it refills at the game's own rate and is spent as it fills.
    if (auto* upgrades = Upgrades()) upgrades->timeSpawn = 1.0f;
}

// Leaves the wave for the caller to start. Towers, catapults and powers are not touched, so they
// stay as the fresh game has them.
void MidGameCamp(int wave) {
    using Player = game::PlayerPrefsController;
    Player::playerWave(wave);
    Player::WallLvl = 10;
    Player::ArchersLvl = 6;
    Player::SaveBoughtBuilding();
    if (auto* upgrades = Upgrades()) upgrades->SetInitialStructure(true);
}

}  // namespace benchsupport
