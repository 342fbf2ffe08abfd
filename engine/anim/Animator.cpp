#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr double MinClipLength = 1e-4;
constexpr int MaxHopsPerStep = 8;           // exit transitions taken in one step
constexpr int64_t MaxPassesPerStep = 1000;  // loops of a clip whose events one step raises

double ClipLength(const AnimatorState& s) {
    return std::max<double>(s.clip.length, MinClipLength);
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    RestorePose();
    bindings_.clear();
    controller_ = std::move(controller);
    state_ = -1;
    time_ = 0.0;
    ++generation_;
    shownFrame_ = -1;
    if (!controller_ || controller_->states.empty()) return;
    controller_->Validate();
    int first = controller_->StateIndex(controller_->defaultState);
    Enter(first >= 0 ? first : 0, 0.0f, true);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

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

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    return s ? static_cast<float>(time_ / ClipLength(*s)) : 0.0f;
}

const AnimatorState* Animator::state() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) return nullptr;
    return &controller_->states[static_cast<size_t>(state_)];
}

void Animator::Enter(int index, float normalizedTime, bool applyCycleOffset) {
    state_ = index;
    const AnimatorState& s = controller_->states[static_cast<size_t>(index)];
    double n = normalizedTime;
    if (applyCycleOffset && !s.cycleOffsetParameter.empty()) n += GetFloat(s.cycleOffsetParameter);
    time_ = std::max(0.0, n) * ClipLength(s);
    entryInclusive_ = true;
    ++generation_;
    shownFrame_ = -1;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        using Mode = AnimatorCondition::Mode;
        // Greater and Less compare a float parameter, or an integer one when no float has that name.
        auto number = [&] {
            return floats_.count(c.parameter) > 0 ? GetFloat(c.parameter)
                                                  : static_cast<float>(GetInteger(c.parameter));
        };
        bool holds = false;
        switch (c.mode) {
            case Mode::Trigger:
                holds = IsTriggerSet(c.parameter);
                break;
            case Mode::If:
                holds = GetBool(c.parameter);
                break;
            case Mode::IfNot:
                holds = !GetBool(c.parameter);
                break;
            case Mode::Equals:
                holds = GetInteger(c.parameter) == static_cast<int>(std::lround(c.threshold));
                break;
            case Mode::NotEqual:
                holds = GetInteger(c.parameter) != static_cast<int>(std::lround(c.threshold));
                break;
            case Mode::Greater:
                holds = number() > c.threshold;
                break;
            case Mode::Less:
                holds = number() < c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    int index = controller_->StateIndex(t.destination);
    if (index < 0) return;
    for (const auto& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::Trigger) ResetTrigger(c.parameter);
    Enter(index, 0.0f, true);
}

const AnimatorTransition* Animator::ExitTransition(double from, double to) const {
    const AnimatorState* s = state();
    for (const auto& t : s->transitions) {
        if (!t.hasExitTime || controller_->StateIndex(t.destination) < 0) continue;
        if (t.exitTime * ClipLength(*s) <= to && ConditionsHold(t)) return &t;
    }
    (void)from;
    return nullptr;
}

void Animator::Step(float dt) {
    std::shared_ptr<const AnimatorController> keep = controller_;  // a receiver may swap it
    if (!keep || state_ < 0) return;
    Ref<Animator> self(this);

    // One transition on conditions a step: any-state ones first, then the state's own.
    const AnimatorTransition* taken = nullptr;
    // The conditions before the destination's lookup by name: most steps of a crowd take no transition.
    for (const auto& t : keep->anyStateTransitions) {
        if (!ConditionsHold(t)) continue;
        int dest = keep->StateIndex(t.destination);
        if (dest < 0 || (!t.canTransitionToSelf && dest == state_)) continue;
        taken = &t;
        break;
    }
    if (!taken)
        for (const auto& t : state()->transitions)
            if (!t.hasExitTime && ConditionsHold(t) && keep->StateIndex(t.destination) >= 0) {
                taken = &t;
                break;
            }
    if (taken) Take(*taken);

    double remaining = static_cast<double>(dt) * speed_ * state()->speed;
    if (remaining < 0.0) {
        time_ = std::max(0.0, time_ + remaining);  // played backwards: no events
        remaining = 0.0;
    }
    for (int hop = 0; hop < MaxHopsPerStep; ++hop) {
        const AnimatorState& s = *state();
        const double from = time_, to = time_ + remaining;
        const AnimatorTransition* exit = ExitTransition(from, to);
        const double until = exit ? std::max(from, static_cast<double>(exit->exitTime) * ClipLength(s)) : to;
        if (!RaiseEvents(s, from, until)) {
            if (!self) return;
            break;  // a receiver changed the state: it plays from where it was put
        }
        time_ = until;
        entryInclusive_ = false;
        if (!exit) break;
        remaining = to - until;
        Take(*exit);
    }
    if (!self) return;
    if (const AnimatorState* s = state()) {
        ShowFrame(*s);
        if (!self) return;
        ApplyPose(s);
    }
}

bool Animator::RaiseEvents(const AnimatorState& s, double from, double to) {
    const auto& events = s.clip.events;
    if (events.empty() || to < from) return true;
    const double length = ClipLength(s);
    int64_t firstPass = 0, lastPass = 0;
    if (s.clip.loop) {
        firstPass = static_cast<int64_t>(std::floor(from / length));
        lastPass = static_cast<int64_t>(std::floor(to / length));
        firstPass = std::max(firstPass, lastPass - MaxPassesPerStep);
    }
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    for (int64_t pass = firstPass; pass <= lastPass; ++pass)
        for (size_t i = 0; i < events.size(); ++i) {
            double at = static_cast<double>(pass) * length + std::clamp<double>(events[i].time, 0.0, length);
            if ((at > from || (entryInclusive_ && at == from)) && at <= to) due.push_back({at, i});
        }
    if (due.empty()) return true;
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });

    Ref<Animator> self(this);
    Ref<GameObject> owner(&gameObject());
    const uint64_t generation = generation_;
    for (const Due& d : due) {
        const AnimationEvent& e = events[d.index];
        time_ = d.at;
        std::string method = e.method;
        bool heard = owner && owner->SendMessage(method, e.argument);
        if (!self) return false;
        if (!heard && reported_.insert("event " + method).second)
            Log::Warning("Animation event '" + method + "' of clip '" + s.clip.name + "' on '" +
                         gameObject().name() + "' has no receiver");
        if (generation_ != generation) return false;
    }
    return true;
}

