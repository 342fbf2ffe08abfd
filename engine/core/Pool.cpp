#include "engine/core/Pool.h"

namespace engine::pool {

void* AllocateSlow(std::size_t classIndex) {
    // A run of blocks at a time: one heap allocation for many objects.
    const std::size_t size = (classIndex + 1) * kGranule;
    const std::size_t count = size <= 256 ? 32 : 8;
    auto* run = static_cast<char*>(::operator new(size * count));
    FreeBlock*& head = Lists()[classIndex];
    for (std::size_t i = 1; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(run + i * size);
        b->next = head;
        head = b;
    }
    return run;
}

}  // namespace engine::pool
