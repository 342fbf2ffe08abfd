#pragma once
// The whole game set up headless for a benchmark: a fresh engine and store in a folder of its own.
#include <string>

namespace benchsupport {
// A fresh engine, statics and store under the temporary folder's "castra-bench-<tag>", with the
// random generator seeded.
void FreshGame(const std::string& tag, unsigned seed);
// Leaves nothing of the game behind for the next benchmark.
void EndGame();
// The process's peak resident memory, in MB.
double PeakResidentMb();
}  // namespace benchsupport
