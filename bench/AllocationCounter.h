#pragma once
// Counts every heap allocation the benchmark program's main thread makes (the global operator new is
// replaced); other threads' allocations are not counted nor traced.
namespace benchsupport {
long long AllocationCount();
// With CASTRA_ALLOC_TRACE=<file> set, every allocation made while tracing is armed writes its call
// stack (one line of "module+offset" frames) to that file, after a line "frame" at each arming, for
// tools to find what still allocates.
// Arming does nothing without the variable.
void ArmAllocationTrace(bool armed);
}  // namespace benchsupport
