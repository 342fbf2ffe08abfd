#include "engine/core/Pool.h"

namespace engine::pool {

namespace {
// Blocks of each size made so far on this thread.
std::size_t* BlocksMadeBySize() {
    thread_local std::size_t made[kLargest / kGranule] = {};
    return made;
}
}  // namespace

void* AllocateSlow(std::size_t classIndex) {
    // A run of blocks at a time: one heap allocation for many objects. Each run is as large as all the
    // earlier ones of its size together (up to a cap), so a count that keeps reaching new highs, the
    // objects of a growing battle, goes back to the heap a few times only.
    const std::size_t size = (classIndex + 1) * kGranule;
    const std::size_t first = size <= 256 ? 32 : 8;
    constexpr std::size_t kLargestRun = std::size_t{1} << 20;  // bytes
    std::size_t& made = BlocksMadeBySize()[classIndex];
    std::size_t count = made < first ? first : made;
    if (count * size > kLargestRun) count = kLargestRun / size;
    made += count;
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
