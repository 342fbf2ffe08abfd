#pragma once
// The whole game set up headless for a benchmark: a fresh engine and store in a folder of its own.
#include <functional>
#include <string>

namespace benchmark {
class State;
}
namespace autoplayer {
class AutoPlayer;
}
namespace game {
class UpgradesController;
}

namespace benchsupport {
// A fresh engine, statics and store under the temporary folder's "castra-bench-<tag>", with the
// random generator seeded and the web offline.
void FreshGame(const std::string& tag, unsigned seed);
// A phone without a network: every web request (the location lookup, the agreement texts, the time)
// fails as an unreachable host does, on the first frame after it is made, whatever the wall clock.
void OfflineWeb();
// Leaves nothing of the game behind for the next benchmark.
void EndGame();
// The process's peak resident memory, in MB.
double PeakResidentMb();
// Runs the benchmark's loop over 300 frames of 1/30 s, press() before each outside its timing, and
// sets the frames' counters: the wall clock's p50_ms, p99_ms and max_ms, this thread's processor clock's
// cpu_p50_ms and cpu_p99_ms (on a loaded machine the wall clock also holds the time a frame waited
// for a processor), and the heap allocations' allocs_mean and allocs_p50.
void TimeFrames(benchmark::State& state, const std::function<void()>& press);

// The camp's upgrades, or null before the main scene stands.
game::UpgradesController* Upgrades();
// The heaviest home wave on the started auto-player's camp: every building the balance prices at its
// top, all three powers learned, wave 1446 (139 enemies) started with the spawn meter full.
void StartHeaviestWave(autoplayer::AutoPlayer& player);
// A camp of the mid game (wall 10, archers 6) at `wave`, for the whole-wave runs.
void MidGameCamp(int wave);
}  // namespace benchsupport
