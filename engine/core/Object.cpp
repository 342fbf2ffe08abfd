#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Pool.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : block_(std::allocate_shared<RefBlock>(pool::Allocator<RefBlock>())), id_(g_nextId++) {
    block_->object = this;
}

// Kept out of line: where the pool is off (the sanitizer builds) both end in the global pair, and the
// compiler, seeing the global new through one and the class's delete at the call site, would take
// them for a mismatched pair.
[[gnu::noinline]] void* Object::operator new(std::size_t size) {
    return pool::Allocate(size);
}

[[gnu::noinline]] void Object::operator delete(void* p, std::size_t size) noexcept {
    pool::Release(p, size);
}

Object::~Object() {
    block_->object = nullptr;
}

}  // namespace engine
