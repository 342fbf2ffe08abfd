#pragma once
// A part of the engine that runs at fixed points of every frame (physics, tweens, animators,
// interface, rendering). Systems are registered once and survive engine resets.

namespace engine {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float fixedDeltaTime) {}
    virtual void OnUpdate() {}      // after the behaviours' Update, delayed calls and routines
    virtual void OnLateUpdate() {}  // after the behaviours' LateUpdate
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    virtual void OnReset() {}  // the engine was reset (tests)
    // Room in the system's lists for the battle that is starting (see Engine::ReserveForGrowth).
    virtual void ReserveForGrowth() {}
    // Systems of the same phase run in ascending order.
    virtual int order() const { return 0; }
};

}  // namespace engine
