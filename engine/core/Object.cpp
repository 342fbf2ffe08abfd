#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : block_(std::make_shared<RefBlock>()), id_(g_nextId++) {
    block_->object = this;
}

Object::~Object() {
    block_->object = nullptr;
}

}  // namespace engine
