#pragma once
// Counts the heap allocations the calling thread makes (the test program's global operator new is
// replaced), for tests of code that must allocate nothing in a steady frame.
namespace testsupport {
long long AllocationsOnThisThread();
}  // namespace testsupport
