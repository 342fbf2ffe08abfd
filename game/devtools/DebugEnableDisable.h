#pragma once
// Shows and hides the developer console with a two-finger hold: the second finger arms it, the first
// must then stay still for longer than showPressTime (real time, so a paused game still opens it).
// Developer builds only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class DebugEnableDisable : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;  // the console
    int gestureTouchCount = 2;
    bool gestureStarted = false;
    float gestureLength = 0.0f;  // seconds touch 0 has been held still
    float showPressTime = 0.5f;

    // The opener of the given console; it survives scene loads.
    static engine::Ref<DebugEnableDisable> Create(engine::GameObject& console);

    void Update() override;
    // True in the one frame in which a hold completes.
    bool isGestureDone();
};

}  // namespace game
