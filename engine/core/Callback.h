#pragma once
// A callable with an identity: two callbacks are equal when they call the same function on the same
// target, so lists of them can remove "the equal ones". A callback whose target object is destroyed
// is skipped.
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Callback {
  public:
    Callback() = default;

    // A member function on an engine object: skipped once the object is destroyed.
    template <class C, class R, class... P>
    static Callback Bind(C* target, R (C::*method)(P...)) {
        Callback cb;
        cb.targetBlock_ = static_cast<const Object*>(target)->refBlock();
        cb.hasTargetBlock_ = true;
        cb.target_ = target;
        cb.SetKey(method);
        cb.fn_ = [target, method](Args... a) { (target->*method)(a...); };
        return cb;
    }
    // A member function on a plain object that the caller keeps alive.
    template <class C, class R, class... P>
    static Callback BindPlain(C* target, R (C::*method)(P...)) {
        Callback cb;
        cb.target_ = target;
        cb.SetKey(method);
        cb.fn_ = [target, method](Args... a) { (target->*method)(a...); };
        return cb;
    }
    // A free or static function.
    static Callback Of(void (*fn)(Args...)) {
        Callback cb;
        cb.SetKey(fn);
        cb.fn_ = fn;
        return cb;
    }
    // A closure: equal only to copies of itself. With an owner it is skipped once the owner is gone.
    static Callback Lambda(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        Callback cb;
        cb.lambdaId_ = NextLambdaId();
        if (owner) {
            cb.targetBlock_ = owner->refBlock();
            cb.hasTargetBlock_ = true;
            cb.target_ = owner;
        }
        cb.fn_ = std::move(fn);
        return cb;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool targetAlive() const { return !hasTargetBlock_ || (targetBlock_ && targetBlock_->object); }
    const void* target() const { return target_; }

    // Calls the function; returns false when it was skipped because its target is gone.
    bool operator()(Args... a) const {
        if (!fn_ || !targetAlive()) return false;
        fn_(a...);
        return true;
    }

    bool operator==(const Callback& o) const {
        if (lambdaId_ != 0 || o.lambdaId_ != 0) return lambdaId_ == o.lambdaId_;
        return target_ == o.target_ && key_ == o.key_ && keySize_ == o.keySize_;
    }

  private:
    static uint64_t NextLambdaId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
    template <class F>
    void SetKey(F f) {
        static_assert(sizeof(F) <= sizeof(key_));
        key_.fill(0);
        std::memcpy(key_.data(), &f, sizeof(F));
        keySize_ = sizeof(F);
    }

    // Room for a bound member (its target and method) or a whole std::function, so binding allocates
    // nothing.
    InlineFunction<void(Args...), 32> fn_;
    std::shared_ptr<RefBlock> targetBlock_;
    bool hasTargetBlock_ = false;
    const void* target_ = nullptr;
    std::array<unsigned char, 16> key_{};
    size_t keySize_ = 0;
    uint64_t lambdaId_ = 0;
};

}  // namespace engine
