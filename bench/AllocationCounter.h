#pragma once
// Counts every heap allocation of the benchmark program (the global operator new is replaced).
namespace benchsupport {
long long AllocationCount();
}  // namespace benchsupport
