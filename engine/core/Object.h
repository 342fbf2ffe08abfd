#pragma once
// The base of everything that lives in a scene, and Ref<T>, the weak handle that never dangles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/platform/Log.h"

namespace engine {

class Object;

// Shared between an object and every Ref to it; the object clears it when it is destroyed.
struct RefBlock {
    Object* object = nullptr;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects and components come from the engine's free lists: the battle makes and drops many.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    uint64_t instanceId() const { return id_; }
    const std::shared_ptr<RefBlock>& refBlock() const { return block_; }
    // True once Destroy was asked for, before the deferred destroy has run.
    bool destroyRequested() const { return destroyRequested_; }
    // Bumped whenever any object is asked to be destroyed: a cache over many objects can skip checking
    // each one when nothing was asked since it last looked.
    static uint64_t anyDestroyRequestCount() { return s_destroyRequestCount; }

    // Which of the classes the engine tells apart an object is, set by their constructors: destroying
    // asks it of every object (a type lookup would compare type names at each level of the class tree).
    enum class Kind : uint8_t { Other, GameObject, Component, Transform };
    Kind objectKind() const { return kind_; }

  protected:
    Kind kind_ = Kind::Other;

  private:
    friend class Engine;
    static inline uint64_t s_destroyRequestCount = 0;
    std::shared_ptr<RefBlock> block_;
    uint64_t id_;
    bool destroyRequested_ = false;
};

// A weak handle to an object or component: it tests false, and equals "none", once the object is
// destroyed, and never gives access to freed memory.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            block_ = static_cast<const Object*>(p)->refBlock();
            ptr_ = p;
        }
    }
    Ref(T& r) : Ref(&r) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return block_ && block_->object ? ptr_ : nullptr; }
    // Reaching through a handle to a destroyed object is a reported error, never a wild access.
    T* operator->() const {
        T* p = get();
        if (!p) throw Exception("The object of type behind this reference has been destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void reset() {
        block_.reset();
        ptr_ = nullptr;
    }
    // The identity of the referenced object, kept after it is destroyed.
    const RefBlock* block() const { return block_.get(); }

  private:
    std::shared_ptr<RefBlock> block_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine
