#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long tAllocations = 0;
}  // namespace

long long testsupport::AllocationsOnThisThread() {
    return tAllocations;
}

void* operator new(std::size_t size) {
    ++tAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
