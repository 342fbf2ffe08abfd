/*
 * Toggles the console object once per completed two-finger hold. Update polls isGestureDone, which
 * keeps its progress in gestureStarted and gestureLength from one call to the next, so it must be
 * called once per frame.
 */
#include "game/devtools/DebugEnableDisable.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace game {

engine::Ref<DebugEnableDisable> DebugEnableDisable::Create(engine::GameObject& console) {
    engine::GameObject* object = engine::GameObject::Create("DebugEnableDisable");
    object->DontDestroyOnLoad();
    auto* opener = object->AddComponent<DebugEnableDisable>();
    opener->target = engine::Ref<engine::GameObject>(&console);
    return engine::Ref<DebugEnableDisable>(opener);
}

void DebugEnableDisable::Update() {
    // The gesture is evaluated before the target is tested, so its state keeps up with the fingers
    // even when there is no target.
    if (isGestureDone() && target) target->SetActive(!target->activeSelf());
}

bool DebugEnableDisable::isGestureDone() {
    const auto& touches = engine::Input::touches();
    if (static_cast<int>(touches.size()) == gestureTouchCount && !touches.empty()) {
        if (touches.back().phase == engine::TouchPhase::Began) gestureStarted = true;
        const engine::TouchPhase first = touches.front().phase;
        if (first == engine::TouchPhase::Ended || first == engine::TouchPhase::Canceled) {
            gestureLength = 0;
        } else if (first == engine::TouchPhase::Stationary) {
            // A first finger that is moving neither adds time nor clears it. At 0.1 s per frame,
            // the sixth still frame passes the 0.5 s limit.
            gestureLength += engine::Time::unscaledDeltaTime();
        }
    } else {
        gestureLength = 0;
        gestureStarted = false;
    }
    if (gestureStarted && gestureLength > showPressTime) {
        gestureStarted = false;  // one toggle per hold
        return true;
    }
    return false;
}

}  // namespace game
