#include "support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long tAllocations = 0;

void* Allocate(std::size_t size) noexcept {
    ++tAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

long long testsupport::AllocationsOnThisThread() {
    return tAllocations;
}

// Every unaligned form is replaced, so that whatever form allocates, the matching release is ours too
// (the address sanitizer's own forms would take a block of ours as a mismatch).
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
