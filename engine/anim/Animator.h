#pragma once
// Plays an AnimatorController on its object: keeps the parameters, takes the transitions, advances
// the current state's clip (on game time, times `speed` and the state's speed), raises the clip's
// events as messages to its own object, shows its sprite frames through the frame sink and poses the
// object's transforms. The animator system steps every enabled animator once a frame, after the
// behaviours' Update (and routines), so a trigger set in Update is taken in the same frame.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Animator : public Behaviour {
  public:
    using FrameSink = std::function<void(const std::shared_ptr<Texture>&)>;

    // Swaps the state machine; the new one starts in its default state. Parameters are kept.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(const std::string& name) {
        if (!IsTriggerSet(name)) triggers_.push_back(name);
    }
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const {
        return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
    }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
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
        frameSink_ = sink ? std::make_shared<const FrameSink>(std::move(sink)) : nullptr;
        shownFrame_ = -1;
    }

    // One step of `dt` seconds (before speeds); the animator system calls it.
    void Step(float dt);

    void OnEnable() override;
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
    const AnimatorState* state() const;
    void Enter(int index, float normalizedTime, bool applyCycleOffset);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    const AnimatorTransition* ExitTransition(double from, double to) const;
    // Raises the events of (from, to] (or [from, to] right after entering); false when a receiver
    // changed the animator's state or destroyed it.
    bool RaiseEvents(const AnimatorState& s, double from, double to);
    void ShowFrame(const AnimatorState& s);
    void ApplyPose(const AnimatorState* s);
    Binding* Bind(const std::string& path);
    void RestorePose();

    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    double time_ = 0.0;  // seconds into the current state
    bool entryInclusive_ = false;
    uint64_t generation_ = 0;  // bumped on every change of state
    float speed_ = 1.0f;
    bool unscaledTime_ = false;
    bool registered_ = false;
    // The set triggers, a few at most: a list that keeps its room, so that setting one each frame
    // allocates nothing.
    std::vector<std::string> triggers_;
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, int> ints_;
    std::unordered_map<std::string, float> floats_;
    // Shared, so that showing a frame holds the sink alive without copying it (the sink may replace
    // itself).
    std::shared_ptr<const FrameSink> frameSink_;
    int shownFrame_ = -1;
    std::vector<Binding> bindings_;
    std::unordered_set<std::string> reported_;  // problems already logged, once each
};

}  // namespace engine
