/*
 * Plays a tween through two closures: one reads the start values, the other receives each eased
 * fraction. Make hands the tween to the system, while an inert one never gets there.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

#include "engine/core/Pool.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

std::shared_ptr<Tweener> Tweener::Make(float duration, StartupFn startup, ApplyFn apply) {
    // From the pool: the battle makes and drops these by the dozen every second.
    struct Made final : Tweener {};
    // Tweener's constructor is protected, out of allocate_shared's reach; the derived Made can be
    // constructed from there.
    std::shared_ptr<Tweener> t = std::allocate_shared<Made>(pool::Allocator<Made>{});
    t->duration_ = std::max(0.0f, duration);
    t->startup_ = std::move(startup);
    t->apply_ = std::move(apply);
    TweenSystem::Get().Add(t);
    return t;
}

std::shared_ptr<Tweener> Tweener::MakeInert() {
    std::shared_ptr<Tweener> t(new Tweener());
    t->KillQuietly();
    return t;
}

void Tweener::Startup() {
    if (startup_) startup_(relative_);
}

bool Tweener::Render(int64_t pass, double local, Mode) {
    if (apply_) apply_(EasedFraction(pass, local), loopType_ == LoopType::Incremental ? pass : 0);
    return true;
}

void Tweener::Release() {
    Tween::Release();
    startup_ = nullptr;
    apply_ = nullptr;
}

}  // namespace engine