void Animator::ResetTrigger(const std::string& name) {
    auto it = std::find(triggers_.begin(), triggers_.end(), name);
    if (it == triggers_.end()) return;
    // Order means nothing in a set of triggers: the last takes the freed place.
    if (it != triggers_.end() - 1) std::swap(*it, triggers_.back());
    triggers_.pop_back();
}

void Animator::ShowFrame(const AnimatorState& s) {
    const auto& frames = s.clip.frames;
    if (!frameSink_ || frames.empty()) return;
    auto count = static_cast<int64_t>(frames.size());
    auto index = static_cast<int64_t>(std::floor(time_ * std::max(0.0f, s.clip.frameRate)));
    index = s.clip.loop ? index % count : std::min(index, count - 1);
    if (index == shownFrame_) return;
    shownFrame_ = static_cast<int>(index);
    std::shared_ptr<const FrameSink> sink = frameSink_;  // the sink may replace itself
    (*sink)(frames[static_cast<size_t>(index)]);
}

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
                float f = (t - before->time) / (after->time - before->time);
                at.position = Vector3::LerpUnclamped(before->position, after->position, f);
                at.euler = Vector3::LerpUnclamped(before->euler, after->euler, f);
                at.scale = Vector3::LerpUnclamped(before->scale, after->scale, f);
            }
            Binding* b = Bind(path);
            if (!b) continue;
            Transform* tr = b->transform.get();
            if (!tr) continue;
            tr->SetLocalPosition(b->restPosition + at.position);
            tr->SetLocalRotation(b->restRotation * Quaternion::Euler(at.euler));
            tr->SetLocalScale(Vector3::Scale(b->restScale, at.scale));
            b->posedNow = true;
        }
    }
    for (auto& b : bindings_) {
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

void Animator::OnDestroy() {
    frameSink_ = nullptr;
}

}  // namespace engine
