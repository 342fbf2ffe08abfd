#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
    static std::shared_ptr<AnimatorSystem> instance = [] {
        std::shared_ptr<AnimatorSystem> s = Engine::Get().FindSystem<AnimatorSystem>();
        if (!s) {
            s = std::make_shared<AnimatorSystem>();
            Engine::Get().AddSystem(s);
        }
        return s;
    }();
    return *instance;
}

namespace {
// Registered before any frame runs: adding a system from inside a frame would disturb the engine's
// walk over its systems.
[[maybe_unused]] const bool installed = (AnimatorSystem::Get(), true);
}  // namespace

void AnimatorSystem::Register(Animator& animator) {
    if (animator.registered_) return;
    animator.registered_ = true;
    // Grown at once to room for an animator on every object there is, so that a battle whose crowd
    // swells does not take a larger list frame after frame.
    if (animators_.size() == animators_.capacity())
        animators_.reserve(std::max(2 * animators_.capacity(), Engine::Get().objectCount()));
    animators_.emplace_back(&animator);
}

void AnimatorSystem::OnUpdate() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // Animators enabled from an event wait for the next frame.
    const size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        // The animators and their reference blocks are spread over the heap: ask for those a few
        // entries ahead while this one steps.
        if (i + 8 < n) __builtin_prefetch(animators_[i + 8].block());
        if (i + 4 < n)
            if (Animator* ahead = animators_[i + 4].get()) __builtin_prefetch(ahead);
        Animator* a = animators_[i].get();
        if (!a || !a->isActiveAndEnabled() || a->destroyRequested()) continue;
        SafeCall([&] { a->Step(a->unscaledTime() ? real : scaled); });
    }
    // Dropped: the destroyed, and the disabled (they register again when enabled). An animator is
    // disabled before it is destroyed, so a frame in which none was leaves nothing to drop.
    if (!tidy_) return;
    tidy_ = false;
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [](const Ref<Animator>& r) {
                                        Animator* a = r.get();
                                        if (a && a->isActiveAndEnabled()) return false;
                                        if (a) a->registered_ = false;
                                        return true;
                                    }),
                     animators_.end());
}

void AnimatorSystem::OnReset() {
    animators_.clear();
    tidy_ = false;
}

}  // namespace engine
