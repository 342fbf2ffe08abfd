#pragma once
// A plain loading screen: "LOADING" with dots that cycle every 0.25 s while "MainScene" loads.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SplashScreen : public engine::Behaviour {
  public:
    static constexpr const char* NEXT_SCENE = "MainScene";

    engine::Ref<engine::Text> textLoading;
    engine::Ref<engine::Image> imageLoading;
    int step = 0;
    std::array<std::string, 4> stepText{"LOADING", "LOADING.", "LOADING..", "LOADING..."};
    float timeStepFlag = 0.25f;  // seconds a text shows
    float timeStep = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowStep();
    // A member, not a free function: clang 14 cannot build a free coroutine with coverage and
    // undefined-behaviour checks on (the fuzz build).
    engine::Routine LoadNextScene();
};

}  // namespace game
