/*
 * Builds a state machine by name and resolves its names to numbers. The Add methods fill in states
 * and transitions, Validate logs names that lead to no state, and Prepare writes indices,
 * parameter ids and trigger bits into mutable fields, which is how it can work on a const
 * controller. Parameter ids come from one process-wide table, so an id means the same name in
 * every controller. Edits made after Prepare reach those fields only when it runs again.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <unordered_map>

#include "engine/platform/Log.h"

namespace engine {

namespace {
std::unordered_map<std::string, int>& ParameterIds() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}
}  // namespace

int AnimatorParameterId(const std::string& name) {
    auto& ids = ParameterIds();
    auto it = ids.find(name);
    if (it != ids.end()) return it->second;
    // Nothing is erased from the table, so ids run from 0 without gaps: with three names in it,
    // the next gets 3. Animators index their parameter vector by id, which keeps it short.
    const int id = static_cast<int>(ids.size());
    ids.emplace(name, id);
    return id;
}

int FindAnimatorParameterId(const std::string& name) {
    const auto& ids = ParameterIds();
    auto it = ids.find(name);
    return it != ids.end() ? it->second : -1;
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, AnimationClip clip) {
    // Only a warning: the second state is still added, but StateIndex returns the first match, so
    // no transition reaches the second by name.
    if (StateIndex(stateName) >= 0)
        Log::Warning("AnimatorController '" + name + "': state '" + stateName + "' added twice");
    if (clip.name.empty()) clip.name = stateName;
    states.push_back({stateName, std::move(clip), 1.0f, {}, {}});
    if (defaultState.empty()) defaultState = stateName;
    return states.back();
}

void AnimatorController::AddAnyStateTrigger(const std::string& trigger, const std::string& destination) {
    AnimatorTransition t;
    t.destination = destination;
    t.conditions.push_back({AnimatorCondition::Mode::Trigger, trigger, 0.0f});
    anyStateTransitions.push_back(std::move(t));
}

void AnimatorController::AddExitTransition(const std::string& from, const std::string& destination) {
    // The source state must already be added; the destination may come later, as its name is not
    // looked up here.
    int i = StateIndex(from);
    if (i < 0) {
        Log::Error("AnimatorController '" + name + "': no state '" + from + "' to leave");
        return;
    }
    AnimatorTransition t;
    t.destination = destination;
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    states[static_cast<size_t>(i)].transitions.push_back(std::move(t));
}

int AnimatorController::StateIndex(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::Validate() const {
    bool ok = true;
    auto check = [&](const AnimatorTransition& t, const AnimatorState* from) {
        if (StateIndex(t.destination) >= 0) return;
        Log::Error("AnimatorController '" + name + "': a transition from " +
                   (from ? "'" + from->name + "'" : std::string("any state")) + " leads to no state '" +
                   t.destination + "'");
        ok = false;
    };
    for (auto& t : anyStateTransitions) check(t, nullptr);
    for (auto& s : states)
        for (auto& t : s.transitions) check(t, &s);
    // A controller without states passes whatever its default state.
    if (!states.empty() && StateIndex(defaultState) < 0) {
        Log::Error("AnimatorController '" + name + "': no default state '" + defaultState + "'");
        ok = false;
    }
    return ok;
}

void AnimatorController::Prepare() const {
    auto prepare = [&](const AnimatorTransition& t) {
        t.destinationIndex = StateIndex(t.destination);
        t.needsTrigger = false;
        for (const auto& c : t.conditions) {
            c.parameterId = AnimatorParameterId(c.parameter);
            // Halves round away from zero: 2.5 becomes 3, -2.5 becomes -3.
            c.roundedThreshold = static_cast<int>(std::lround(c.threshold));
            if (c.mode == AnimatorCondition::Mode::Trigger) t.needsTrigger = true;
        }
        // A lone trigger with id 5 gets the bit 32, which the animator tests against its mask. An
        // id of 64 or more, or a second condition, leaves 0 and the animator checks the conditions
        // in full.
        const bool single = t.conditions.size() == 1 && t.needsTrigger;
        const int id = single ? t.conditions.front().parameterId : -1;
        t.triggerBit = id >= 0 && id < 64 ? uint64_t{1} << id : 0;
    };
    for (const auto& t : anyStateTransitions) prepare(t);
    for (const auto& s : states) {
        s.cycleOffsetId = s.cycleOffsetParameter.empty() ? -1 : AnimatorParameterId(s.cycleOffsetParameter);
        for (const auto& t : s.transitions) prepare(t);
    }
}

}  // namespace engine
