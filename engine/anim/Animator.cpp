/*
 * Plays one state of an AnimatorController at a time: transitions pick the state, and its clip
 * supplies events, sprite frames and pose offsets. A step takes at most one transition on
 * conditions, advances the clock through any exit transitions that fall due, raising the events
 * passed on the way, then shows the frame and applies the pose. Parameters written between steps
 * are what the conditions read. Event receivers and the frame sink run inside the step and may
 * change the state, swap the controller or destroy the animator, so the step checks for this after
 * calling them. Every entry into a state raises generation_, which is how such a change is
 * noticed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The clock is divided by the clip length and wrapped with it, so a clip of length zero is treated
// as this long instead.
constexpr double MinClipLength = 1e-4;
// Very short states that lead into each other could otherwise keep one step hopping without end;
// past the cap the rest of the step's time is dropped.
constexpr int MaxHopsPerStep = 8;           // exit transitions taken in one step
constexpr int64_t MaxPassesPerStep = 1000;  // loops of a clip whose events one step raises

// The length all timing here uses, in place of clip.length, so that exits, events and poses agree
// on very short clips.
double ClipLength(const AnimatorState& s) {
    return std::max<double>(s.clip.length, MinClipLength);
}

}  // namespace

// What a step holds once it calls out to other code (clip events, the frame sink), which may swap the
// controller or destroy the animator: taken at the first such call, so that a step that calls nobody
// touches no reference count.
struct Animator::CallOut {
    // The controller as it was at the first call out: references into its states stay valid while
    // this is held, even after a swap.
    std::shared_ptr<const AnimatorController> keep;
    Ref<Animator> self;
    bool armed = false;
    void Arm(Animator& a) {
        if (armed) return;
        armed = true;
        keep = a.controller_;
        self = Ref<Animator>(&a);
    }
    // False once a call out destroyed the animator.
    bool alive() const { return !armed || self; }
};

// The old pose is undone before the bindings go, because they hold the rest poses; otherwise the
// next Bind would take a posed transform for its rest. Parameters are left as they are, so values
// set earlier count for the new controller too.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    RestorePose();
    bindings_.clear();
    controller_ = std::move(controller);
    // Cleared ahead of the early return, so that a null or empty controller leaves Step with
    // nothing to do.
    state_ = -1;
    current_ = nullptr;
    time_ = 0.0;
    // Enter raises this as well, but is not reached with an empty controller, and a RaiseEvents in
    // progress must notice that change too.
    ++generation_;
    shownFrame_ = -1;
    if (!controller_ || controller_->states.empty()) return;
    controller_->Validate();
    controller_->Prepare();
    int first = controller_->StateIndex(controller_->defaultState);
    Enter(first >= 0 ? first : 0, 0.0f, true);
}

// The parameter's id is its index. Growing the vector may move the parameters, so the reference is
// good only until the next call that adds one.
Animator::Parameter& Animator::Slot(const std::string& name) {
    const auto id = static_cast<size_t>(AnimatorParameterId(name));
    if (id >= parameters_.size()) parameters_.resize(id + 1);
    return parameters_[id];
}

void Animator::SetTrigger(const std::string& name) {
    Parameter& p = Slot(name);
    // Setting a trigger twice counts once; triggersSet_ must equal the number of triggers set,
    // since CheckConditions rejects on zero.
    if (p.trigger) return;
    p.trigger = true;
    ++triggersSet_;
    // Only ids below 64 have a bit; a shift by 64 or more would be undefined.
    if (const size_t id = static_cast<size_t>(&p - parameters_.data()); id < 64) triggerBits_ |= uint64_t{1} << id;
}

void Animator::ResetTrigger(const std::string& name) {
    ClearTrigger(FindAnimatorParameterId(name));
}

// Shared by ResetTrigger and Take. An id without a slot, or a trigger not set, changes nothing, so
// the count and the bits stay in step with the flags.
void Animator::ClearTrigger(int id) {
    if (id < 0 || id >= static_cast<int>(parameters_.size())) return;
    Parameter& p = parameters_[static_cast<size_t>(id)];
    if (!p.trigger) return;
    p.trigger = false;
    --triggersSet_;
    if (id < 64) triggerBits_ &= ~(uint64_t{1} << id);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    const Parameter* p = Find(name);
    return p && p->trigger;
}

bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Find(name);
    return p && p->b;
}

int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->i : 0;
}

float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = Find(name);
    return p ? p->f : 0.0f;
}

// Enters the state directly, without conditions, cycle offset or clearing triggers. An unknown
// name leaves the current state playing and is reported once per name.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    int index = controller_ ? controller_->StateIndex(stateName) : -1;
    if (index < 0) {
        if (reported_.insert("state " + stateName).second)
            Log::Warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "' to play");
        return;
    }
    Enter(index, normalizedTime, false);
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = state();
    return s ? s->name : none;
}

// Counts passes and is not wrapped: 5 seconds into a looping 2-second clip gives 2.5.
float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    return s ? static_cast<float>(time_ / ClipLength(*s)) : 0.0f;
}

const AnimatorState* Animator::state() const {
    return controller_ ? current_ : nullptr;
}

// The start is in clip lengths: with a cycle offset of 0.25, a 2-second clip starts at 0.5 s. A
// negative start becomes zero.
void Animator::Enter(int index, float normalizedTime, bool applyCycleOffset) {
    state_ = index;
    const AnimatorState& s = controller_->states[static_cast<size_t>(index)];
    current_ = &s;
    double n = normalizedTime;
    if (applyCycleOffset && s.cycleOffsetId >= 0)
        if (const Parameter* p = Find(s.cycleOffsetId)) n += p->f;
    time_ = std::max(0.0, n) * ClipLength(s);
    // Lets an event lying exactly on the start time be raised, which the open lower bound in
    // RaiseEvents would skip.
    entryInclusive_ = true;
    ++generation_;
    // No frame index equals -1, so the new state's first frame reaches the sink even if its index
    // is the same as the last one shown.
    shownFrame_ = -1;
}

// All conditions must hold, and a transition without any holds. A parameter without a slot is read
// as a default-made one, not as a failure.
bool Animator::CheckConditions(const AnimatorTransition& t) const {
    if (t.needsTrigger && triggersSet_ == 0) return false;
    for (const auto& c : t.conditions) {
        using Mode = AnimatorCondition::Mode;
        static const Parameter unset;
        const Parameter* found = Find(c.parameterId);
        const Parameter& p = found ? *found : unset;
        bool holds = false;
        switch (c.mode) {
            case Mode::Trigger:
                holds = p.trigger;
                break;
            case Mode::If:
                holds = p.b;
                break;
            case Mode::IfNot:
                holds = !p.b;
                break;
            case Mode::Equals:
                holds = p.i == c.roundedThreshold;
                break;
            case Mode::NotEqual:
                holds = p.i != c.roundedThreshold;
                break;
            // Greater and Less compare a float parameter, or an integer one when no float has that name.
            case Mode::Greater:
                holds = (p.hasFloat ? p.f : static_cast<float>(p.i)) > c.threshold;
                break;
            case Mode::Less:
                holds = (p.hasFloat ? p.f : static_cast<float>(p.i)) < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Clears the triggers the transition asked for, so that one SetTrigger does not drive a second
// transition. Without a destination nothing is consumed.
void Animator::Take(const AnimatorTransition& t) {
    if (t.destinationIndex < 0) return;
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::Trigger) ClearTrigger(c.parameterId);
    Enter(t.destinationIndex, 0.0f, true);
}

// Gives the first due transition in list order, not the one with the earliest exit time. Exit
// times count from the state's entry: 0.75 of a 2-second clip is due at 1.5 s. One already passed
// stays due, so it is taken later once its conditions hold.
const AnimatorTransition* Animator::ExitTransition(double from, double to) const {
    const AnimatorState* s = state();
    for (const auto& t : s->transitions) {
        if (!t.hasExitTime || t.destinationIndex < 0) continue;
        if (t.exitTime * ClipLength(*s) <= to && ConditionsHold(t)) return &t;
    }
    (void)from;
    return nullptr;
}

void Animator::Step(float dt) {
    if (!controller_ || state_ < 0) return;
    CallOut out;

    // One transition on conditions a step: any-state ones first, then the state's own.
    const AnimatorTransition* taken = nullptr;
    for (const auto& t : controller_->anyStateTransitions) {
        if (!ConditionsHold(t)) continue;
        const int dest = t.destinationIndex;
        if (dest < 0 || (!t.canTransitionToSelf && dest == state_)) continue;
        taken = &t;
        break;
    }
    // Transitions with an exit time are left to the loop below, which knows how far the clock
    // runs.
    if (!taken)
        for (const auto& t : state()->transitions)
            if (!t.hasExitTime && t.destinationIndex >= 0 && ConditionsHold(t)) {
                taken = &t;
                break;
            }
    if (taken) Take(*taken);

    // Read after the transition above, so the speed is that of the state now playing.
    double remaining = static_cast<double>(dt) * speed_ * state()->speed;
    if (remaining < 0.0) {
        time_ = std::max(0.0, time_ + remaining);  // played backwards: no events
        remaining = 0.0;
    }
    for (int hop = 0; hop < MaxHopsPerStep; ++hop) {
        const AnimatorState& s = *state();
        const double from = time_, to = time_ + remaining;
        const AnimatorTransition* exit = s.transitions.empty() ? nullptr : ExitTransition(from, to);
        // With the clock at 1.4, 0.3 s to play and an exit at 1.5, the state plays to 1.5 and 0.2
        // s is carried into the next. An overdue exit happens at once, without turning the clock
        // back.
        const double until = exit ? std::max(from, static_cast<double>(exit->exitTime) * ClipLength(s)) : to;
        if (!s.clip.events.empty() && !RaiseEvents(s, from, until, out)) {
            if (!out.alive()) return;
            break;  // a receiver changed the state: it plays from where it was put
        }
        // Set after the events, since RaiseEvents moves the clock to each event's time.
        time_ = until;
        // From here the lower bound is exclusive, so an event exactly at this time is not raised
        // again by the next step.
        entryInclusive_ = false;
        if (!exit) break;
        remaining = to - until;
        Take(*exit);
    }
    // A receiver may have taken the controller away, leaving no state to show.
    if (const AnimatorState* s = state()) {
        if (!ShowFrame(*s, out)) return;
        // A clip without a pose still needs the call while bindings exist, to put back what an
        // earlier state posed.
        if (!s->clip.pose.empty() || !bindings_.empty()) ApplyPose(s);
    }
}

// Raises the events after `from` up to and including `to`. With a looping 2-second clip and an
// event at 0.5, going from 1.9 to 4.6 covers passes 0 to 2 and raises it at 2.5 and 4.5. Returns
// false if a receiver destroyed the animator or changed its state.
bool Animator::RaiseEvents(const AnimatorState& s, double from, double to, CallOut& out) {
    const auto& events = s.clip.events;
    if (events.empty() || to < from) return true;
    const double length = ClipLength(s);
    int64_t firstPass = 0, lastPass = 0;
    if (s.clip.loop) {
        firstPass = static_cast<int64_t>(std::floor(from / length));
        lastPass = static_cast<int64_t>(std::floor(to / length));
        // After a huge step the oldest passes are given up and the latest ones kept.
        firstPass = std::max(firstPass, lastPass - MaxPassesPerStep);
    }
    struct Due {
        double at;
        size_t index;
    };
    // A step raises one or two events as a rule: they are gathered on the stack, on the heap only
    // past that.
    constexpr size_t kOnStack = 8;
    std::array<Due, kOnStack> near;
    std::vector<Due> far;
    size_t count = 0;
    for (int64_t pass = firstPass; pass <= lastPass; ++pass)
        for (size_t i = 0; i < events.size(); ++i) {
            double at = static_cast<double>(pass) * length + std::clamp<double>(events[i].time, 0.0, length);
            if (!((at > from || (entryInclusive_ && at == from)) && at <= to)) continue;
            if (count < kOnStack) {
                near[count] = {at, i};
            } else {
                // The ninth event moves the first eight over, so from then on `far` holds them
                // all.
                if (far.empty()) far.assign(near.begin(), near.end());
                far.push_back({at, i});
            }
            ++count;
        }
    if (count == 0) return true;
    Due* due = far.empty() ? near.data() : far.data();
    const auto earlier = [](const Due& a, const Due& b) { return a.at < b.at; };
    // In time order, events of equal time in clip order.
    if (!std::is_sorted(due, due + count, earlier)) {
        if (far.empty()) {
            // An insertion sort that swaps only on strictly earlier times, which keeps equal ones
            // in order.
            for (size_t i = 1; i < count; ++i)
                for (size_t j = i; j > 0 && earlier(due[j], due[j - 1]); --j) std::swap(due[j], due[j - 1]);
        } else {
            std::stable_sort(due, due + count, earlier);
        }
    }

    out.Arm(*this);  // `s` lives in the controller this holds
    Ref<GameObject> owner(&gameObject());
    const uint64_t generation = generation_;
    for (size_t k = 0; k < count; ++k) {
        const AnimationEvent& e = events[due[k].index];
        // A receiver that asks for normalizedTime() sees the moment of its event, not the end of
        // the step.
        time_ = due[k].at;
        bool heard = owner && owner->SendMessage(e.method, e.argument);
        // Must come before any member is touched, as the animator may be gone.
        if (!out.self) return false;
        if (!heard && reported_.insert("event " + e.method).second)
            Log::Warning("Animation event '" + e.method + "' of clip '" + s.clip.name + "' on '" +
                         gameObject().name() + "' has no receiver");
        // The events left belong to a state that was left or restarted, so they are dropped.
        if (generation_ != generation) return false;
    }
    return true;
}

bool Animator::ShowFrame(const AnimatorState& s, CallOut& out) {
    const auto& frames = s.clip.frames;
    if (!frameSink_ || frames.empty()) return true;
    auto count = static_cast<int64_t>(frames.size());
    // The time is never negative: the cast rounds down as floor does.
    auto index = static_cast<int64_t>(time_ * std::max(0.0f, s.clip.frameRate));
    // Three frames at 12 a second, 0.5 s in, give index 6: a looping clip shows frame 0, another
    // holds frame 2. The wrap goes by the number of frames, not by the clip's length.
    if (index >= count) index = s.clip.loop ? index % count : count - 1;
    if (index == shownFrame_) return true;
    // Stored before the call: a sink that enters a state resets this to -1, and a later write
    // would undo that.
    shownFrame_ = static_cast<int>(index);
    out.Arm(*this);                                      // `s` lives in the controller this holds
    std::shared_ptr<const FrameSink> sink = frameSink_;  // the sink may replace itself
    (*sink)(frames[static_cast<size_t>(index)]);
    return out.alive();
}

// Finds or makes the binding of a path, taking the rest pose before any offset is applied. A
// missing child is also stored, with no transform, so it is searched for and reported once. The
// pointer holds until the next binding is added.
Animator::Binding* Animator::Bind(const std::string& path) {
    for (auto& b : bindings_)
        if (b.path == path) return b.transform ? &b : nullptr;
    Binding b;
    b.path = path;
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    if (t) {
        b.transform = t;
        b.restPosition = t->localPosition();
        b.restRotation = t->localRotation();
        b.restScale = t->localScale();
    } else {
        Log::Warning("Animator on '" + gameObject().name() + "': no child '" + path + "' to pose");
    }
    bindings_.push_back(std::move(b));
    return bindings_.back().transform ? &bindings_.back() : nullptr;
}

// Poses what the clip's keys name and returns to rest what was posed last time but is not now. A
// null state returns everything to rest.
void Animator::ApplyPose(const AnimatorState* s) {
    for (auto& b : bindings_) b.posedNow = false;
    if (s && !s->clip.pose.empty()) {
        const auto& pose = s->clip.pose;
        const double length = ClipLength(*s);
        const auto t = static_cast<float>(s->clip.loop ? std::fmod(time_, length) : std::min(time_, length));
        for (size_t i = 0; i < pose.size(); ++i) {
            const std::string& path = pose[i].path;
            bool earlier = false;
            for (size_t j = 0; j < i && !earlier; ++j) earlier = pose[j].path == path;
            if (earlier) continue;  // each path once, from its first key
            const PoseKey *before = nullptr, *after = nullptr;
            for (size_t j = i; j < pose.size(); ++j) {
                const PoseKey& k = pose[j];
                if (k.path != path) continue;
                if (k.time <= t) {
                    // Of keys at the same time the one listed last wins.
                    if (!before || k.time >= before->time) before = &k;
                } else if (!after || k.time < after->time) {
                    after = &k;
                }
            }
            // The key's values alone: copying the key would copy its path too.
            const PoseKey& nearest = before ? *before : *after;
            struct {
                Vector3 position, euler, scale;
            } at{nearest.position, nearest.euler, nearest.scale};
            if (before && after) {
                // The divisor is above zero, since before is at or ahead of t and after is past
                // it. Keys at 0.5 and 1.5 give 0.25 at t = 0.75.
                float f = (t - before->time) / (after->time - before->time);
                at.position = Vector3::LerpUnclamped(before->position, after->position, f);
                at.euler = Vector3::LerpUnclamped(before->euler, after->euler, f);
                at.scale = Vector3::LerpUnclamped(before->scale, after->scale, f);
            }
            Binding* b = Bind(path);
            if (!b) continue;
            Transform* tr = b->transform.get();
            if (!tr) continue;
            // Built on the rest pose and not on the current one, so offsets do not add up from
            // step to step.
            tr->SetLocalPosition(b->restPosition + at.position);
            tr->SetLocalRotation(b->restRotation * Quaternion::Euler(at.euler));
            tr->SetLocalScale(Vector3::Scale(b->restScale, at.scale));
            b->posedNow = true;
        }
    }
    for (auto& b : bindings_) {
        // Happens once, as posed is cleared below; after that other code can move the transform
        // without being overwritten here.
        if (b.posed && !b.posedNow)
            if (Transform* tr = b.transform.get()) {
                tr->SetLocalPosition(b.restPosition);
                tr->SetLocalRotation(b.restRotation);
                tr->SetLocalScale(b.restScale);
            }
        b.posed = b.posedNow;
    }
}

void Animator::RestorePose() {
    for (auto& b : bindings_) b.posedNow = false;
    for (auto& b : bindings_) {
        if (b.posed)
            if (Transform* tr = b.transform.get()) {
                tr->SetLocalPosition(b.restPosition);
                tr->SetLocalRotation(b.restRotation);
                tr->SetLocalScale(b.restScale);
            }
        b.posed = false;
    }
}

void Animator::OnEnable() {
    AnimatorSystem::Get().Register(*this);
}

void Animator::OnDisable() {
    AnimatorSystem::Get().Disabled();
}

void Animator::OnDestroy() {
    // Releases whatever the sink captured. A sink being run at this moment survives through the
    // copy ShowFrame holds.
    frameSink_ = nullptr;
}

}  // namespace engine
