#pragma once
// A tween of values: a getter-setter pair (or a property of a transform) moved by the eased fraction
// of each loop. Tweens::To and the shorthands make these; Make is for tweens of other properties.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class Tweener : public Tween {
  public:
    // startup: reads the start value when the tween first plays (the argument says whether the end
    // value is relative). apply: sets the value for an eased fraction of the change, after
    // `increments` whole changes (the loops an incremental tween has already added).
    using StartupFn = InlineFunction<void(bool relative)>;
    using ApplyFn = InlineFunction<void(float eased, int64_t increments)>;
    // A playing tween, handed to the tween system; either function may be empty.
    static std::shared_ptr<Tweener> Make(float duration, StartupFn startup, ApplyFn apply);
    // An inert tween (already killed), what a factory returns for input it refuses.
    static std::shared_ptr<Tweener> MakeInert();

  protected:
    Tweener() = default;
    void Startup() override;
    bool Render(int64_t pass, double local, Mode mode) override;
    void Release() override;

  private:
    StartupFn startup_;
    ApplyFn apply_;
};

}  // namespace engine
