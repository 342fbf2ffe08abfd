#pragma once
// A timeline of tweens and callbacks that plays as one tween: it can be delayed, looped (restart or
// yoyo; incremental loops restart), eased (linear unless set), paused, reversed and killed. Tweens
// are placed with Append, Join and Insert before the sequence first plays; a tween's own delay
// becomes an offset on the timeline, its endless loops become one, its delay and loops can no longer
// change, and from then on only the
// sequence controls it (controls on the nested tween are ignored, and Tweens::Kill(target) skips it).
// When the target of any tween in the sequence is destroyed, the whole sequence dies quietly.
// Callbacks run whenever the timeline passes their time, in either direction, once per pass; where a
// yoyo turns, the passes on both sides meet at one moment and run a callback there once.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
  public:
    static std::shared_ptr<Sequence> Make();

    // At the end of the timeline.
    std::shared_ptr<Sequence> Append(const std::shared_ptr<Tween>& tween);
    // At the start of the tween added last.
    std::shared_ptr<Sequence> Join(const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> Insert(float atTime, const std::shared_ptr<Tween>& tween);
    std::shared_ptr<Sequence> AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    std::shared_ptr<Sequence> PrependInterval(float seconds);
    std::shared_ptr<Sequence> AppendCallback(Handler fn);
    std::shared_ptr<Sequence> InsertCallback(float atTime, Handler fn);

  protected:
    Sequence() { isSequence_ = true; }
    bool Render(int64_t pass, double local, Mode mode) override;
    bool WalksLoops() const override { return true; }
    void Release() override;
    bool DependenciesAlive() const override;
    void Invalidate(bool kill) override;
    void OnRewound() override;

  private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;  // or
        Handler callback;
    };
    bool CanChange(const char* what) const;
    bool Place(double at, const std::shared_ptr<Tween>& tween);
    // Moves the timeline from `from` to `to`; `inclusive` also runs callbacks at `from`.
    bool Step(double from, double to, Mode mode, bool inclusive, uint64_t generation);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    double timeline_ = 0.0;
    int64_t shownLoop_ = -1;  // the loop last shown; -1 before the first (or after a rewind)
};

}  // namespace engine
