/*
 * Holds the options, controls and stepping shared by tweens and sequences. Update spends the delay
 * and then calls Goto, which starts the tween on first use, moves the position, has Render show it
 * and runs the handlers. The position counts seconds across all loops, and loop numbers are worked
 * out from it. Handlers may kill, restart or complete the tween while it steps, so these controls
 * raise the generation and a running Goto gives up when its own is out of date. A nested tween
 * ignores the controls, as its sequence moves it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Keeps an instant tween from dividing by zero: it is treated as a microsecond long per loop.
constexpr double MinLoopLength = 1e-6;
// A step never walks more loops than this one by one (an endless sequence of no length).
constexpr int MaxWalkedLoops = 10000;

// The loop that `p` seconds fall in; a point on a boundary counts as the start of the later loop.
int64_t LoopAt(double p, double length) {
    // The division can round across a boundary, so the next two lines check the guess by
    // multiplying back. With a length of 2, 3.9 gives loop 1 and 4 gives loop 2.
    auto k = static_cast<int64_t>(std::floor(p / length));
    if (static_cast<double>(k + 1) * length <= p) ++k;
    if (k > 0 && static_cast<double>(k) * length > p) --k;
    return std::max<int64_t>(k, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Options

std::shared_ptr<Tween> Tween::SetEase(Ease ease) {
    ease_ = ease;
    // Clears what an earlier call with an overshoot or period set, so the new curve uses its
    // defaults.
    overshoot_ = -1.0f;
    period_ = 0.0f;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetDelay(float seconds) {
    if (!nested_) {
        delay_ = std::max(0.0f, seconds);
        // After the start the new delay is stored but the countdown is not reset.
        if (!started_) ResetDelay(true);
    }
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLoops(int loops, LoopType type) {
    if (!started_ && !nested_) {  // a nested tween's length is fixed on its sequence's timeline
        // Zero becomes one loop and any negative count becomes -1, the mark for endless.
        loops_ = loops < 0 ? -1 : std::max(1, loops);
        loopType_ = type;
    }
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetRelative(bool relative) {
    relative_ = relative;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetAutoKill(bool autoKill) {
    if (!nested_) autoKill_ = autoKill;
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetTarget(Ref<Object> target) {
    // Has to be read before the move on the next line empties the argument.
    hasTarget_ = target.block() != nullptr;  // a target already gone kills the tween at once
    target_ = std::move(target);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::SetLink(Ref<Object> owner) {
    hasLink_ = owner.block() != nullptr;
    link_ = std::move(owner);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStart(Handler fn) {
    // A killed tween takes no new handlers, so it does not hold on to what they capture.
    if (active_) onStart_ = std::move(fn);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnUpdate(Handler fn) {
    if (active_) onUpdate_ = std::move(fn);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnStepComplete(Handler fn) {
    if (active_) onStepComplete_ = std::move(fn);
    return shared_from_this();
}

std::shared_ptr<Tween> Tween::OnComplete(Handler fn) {
    if (active_) onComplete_ = std::move(fn);
    return shared_from_this();
}

// ---------------------------------------------------------------------------------------------
// Control

void Tween::Play() {
    if (!active_ || nested_) return;
    // A tween already at the end it is heading for stays stopped.
    playing_ = backwards_ ? position_ > 0.0 : !IsComplete();
}

void Tween::Pause() {
    if (!active_ || nested_) return;
    playing_ = false;
}

void Tween::PlayForward() {
    if (!active_ || nested_) return;
    backwards_ = false;
    playing_ = !IsComplete();
}

void Tween::PlayBackwards() {
    if (!active_ || nested_) return;
    backwards_ = true;
    playing_ = position_ > 0.0;
}

void Tween::Restart(bool includeDelay) {
    if (!active_ || nested_) return;
    // When called from one of this tween's handlers, this makes the outer Goto stop instead of
    // carrying on from the old position. It must come before the Goto below, which notes the new
    // generation.
    Invalidate(false);
    // Shows the start without running handlers, and gives up if the tween died on the way. A tween
    // that has not started has nothing to put back.
    if (started_ && !Goto(0.0, Mode::Silent)) return;
    OnRewound();
    backwards_ = false;
    ResetDelay(includeDelay);
    playing_ = true;
}

void Tween::Rewind(bool includeDelay) {
    if (!active_ || nested_) return;
    Invalidate(false);
    if (started_ && !Goto(0.0, Mode::Silent)) return;
    OnRewound();
    backwards_ = false;
    ResetDelay(includeDelay);
    playing_ = false;
}

void Tween::Complete() {
    // Endless tweens have no end to go to, so they are left as they are.
    if (!active_ || nested_ || EffectiveLoops() < 0 || IsComplete()) return;
    Invalidate(false);
    delayDone_ = true;
    Goto(FullDuration(), Mode::Play);
}

void Tween::Kill(bool complete) {
    if (!active_ || nested_) return;
    if (complete) Complete();
    // Completing may already have killed the tween through auto-kill or a handler, so the state is
    // checked again. An endless tween skips the completion and is killed here.
    if (active_) KillQuietly();
}

// ---------------------------------------------------------------------------------------------
// State

bool Tween::IsComplete() const {
    return EffectiveLoops() >= 0 && position_ >= FullDuration();
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(position_);
    // Exactly on the end LoopAt would name the loop after the last and give 0 elapsed. Before the
    // end, a position of 5 with a length of 2 is 1 second into loop 2.
    if (IsComplete()) return duration_;
    double length = LoopLength();
    return static_cast<float>(position_ - static_cast<double>(LoopAt(position_, length)) * length);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (EffectiveLoops() < 0) return std::numeric_limits<float>::infinity();
    // Uses the plain duration, so an instant tween reports 0 and not the small minimum length.
    return duration_ * static_cast<float>(EffectiveLoops());
}

int Tween::CompletedLoops() const {
    int64_t done = LoopAt(position_, LoopLength());
    if (EffectiveLoops() >= 0) done = std::min<int64_t>(done, EffectiveLoops());
    // An endless tween can pass more loops than an int holds, so the count stops at the maximum.
    return static_cast<int>(std::min<int64_t>(done, std::numeric_limits<int>::max()));
}

double Tween::LoopLength() const {
    return std::max<double>(duration_, MinLoopLength);
}

int64_t Tween::EffectiveLoops() const {
    // Endless loops of an instant tween would never let a step end.
    if (loops_ < 0 && duration_ <= 0.0f) return 1;
    return loops_;
}

double Tween::FullDuration() const {
    int64_t loops = EffectiveLoops();
    // Infinity lets the clamps and comparisons elsewhere work for endless tweens without a special
    // case.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return LoopLength() * static_cast<double>(loops);
}

// ---------------------------------------------------------------------------------------------
// Playing

void Tween::Release() {
    onStart_ = nullptr;
    onUpdate_ = nullptr;
    onStepComplete_ = nullptr;
    onComplete_ = nullptr;
}

bool Tween::DependenciesAlive() const {
    return OwnDependenciesAlive();
}

void Tween::Invalidate(bool kill) {
    // Steps under way compare against this number to learn that they were overtaken.
    ++generation_;
    if (kill) active_ = false;
}

Tween& Tween::Root() {
    Tween* t = this;
    while (t->nested_) {
        std::shared_ptr<Tween> p = t->parent_.lock();
        // If the parent is already gone, the highest tween still reachable stands in as the root.
        if (!p) break;
        t = p.get();
    }
    return *t;
}

void Tween::ResetDelay(bool includeDelay) {
    elapsedDelay_ = includeDelay ? 0.0f : delay_;
    delayDone_ = !includeDelay || delay_ <= 0.0f;
}

float Tween::EasedFraction(int64_t pass, double local) const {
    auto u = static_cast<float>(std::clamp(local / LoopLength(), 0.0, 1.0));
    // The fraction is mirrored before easing, so the way back retraces the same curve. At 0.5 of 2
    // seconds in pass 1, 0.25 becomes 0.75.
    if (loopType_ == LoopType::Yoyo && pass % 2 == 1) u = 1.0f - u;
    return Easing::Evaluate(ease_, u, overshoot_, period_);
}

// False tells the caller to stop at once, because the tween was killed or overtaken; an empty
// handler counts as success. The check covers the whole root, so a dead target in one nested tween
// ends the entire sequence before another handler runs.
bool Tween::Fire(const Handler& fn, uint64_t generation) {
    if (!Current(generation)) return false;
    if (!fn) return true;
    Tween& root = Root();
    if (!root.DependenciesAlive()) {
        root.KillQuietly();
        return false;
    }
    Handler call = fn;  // the handler may replace itself while it runs
    call();
    return Current(generation);
}

void Tween::Update(float dt) {
    if (!active_ || !playing_) return;
    double step = std::max(0.0f, dt);
    if (!backwards_ && !delayDone_) {
        elapsedDelay_ += dt;
        if (elapsedDelay_ < delay_) return;
        // Time beyond the delay goes into the tween, so no part of the frame is lost: with a delay
        // of 0.5, reaching 0.53 plays 0.03.
        step = elapsedDelay_ - delay_;
        elapsedDelay_ = delay_;
        delayDone_ = true;
    }
    const double to = backwards_ ? position_ - step : position_ + step;
    // Most tweens of a crowded battle (a bar's wait before it hides, a hit's flash) are part way
    // through their one loop with nothing to call each frame: the step only shows the new place, as
    // the full one would, without its bookkeeping of loops, callbacks and ends. The system's walk, the
    // only caller, has just found the target and link alive, and nothing ran since.
    if (!backwards_ && started_ && startFired_ && !nested_ && loops_ == 1 && !onUpdate_ && !isSequence_ &&
        to < FullDuration()) {
        position_ = to;
        Render(0, to, Mode::Play);
        return;
    }
    Goto(to, Mode::Play);
}

// Moves to a position in seconds across all loops and returns false if the tween died or was
// overtaken on the way. Silent mode moves and renders but runs no handlers.
bool Tween::Goto(double to, Mode mode) {
    std::shared_ptr<Tween> self = shared_from_this();  // callbacks may drop every other handle
    if (!active_) return false;
    if (!DependenciesAlive()) {
        Root().KillQuietly();
        return false;
    }
    const uint64_t generation = generation_;
    const double length = LoopLength();
    const int64_t loops = EffectiveLoops();
    const int64_t lastLoop = loops < 0 ? std::numeric_limits<int64_t>::max() : loops - 1;
    to = std::clamp(to, 0.0, FullDuration());

    if (!started_) {
        // Startup also happens on a silent move, while onStart waits for the first move in Play
        // mode.
        started_ = true;
        Startup();
        if (!Current(generation)) return false;
    }
    if (mode == Mode::Play && !startFired_) {
        startFired_ = true;
        if (!Fire(onStart_, generation)) return false;
    }

    // Both values must be taken before the position changes, as the handlers below depend on the
    // difference.
    const bool wasComplete = IsComplete();
    const int loopsBefore = CompletedLoops();
    const bool forward = to >= position_;
    if (WalksLoops()) {
        // Every loop on the way, so that each shows its tweens and runs its callbacks.
        int walked = 0;
        // Runs at least once, so a move to the current position still renders. From 3 to 7 with a
        // length of 2 it stops at 4, 6 and 7, in passes 1, 2 and 3.
        do {
            int64_t pass;
            double next;
            if (forward) {
                // At the very end LoopAt names a loop past the last, so it is capped.
                pass = std::min(LoopAt(position_, length), lastLoop);
                next = std::min(to, static_cast<double>(pass + 1) * length);
            } else {
                pass = LoopAt(position_, length);
                // Going back from a boundary belongs to the earlier loop: from 4 with a length of
                // 2 it plays pass 1 down to 2. Without this step the position would stay at 4 and
                // the walk would make no progress.
                if (pass > 0 && static_cast<double>(pass) * length >= position_) --pass;
                next = std::max(to, static_cast<double>(pass) * length);
            }
            // Past the limit the rest of the way is covered in one jump, which also ends the loop.
            if (++walked > MaxWalkedLoops) next = to;
            position_ = next;
            if (!Render(pass, next - static_cast<double>(pass) * length, mode)) return false;
        } while (position_ != to);
    } else {
        position_ = to;
        // With three loops of 2, arriving at 4 is first loop 2, then moved back to the end of loop
        // 1; arriving at 6 is capped to the end of loop 2.
        int64_t pass = std::min(LoopAt(to, length), lastLoop);
        // Arriving on a loop's end shows that end, not the start of the next loop.
        if (forward && pass > 0 && static_cast<double>(pass) * length >= to) --pass;
        if (!Render(pass, to - static_cast<double>(pass) * length, mode)) return false;
    }

    // One long step can finish several loops: from 3 to 7 with a length of 2 the count goes from 1
    // to 3, so onStepComplete runs twice. Going backwards reports none.
    const int newSteps = forward ? CompletedLoops() - loopsBefore : 0;
    const bool completedNow = !wasComplete && IsComplete();
    // Playing stops before the handlers run, so a handler that starts the tween again is not
    // overruled afterwards.
    if (!nested_) {
        if (IsComplete())
            playing_ = false;
        else if (backwards_ && position_ <= 0.0)
            playing_ = false;
    }
    if (mode == Mode::Play) {
        if (!Fire(onUpdate_, generation)) return false;
        for (int i = 0; i < newSteps; ++i)
            if (!Fire(onStepComplete_, generation)) return false;
        // If this handler restarts the tween, the generation is stale and the return skips the
        // auto-kill below, so the restarted tween lives on.
        if (completedNow && !Fire(onComplete_, generation)) return false;
    }
    // A nested tween is kept after it ends, since its sequence may loop or run backwards over it.
    if (completedNow && autoKill_ && !nested_) KillQuietly();
    return true;
}

}  // namespace engine
