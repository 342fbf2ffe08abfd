/*
 * Two instances of one system share a single clock: the early one stores a start time on each
 * fixed step, the late one adds the milliseconds since then. The sum carries on across steps, so a
 * caller zeroes frameMs before each frame it measures.
 */
#include "PhysicsStepClock.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "tools/autoplayer/AutoPlayer.h"

namespace benchsupport {
namespace {

class PhysicsStepMark : public engine::EngineSystem {
  public:
    explicit PhysicsStepMark(bool before) : before_(before) {}
    void OnFixedStep(float) override {
        PhysicsStepClock& clock = ThePhysicsStepClock();
        if (!clock.armed) return;
        if (before_)
            clock.began = autoplayer::ThreadCpuSeconds();
        else
            clock.frameMs += (autoplayer::ThreadCpuSeconds() - clock.began) * 1000.0;
    }
    // Any system with an order between these two is timed too, not physics alone.
    int order() const override { return before_ ? -1000000 : 1000000; }

  private:
    bool before_;
};

}  // namespace

PhysicsStepClock& ThePhysicsStepClock() {
    static PhysicsStepClock clock;
    return clock;
}

void EnsurePhysicsStepMarks() {
    static bool added = false;
    if (added) return;
    added = true;
    engine::Engine::Get().AddSystem(std::make_shared<PhysicsStepMark>(true));
    engine::Engine::Get().AddSystem(std::make_shared<PhysicsStepMark>(false));
}

}  // namespace benchsupport
