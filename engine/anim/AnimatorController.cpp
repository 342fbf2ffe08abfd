#include "engine/anim/AnimatorController.h"

#include "engine/platform/Log.h"

namespace engine {

AnimatorState& AnimatorController::AddState(const std::string& stateName, AnimationClip clip) {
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
    auto check = [&](const AnimatorTransition& t, const std::string& from) {
        if (StateIndex(t.destination) >= 0) return;
        Log::Error("AnimatorController '" + name + "': a transition from " + from + " leads to no state '" +
                   t.destination + "'");
        ok = false;
    };
    for (auto& t : anyStateTransitions) check(t, "any state");
    for (auto& s : states)
        for (auto& t : s.transitions) check(t, "'" + s.name + "'");
    if (!states.empty() && StateIndex(defaultState) < 0) {
        Log::Error("AnimatorController '" + name + "': no default state '" + defaultState + "'");
        ok = false;
    }
    return ok;
}

}  // namespace engine
