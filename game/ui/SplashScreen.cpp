/*
 * Cycles the loading text on a countdown while a coroutine begun in Start asks for the next scene.
 */
#include "game/ui/SplashScreen.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The screen shows for a frame before the load starts.
engine::Routine SplashScreen::LoadNextScene() {
    co_await engine::NextFrame();
    engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
}

void SplashScreen::Awake() {
    ShowStep();
    timeStep = timeStepFlag;
}

void SplashScreen::Start() {
    if (imageLoading) imageLoading->SetColor(engine::Color::white());
    StartCoroutine(LoadNextScene());
}

void SplashScreen::Update() {
    timeStep -= engine::Time::deltaTime();
    if (timeStep > 0.0f) return;
    // The remainder wraps the index, so step 3 of four texts goes back to 0. The countdown then
    // restarts in full, so a long frame moves on by one text only.
    step = (step + 1) % static_cast<int>(stepText.size());
    timeStep = timeStepFlag;
    ShowStep();
}

void SplashScreen::ShowStep() {
    if (textLoading) textLoading->SetText(stepText[static_cast<size_t>(step)]);
}

}  // namespace game
