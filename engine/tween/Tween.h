#pragma once
// A tween: something that plays over time (a value moving towards an end, a sequence of tweens, a
// delayed call), with a delay, loops, an ease and callbacks. Tweens are held by std::shared_ptr; a
// handle may be kept to control a reusable tween, and once the tween is killed its handle is inert:
// every call on it does nothing.
//
// Options chain: t->SetEase(Ease::OutBack)->SetDelay(0.2f)->SetLoops(-1, LoopType::Yoyo). Unless told
// otherwise, tweens play as soon as they are made, once, on game time, with an out-quad ease (a
// sequence: linear), and are killed when they complete.
// A tween whose target (or link) is destroyed, or asked to be, dies quietly: no setter and no
// callback runs after that.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;

enum class LoopType {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays back towards the start value
    Incremental,  // every loop goes on from where the previous one ended
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Handler = InlineFunction<void()>;  // a closure of a few handles is kept inline
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Options.
    std::shared_ptr<Tween> SetEase(Ease ease);
    // With the overshoot of Back curves or the amplitude and period of Elastic ones.
    std::shared_ptr<Tween> SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    std::shared_ptr<Tween> SetDelay(float seconds);
    // loops: the number of plays, or -1 to play forever.
    std::shared_ptr<Tween> SetLoops(int loops, LoopType type = LoopType::Restart);
    // ignoreTimeScale: play on real time, so that the tween goes on while the game is frozen.
    std::shared_ptr<Tween> SetUpdate(bool ignoreTimeScale);
    // The end value is an offset from the start value.
    std::shared_ptr<Tween> SetRelative(bool relative = true);
    // With auto-kill off a completed tween stays alive and can be replayed.
    std::shared_ptr<Tween> SetAutoKill(bool autoKill);
    // The object the tween animates; Tweens::Kill/Pause/Play(target) find the tween by it.
    std::shared_ptr<Tween> SetTarget(Ref<Object> target);
    // Another object the tween depends on (the owner of its callbacks): it dies with it too.
    std::shared_ptr<Tween> SetLink(Ref<Object> owner);

    // Callbacks. OnStart: the first time the tween starts playing, after its delay. OnUpdate: after
    // every step. OnStepComplete: at the end of every loop played forward. OnComplete: when the last
    // loop ends, played forward (never for infinite loops).
    std::shared_ptr<Tween> OnStart(Handler fn);
    std::shared_ptr<Tween> OnUpdate(Handler fn);
    std::shared_ptr<Tween> OnStepComplete(Handler fn);
    std::shared_ptr<Tween> OnComplete(Handler fn);

    // Control. Play resumes in the current direction; PlayForward/PlayBackwards set it. Restart and
    // Rewind go back to the start values (Rewind pauses there) without running callbacks. Complete
    // jumps to the end (not for infinite loops). Controls on a tween nested in a sequence are ignored:
    // control the sequence.
    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsBackwards() const { return backwards_; }
    bool IsComplete() const;
    // Seconds played after the delay; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all of them (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    bool IsNested() const { return nested_; }
    const Ref<Object>& target() const { return target_; }
    // Same identity as the given object, even after it was destroyed.
    bool HasTarget(const RefBlock* identity) const {
        return identity && hasTarget_ && target_.block() == identity;
    }

  protected:
    Tween() = default;
    enum class Mode { Play, Silent };  // Silent: no callbacks (rewinding, restarting)

    // Reads the start values; called once, when the tween first plays.
    virtual void Startup() {}
    // Shows the tween at `local` seconds into loop `pass`. False when a callback run from here changed
    // or killed the tween (the caller stops then).
    virtual bool Render(int64_t pass, double local, Mode mode) = 0;
    // Whether loops must be shown one by one on the way (a sequence's callbacks and tweens must),
    // rather than only where the tween ends up.
    virtual bool WalksLoops() const { return false; }
    // Drops the closures (and with them whatever they captured).
    virtual void Release();
    // Whether every object this tween (or, for a sequence, one of its tweens) depends on is alive.
    virtual bool DependenciesAlive() const;
    // Marks a change made from outside (a control call, a kill): steps under way stop.
    virtual void Invalidate(bool kill);
    // Back at the start: what the next play shows first starts afresh.
    virtual void OnRewound() {}

    // The eased fraction of loop `pass` at `local` seconds (mirrored on odd yoyo loops).
    float EasedFraction(int64_t pass, double local) const;
    // Moves to `to` seconds (loops included, after the delay) and runs the callbacks on the way.
    bool Goto(double to, Mode mode);
    // Runs a callback unless the tween or what it depends on is dead; false when the tween was changed
    // or killed meanwhile.
    bool Fire(const Handler& fn, uint64_t generation);
    bool Current(uint64_t generation) const { return active_ && generation_ == generation; }
    // The length of one loop, never 0 (an instant tween completes at its first step).
    double LoopLength() const;
    int64_t EffectiveLoops() const;
    double FullDuration() const;
    void KillQuietly() { Invalidate(true); }
    // The tween that is played by the system: itself, or the outermost sequence it is nested in.
    Tween& Root();

    float duration_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = -1.0f;
    float period_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool started_ = false;  // start values read
    bool active_ = true;
    bool nested_ = false;
    // A sequence: it walks its loops one by one and depends on its tweens' objects too (what
    // WalksLoops() and DependenciesAlive() add for it), known to the frame's walk without a virtual call.
    bool isSequence_ = false;
    double position_ = 0.0;  // seconds played after the delay, loops included
    uint64_t generation_ = 0;

  private:
    friend class Sequence;
    friend class TweenSystem;
    // One frame of the tween's clock. Only the system's walk calls it, once it found the tween's
    // dependencies alive.
    void Update(float dt);
    // Whether the target and the link (where set) are alive: what DependenciesAlive() asks of a tween
    // that is not a sequence.
    bool OwnDependenciesAlive() const {
        auto alive = [](const Ref<Object>& r) {
            const Object* o = r.get();
            return o && !o->destroyRequested();
        };
        return (!hasTarget_ || alive(target_)) && (!hasLink_ || alive(link_));
    }
    void ResetDelay(bool includeDelay);

    float delay_ = 0.0f;
    float elapsedDelay_ = 0.0f;
    bool delayDone_ = true;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    bool playing_ = true;
    bool backwards_ = false;
    bool startFired_ = false;
    std::weak_ptr<Tween> parent_;
    bool hasTarget_ = false;
    Ref<Object> target_;
    bool hasLink_ = false;
    Ref<Object> link_;
    Handler onStart_, onUpdate_, onStepComplete_, onComplete_;
};

}  // namespace engine
