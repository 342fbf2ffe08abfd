#pragma once
// The state machine an animator runs, shared as a data asset: named states, each playing a clip, and
// transitions between them. Any-state transitions are tried first, on every step, from whatever state
// plays; then the current state's own. A transition fires when all its conditions hold (and, with an
// exit time, once the state has played that fraction of its clip); the triggers it tested are then
// consumed.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Resources.h"

namespace engine {

struct AnimatorCondition {
    enum class Mode {
        Trigger,  // the trigger is set (and is consumed by the transition)
        If,       // the bool is true
        IfNot,    // the bool is false
        Equals,   // the integer equals the threshold
        NotEqual,
        Greater,  // the integer or float is above the threshold
        Less,
    };
    Mode mode = Mode::Trigger;
    std::string parameter;
    float threshold = 0.0f;
    // Filled in when an animator first takes the controller: the parameter's id and the threshold
    // rounded for the integer tests.
    mutable int parameterId = -1;
    mutable int roundedThreshold = 0;
};

struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the state, loops counted
    bool canTransitionToSelf = true;  // any-state transitions only: may restart the current state
    // Filled in when an animator first takes the controller: the destination's index (-1 for none)
    // and whether a trigger is among the conditions (none can hold while no trigger is set).
    mutable int destinationIndex = -1;
    mutable bool needsTrigger = false;
    // When the only condition is a trigger of a low id: its bit in the animator's set of triggers.
    mutable uint64_t triggerBit = 0;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;
    // A float parameter giving, when the state is entered, the normalised time it starts at (so that
    // many animators of one controller do not move in step); empty for none.
    std::string cycleOffsetParameter;
    std::vector<AnimatorTransition> transitions;
    mutable int cycleOffsetId = -1;  // the parameter's id, filled in with the transitions'
};

class AnimatorController : public Asset {
  public:
    std::string name;
    std::string defaultState;  // the first state added unless set
    // A deque so that references to states stay valid while more are added.
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    AnimatorState& AddState(const std::string& stateName, AnimationClip clip);
    // From any state to `destination` when `trigger` is set.
    void AddAnyStateTrigger(const std::string& trigger, const std::string& destination);
    // From `from` to `destination` once `from` has played its clip through.
    void AddExitTransition(const std::string& from, const std::string& destination);

    // -1 when there is no such state.
    int StateIndex(const std::string& stateName) const;
    // Logs every transition to a state that does not exist; true when there is none.
    bool Validate() const;
    // Resolves the names an animator would otherwise look up every step (destinations, parameters);
    // each animator that takes the controller does it, so edits made before that count.
    void Prepare() const;
};

// Animator parameters by name, numbered once for the whole process (a handful of names).
int AnimatorParameterId(const std::string& name);
// -1 for a name no animator or controller has used yet.
int FindAnimatorParameterId(const std::string& name);

}  // namespace engine
