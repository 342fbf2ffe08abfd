#pragma once
// Free lists of small blocks by size, for what the battle makes and drops every frame (objects,
// components, their reference blocks): a block given back is handed out again instead of going back
// to the heap. Blocks are never returned to the heap. Each thread keeps its own lists.
// Under the address sanitizer the heap is used directly, so that a use after free is still caught.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CASTRA_POOL_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CASTRA_POOL_DISABLED 1
#endif
#endif

namespace engine::pool {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger blocks come from the heap

void* AllocateSlow(std::size_t classIndex);

struct FreeBlock {
    FreeBlock* next;
};

inline FreeBlock** Lists() {
    thread_local FreeBlock* lists[kLargest / kGranule] = {};
    return lists;
}

inline void* Allocate(std::size_t size) {
#ifndef CASTRA_POOL_DISABLED
    if (size != 0 && size <= kLargest) {
        const std::size_t c = (size - 1) / kGranule;
        FreeBlock*& head = Lists()[c];
        if (FreeBlock* b = head) {
            head = b->next;
            return b;
        }
        return AllocateSlow(c);
    }
#endif
    return ::operator new(size);
}

// `size` is the one given to Allocate.
inline void Release(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifndef CASTRA_POOL_DISABLED
    if (size != 0 && size <= kLargest) {
        auto* b = static_cast<FreeBlock*>(p);
        FreeBlock*& head = Lists()[(size - 1) / kGranule];
        b->next = head;
        head = b;
        return;
    }
#endif
    ::operator delete(p);
}

// A standard allocator over the pool, for allocate_shared and containers.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::pool
