#pragma once
// Counts every heap allocation of the benchmark program (the global operator new is replaced).
namespace benchsupport {
long long AllocationCount();
// With CASTRA_ALLOC_TRACE=<file> set, every allocation made while tracing is armed writes its call
// stack (one line of "module+offset" frames) to that file, after a line "frame" at each arming, for
// tools to find what still allocates.
// Arming does nothing without the variable.
void ArmAllocationTrace(bool armed);
}  // namespace benchsupport
