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

void* Object::operator new(std::size_t size) {
    return pool::Allocate(size);
}

void Object::operator delete(void* p, std::size_t size) noexcept {
    pool::Release(p, size);
}

Object::~Object() {
    block_->object = nullptr;
}

}  // namespace engine
