/*
 * Plays a list of tweens and callbacks as one tween. The building methods fill the items and
 * stretch the duration until the first step; after that the base class drives Render once per loop
 * on the way. Render turns the eased fraction into a point on the timeline, and Step moves the
 * items there from the point shown last. Handlers run in the middle of this, so each stage returns
 * false once the generation it began with is stale, and its callers stop too.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Make() {
    std::shared_ptr<Sequence> s(new Sequence());
    s->ease_ = Ease::Linear;
    TweenSystem::Get().Add(s);
    return s;
}

bool Sequence::CanChange(const char* what) const {
    // A killed sequence refuses quietly; a started one also logs why.
    if (!active_) return false;
    if (started_) {
        Log::Warning(std::string("Sequence.") + what + ": the sequence has already started; ignored");
        return false;
    }
    return true;
}

bool Sequence::Place(double at, const std::shared_ptr<Tween>& tween) {
    if (!CanChange("Insert")) return false;
    if (!tween || !tween->active_ || tween->nested_ || tween->started_) {
        Log::Warning("Sequence: a tween that is killed, started or in another sequence cannot be added");
        return false;
    }
    // Walks from this sequence up through its parents. If A holds B, adding A to B visits B, then
    // A, and is refused; a cycle would make the recursive calls endless.
    for (Tween* t = this; t;) {
        if (t == tween.get()) {
            Log::Warning("Sequence: a sequence cannot contain itself");
            return false;
        }
        std::shared_ptr<Tween> p = t->nested_ ? t->parent_.lock() : nullptr;
        t = p.get();
    }
    Tween& t = *tween;
    t.nested_ = true;
    t.parent_ = weak_from_this();
    // An endless child would have an infinite length and push the end of the timeline to infinity.
    if (t.loops_ < 0) t.loops_ = 1;
    t.autoKill_ = false;
    t.playing_ = true;
    // The delay is folded into the start before it is cleared: inserted at 2 with a delay of 0.5,
    // the tween starts at 2.5. Join then lines up with 2.5, not 2.
    double start = std::max(0.0, at) + t.delay_;
    t.delay_ = 0.0f;
    t.elapsedDelay_ = 0.0f;
    t.delayDone_ = true;
    items_.push_back({start, tween, nullptr});
    lastStart_ = start;
    // The length includes the child's loops: two loops of 2 seconds from 1 end at 5.
    duration_ = std::max(duration_, static_cast<float>(start + t.FullDuration()));
    return true;
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween) {
    // The result is dropped, so a refused tween leaves the sequence as it was and the chain of
    // calls goes on.
    Place(duration_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(lastStart_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    Place(atTime, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds) {
    if (CanChange("AppendInterval")) duration_ += std::max(0.0f, seconds);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::PrependInterval(float seconds) {
    if (CanChange("PrependInterval")) {
        double s = std::max(0.0f, seconds);
        // Join's reference point moves along with the items, so a later Join still meets the last
        // tween.
        for (auto& item : items_) item.start += s;
        lastStart_ += s;
        duration_ += static_cast<float>(s);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(Handler fn) {
    return InsertCallback(duration_, std::move(fn));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float atTime, Handler fn) {
    if (CanChange("InsertCallback") && fn) {
        double at = std::max(0.0f, atTime);
        items_.push_back({at, nullptr, std::move(fn)});
        duration_ = std::max(duration_, static_cast<float>(at));
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::Render(int64_t pass, double local, Mode mode) {
    const uint64_t generation = generation_;
    const double length = LoopLength();
    // An ease that overshoots is held to the timeline: a fraction of 1.1 over 4 seconds stops at
    // 4.
    const double target = std::clamp(static_cast<double>(EasedFraction(pass, local)) * length, 0.0, length);
    bool jumped = false;
    if (pass != shownLoop_ && shownLoop_ >= 0 && loopType_ != LoopType::Yoyo) {
        // A restarting loop: its tweens go back to where the loop starts (or, played backwards, ends).
        double other = pass > shownLoop_ ? 0.0 : length;
        if (!Step(timeline_, other, Mode::Silent, false, generation)) return false;
        timeline_ = other;
        jumped = true;
    }
    // Step leaves out its starting point, which would skip a callback at time 0 on the first
    // showing or after a jump.
    const bool inclusive = jumped || shownLoop_ < 0;
    shownLoop_ = pass;
    // On failure the timeline is left alone, since a callback may have rewound the sequence and
    // already reset it.
    if (!Step(timeline_, target, mode, inclusive, generation)) return false;
    timeline_ = target;
    return true;
}

bool Sequence::Step(double from, double to, Mode mode, bool inclusive, uint64_t generation) {
    const bool play = mode == Mode::Play;
    // Items added later win where tweens overlap: forwards they are shown last, backwards first.
    if (to >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            if (!item.tween) {
                // Forwards the range excludes `from` and includes `to`; backwards it is the
                // reverse. A yoyo that reaches 4 runs a callback at 4 on arrival and not again
                // when it leaves.
                bool crossed = (from < item.start && item.start <= to) || (inclusive && item.start == from);
                if (play && crossed && !Fire(item.callback, generation)) return false;
                continue;
            }
            Tween& t = *item.tween;
            // A tween not yet reached stays unstarted, so its Startup waits until the timeline
            // gets to it.
            if (!t.started_ && to < item.start) continue;
            double local = std::clamp(to - item.start, 0.0, t.FullDuration());
            // A finished or unmoved tween is skipped, which also keeps its update handler from
            // running again.
            if (t.started_ && t.position_ == local) continue;
            t.Goto(local, mode);
            // The child's handlers may have killed or restarted this sequence, so the walk must
            // not go on to the next item.
            if (!Current(generation)) return false;
        }
    } else {
        for (size_t i = items_.size(); i-- > 0;) {
            const Item& item = items_[i];
            if (!item.tween) {
                bool crossed = to <= item.start && item.start < from;
                if (play && crossed && !Fire(item.callback, generation)) return false;
                continue;
            }
            Tween& t = *item.tween;
            // Going back has nothing to undo for a tween that was never shown.
            if (!t.started_) continue;
            double local = std::clamp(to - item.start, 0.0, t.FullDuration());
            if (t.position_ == local) continue;
            t.Goto(local, mode);
            if (!Current(generation)) return false;
        }
    }
    return true;
}

void Sequence::OnRewound() {
    // With -1 the next Render counts as a first showing and includes callbacks at its starting
    // point.
    shownLoop_ = -1;
    timeline_ = 0.0;
}

void Sequence::Release() {
    Tween::Release();
    for (auto& item : items_)
        if (item.tween) item.tween->Release();
    // Clearing the items also drops their callbacks and whatever those hold.
    items_.clear();
}

bool Sequence::DependenciesAlive() const {
    if (!Tween::DependenciesAlive()) return false;
    for (auto& item : items_)
        if (item.tween && !item.tween->DependenciesAlive()) return false;
    return true;
}

void Sequence::Invalidate(bool kill) {
    // Children get a new generation too, so a child's step that is under way stops as well.
    Tween::Invalidate(kill);
    for (auto& item : items_)
        if (item.tween) item.tween->Invalidate(kill);
}

}  // namespace engine
