#include "engine/tween/TweenSystem.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    static std::shared_ptr<TweenSystem> instance = [] {
        std::shared_ptr<TweenSystem> s = Engine::Get().FindSystem<TweenSystem>();
        if (!s) {
            s = std::make_shared<TweenSystem>();
            Engine::Get().AddSystem(s);
        }
        return s;
    }();
    return *instance;
}

namespace {
// Registered before any frame runs: adding a system from inside a frame would disturb the engine's
// walk over its systems.
[[maybe_unused]] const bool installed = (TweenSystem::Get(), true);
}  // namespace

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

int TweenSystem::Kill(const RefBlock* target, bool complete) {
    if (!target) return 0;
    if (!complete) {
        // No callback runs, so the list stays as it is: no copy of it (a hit kills and remakes its
        // flash many times a second).
        int n = 0;
        for (auto& t : tweens_) {
            if (!t->IsActive() || t->IsNested() || !t->HasTarget(target)) continue;
            ++n;
            t->KillQuietly();
        }
        return n;
    }
    std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsNested() || !t->HasTarget(target)) continue;
        ++n;
        SafeCall([&] { t->Kill(complete); });
        if (t->IsActive()) t->KillQuietly();  // a callback that threw
    }
    return n;
}

int TweenSystem::Pause(const RefBlock* target) {
    if (!target) return 0;
    int n = 0;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->IsNested() && t->HasTarget(target)) {
            t->Pause();
            ++n;
        }
    return n;
}

int TweenSystem::Play(const RefBlock* target) {
    if (!target) return 0;
    int n = 0;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->IsNested() && t->HasTarget(target)) {
            t->Play();
            ++n;
        }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> snapshot = tweens_;
    int n = 0;
    for (auto& t : snapshot) {
        if (!t->IsActive() || t->IsNested()) continue;
        ++n;
        SafeCall([&] { t->Kill(complete); });
        if (t->IsActive()) t->KillQuietly();
    }
    return n;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->IsNested()) ++n;
    return n;
}

void TweenSystem::OnUpdate() {
    const float scaled = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    // A tween's update may start or kill others: the walk covers the tweens that stood at its start
    // (one started meanwhile waits for the next frame). It goes by index, with no copy of the list:
    // nothing leaves the list before the Compact below, and a tween object stays where it is when the
    // list grows. A crowded battle runs a thousand tweens, each far from the last in memory: the ones a
    // few places ahead are asked for, and then what their dependencies point to.
    const size_t count = tweens_.size();
    walking_ = true;
    for (size_t i = 0; i < count; ++i) {
        if (i + 8 < count) __builtin_prefetch(tweens_[i + 8].get());
        if (i + 4 < count) {
            const Tween& ahead = *tweens_[i + 4];
            if (ahead.hasTarget_)
                if (const RefBlock* block = ahead.target_.block()) __builtin_prefetch(block->object);
        }
        Tween* t = tweens_[i].get();
        if (!t->active_ || t->nested_) continue;
        // A single tween's check is made here in line; a sequence asks its tweens too.
        if (!(t->isSequence_ ? t->DependenciesAlive() : t->OwnDependenciesAlive())) {
            t->KillQuietly();
            continue;
        }
        if (!t->playing_) continue;
        try {
            t->Update(t->ignoreTimeScale_ ? real : scaled);
        } catch (const std::exception& e) {
            Log::LogException(e);
            t->KillQuietly();  // a tween whose setter or callback throws is dropped
        } catch (...) {
            Log::LogException("Unknown exception in a tween", Log::StackTrace(1));
            t->KillQuietly();
        }
    }
    walking_ = false;
    Compact();
}

void TweenSystem::OnReset() {
    for (auto& t : tweens_) t->KillQuietly();
    // Reached from a tween's callback, the walk's own Compact drops them: the walk goes by index.
    if (!walking_) Compact();
}

void TweenSystem::ReserveForGrowth() {
    // Tweens come and go with what happens rather than with what is alive (a battle's hit flashes, a
    // ribbon's slides), so the room has a floor of what a crowded battle runs at once.
    constexpr size_t kBattleTweens = 512;
    const size_t room = std::max(kBattleTweens, 2 * tweens_.size());
    tweens_.reserve(room);
    droppedSpare_.reserve(room);
}

void TweenSystem::Compact() {
    // The spare list's room is reused; a Compact reached from a released closure gets a fresh one.
    std::vector<std::shared_ptr<Tween>> dropped = std::move(droppedSpare_);
    dropped.clear();
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        std::shared_ptr<Tween>& t = tweens_[r];
        if (t->active_ && !t->nested_) {
            // Every place between the kept ones and this one is empty by now: a swap moves the tween
            // down and leaves an empty place behind it, without the reference counts a move assignment
            // would look at.
            if (w != r) tweens_[w].swap(t);
            ++w;
        } else if (!t->active_ && !t->nested_) {
            dropped.push_back(std::move(t));
        } else {
            t.reset();  // owned by its sequence now
        }
    }
    tweens_.resize(w);
    // Released after the list is whole again: a closure's destructor may reach the tween system.
    for (auto& t : dropped) t->Release();
    dropped.clear();
    droppedSpare_ = std::move(dropped);
}

}  // namespace engine
