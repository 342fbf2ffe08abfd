#pragma once
// The publisher's start-up behaviour: asks the SDK to initialise, reports the start-up stage and,
// on the SDK's answer, loads the next scene of the build (index 1) once: after 1 s when the SDK
// initialised ("801"), at once when it did not ("802"). Without an answer the scene stays.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class InitManager : public engine::Behaviour {
  public:
    // An object of the start-up scene that this behaviour leaves alone.
    engine::Ref<engine::GameObject> jiankang;
    // The loading indicator, shown by Test.
    engine::Ref<engine::GameObject> _loading;

    void Awake() override;
    void Start() override;

    void StartAndroidInit();
    // The bridge's action for the SDK's start-up answer.
    void InitSucced();
    void StartGame();
    void Func();
    void Test();
};

}  // namespace game
