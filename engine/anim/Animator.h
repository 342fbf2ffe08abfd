#pragma once
// Plays an AnimatorController on its object: keeps the parameters, takes the transitions, advances
// the current state's clip (on game time, times `speed` and the state's speed), raises the clip's
// events as messages to its own object, shows its sprite frames through the frame sink and poses the
// object's transforms. The animator system steps every enabled animator once a frame, after the
// behaviours' Update (and routines), so a trigger set in Update is taken in the same frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Pool.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Behaviour {
  public:
    // Keeps a closure of a handle and a few numbers in itself: a unit's sink costs no heap block.
    using FrameSink = InlineFunction<void(const std::shared_ptr<Texture>&), 48>;

    // Swaps the state machine; the new one starts in its default state. Parameters are kept.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // The same by the name's id (AnimatorParameterId), for callers that clear triggers often.
    void ResetTrigger(int id) { ClearTrigger(id); }
    void SetBool(const std::string& name, bool value) { Slot(name).b = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { Slot(name).i = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) {
        Parameter& p = Slot(name);
        p.f = value;
        p.hasFloat = true;
    }
    float GetFloat(const std::string& name) const;

    // Jumps to a state at a normalised time (events before that time are not raised).
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Plays on real time, so that it goes on while the game is frozen.
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    bool unscaledTime() const { return unscaledTime_; }

    // Empty when there is no controller.
    const std::string& currentStateName() const;
    // Time in the current state over its clip's length; past 1 once a clip has played through.
    float normalizedTime() const;

    // Receives each sprite frame as it changes (the lead wires it to the sprite renderer).
    void SetFrameSink(FrameSink sink) {
        frameSink_ =
            sink ? std::allocate_shared<const FrameSink>(pool::Allocator<FrameSink>(), std::move(sink))
                 : nullptr;
        shownFrame_ = -1;
    }

    // One step of `dt` seconds (before speeds); the animator system calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AnimatorSystem;
    struct Binding {
        std::string path;
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
        bool posed = false;  // moved by the current clip
        bool posedNow = false;
    };
    // The values of one parameter name: a bool, an integer, a float and a trigger live side by side
    // (a name may be used as several kinds), kept at the name's process-wide id.
    struct Parameter {
        float f = 0.0f;
        int i = 0;
        bool hasFloat = false;  // Greater and Less read the integer when no float was set
        bool b = false;
        bool trigger = false;
    };
    Parameter& Slot(const std::string& name);
    const Parameter* Find(int id) const {
        return id >= 0 && id < static_cast<int>(parameters_.size()) ? &parameters_[static_cast<size_t>(id)] : nullptr;
    }
    const Parameter* Find(const std::string& name) const { return Find(FindAnimatorParameterId(name)); }
    void ClearTrigger(int id);
    const AnimatorState* state() const;
    void Enter(int index, float normalizedTime, bool applyCycleOffset);
    bool ConditionsHold(const AnimatorTransition& t) const {
        if (t.triggerBit) return (triggerBits_ & t.triggerBit) != 0;  // the common case: one trigger
        return CheckConditions(t);
    }
    bool CheckConditions(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    const AnimatorTransition* ExitTransition(double from, double to) const;
    // Raises the events of (from, to] (or [from, to] right after entering); false when a receiver
    // changed the animator's state or destroyed it.
    struct CallOut;
    bool RaiseEvents(const AnimatorState& s, double from, double to, CallOut& out);
    // False when the sink destroyed the animator.
    bool ShowFrame(const AnimatorState& s, CallOut& out);
    void ApplyPose(const AnimatorState* s);
    Binding* Bind(const std::string& path);
    void RestorePose();

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    const AnimatorState* current_ = nullptr;  // states_[state_] of the controller held
    double time_ = 0.0;  // seconds into the current state
    bool entryInclusive_ = false;
    uint64_t generation_ = 0;  // bumped on every change of state
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
    bool registered_ = false;
    // Indexed by parameter id; grows to the highest id used, so setting a value each frame allocates
    // nothing.
    std::vector<Parameter, pool::Allocator<Parameter>> parameters_;  // from the pool: a unit's animator comes and goes with it
    int triggersSet_ = 0;
    uint64_t triggerBits_ = 0;  // the set triggers of ids below 64, mirrored for a quick test
    // Shared, so that showing a frame holds the sink alive without copying it (the sink may replace
    // itself).
    std::shared_ptr<const FrameSink> frameSink_;
    int shownFrame_ = -1;
    std::vector<Binding> bindings_;
    std::unordered_set<std::string> reported_;  // problems already logged, once each
};

}  // namespace engine
