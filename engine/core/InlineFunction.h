/*
 * Erases the type of a callable behind a small table of functions. The buffer holds either the
 * closure itself or a pointer to one on the heap, and ops_ points to the table that knows which; a
 * null ops_ means empty. The constructor chooses the table from the closure's type, and copying,
 * moving, calling and destroying then go through it without knowing that type.
 */
#pragma once
// A copyable callable like std::function, that keeps a closure of up to `Capacity` bytes in itself
// whatever it captures (std::function keeps only trivially copyable ones of two pointers so, and puts
// a closure holding a handle on the heap). Larger closures still go to the heap. Made from an empty
// std::function or a null function pointer, it is empty; calling an empty one throws
// std::bad_function_call.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
  public:
    InlineFunction() noexcept {}
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        // Types that convert to bool are tested first. A captureless lambda gets here too, through
        // its conversion to a function pointer, and tests true.
        if constexpr (std::is_constructible_v<bool, const D&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function, a null pointer
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(buffer_) = new D(std::forward<F>(f));
            ops_ = &kHeapOps<D>;
        }
    }

    InlineFunction(const InlineFunction& o) : ops_(nullptr) {
        if (o.ops_) {
            o.ops_->copy(o.buffer_, buffer_);
            ops_ = o.ops_;
        }
    }
    // The table's move has already destroyed the source closure, so the source's ops_ must be
    // cleared or its destructor would destroy it a second time.
    InlineFunction(InlineFunction&& o) noexcept : ops_(o.ops_) {
        if (ops_) {
            ops_->move(o.buffer_, buffer_);
            o.ops_ = nullptr;
        }
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) {
            // The copy is made before the old closure is touched: if copying throws, this object
            // keeps what it had.
            InlineFunction copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            // The old closure goes first, since the move builds the new one in the same buffer.
            reset();
            if (o.ops_) {
                o.ops_->move(o.buffer_, buffer_);
                ops_ = o.ops_;
                o.ops_ = nullptr;
            }
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction& operator=(F&& f) {
        return *this = InlineFunction(std::forward<F>(f));
    }
    ~InlineFunction() { reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Callable through a const object, yet the closure runs as non-const, so a mutable lambda may
    // change its captures. Each copy of an InlineFunction carries its own such state.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void*) noexcept;
    };

    // The move must not throw because the move constructor and move assignment are noexcept. With
    // the default capacity a 48-byte closure can stay inside, while a 56-byte one, or one whose
    // move may throw, goes to the heap.
    template <class D>
    static constexpr bool kInline = sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops kInlineOps{
        [](void* p, Args&&... a) -> R { return std::invoke(*static_cast<D*>(p), std::forward<Args>(a)...); },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) noexcept { static_cast<D*>(p)->~D(); },
    };
    // Copying allocates a second closure, while moving hands over the pointer, so the source has
    // nothing left to destroy.
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* p, Args&&... a) -> R { return std::invoke(**static_cast<D**>(p), std::forward<Args>(a)...); },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) noexcept { delete *static_cast<D**>(p); },
    };

    // ops_ is cleared before the closure is destroyed, so a destructor that reaches back here
    // finds an empty function.
    void reset() noexcept {
        if (ops_) {
            const Ops* ops = ops_;
            ops_ = nullptr;
            ops->destroy(buffer_);
        }
    }

    // Left uninitialised; its bytes have meaning only while ops_ is set.
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
