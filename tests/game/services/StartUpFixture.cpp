/*
 * Brings up the game far enough to load the engine host's start-up scene, and records each log
 * message with the real time it arrived. SetUp hooks the log before the game is registered, so
 * lines written during registration are kept too. LoadSplash then builds the scene, and StepUntil
 * drives frames while the query helpers search the shared `lines`.
 */
#include "StartUpFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameSetup.h"
#include "game/scenes/SplashScene.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"

namespace starttest {

void StartUpTest::SetUp() {
    GameTest::SetUp();
    engine::Log::SetEchoToStderr(false);
    // The callback captures this fixture, so TearDown removes it before anything else.
    listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) {
        lines.push_back({m.text, engine::Engine::Get().realTime()});
    });
    // The location service never answers within a test: its component stays pending.
    testsupport::HoldWebAnswers();
    // As the host has it: pointer events on the interface.
    engine::UiSystem::Install();
    game::RegisterGame();
}

void StartUpTest::TearDown() {
    engine::Log::RemoveListener(listener_);
    engine::Log::SetEchoToStderr(true);
    GameTest::TearDown();
}

void StartUpTest::LoadSplash(const Tweak& tweak, float dt) {
    // The builder runs later, when the load is applied, so it keeps its own copy of `tweak`
    // instead of a reference to the caller's.
    engine::SceneManager::RegisterScene(game::kSplashSceneName, [tweak] {
        game::BuildSplashScene();
        if (!tweak) return;
        engine::GameObject* host = engine::GameObject::Find("ZandoltEngine");
        engine::GameObject* general = engine::GameObject::Find("ZandoltEngineConfigGeneral");
        tweak(*host->GetComponent<game::ZandoltEngine>(),
              *general->GetComponent<game::ZandoltEngineConfiguration>());
    });
    engine::SceneManager::LoadScene(game::kSplashSceneName);
    Step(1, dt);
}

// The condition is tested before each frame and once more after the last, so a condition met by
// the final frame still counts, and one already true costs no frame.
bool StartUpTest::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Step(1, dt);
    }
    return condition();
}

double StartUpTest::LoggedAt(const std::string& line) const {
    for (const Line& l : lines)
        if (l.text == line) return l.realTime;
    return -1.0;
}

int StartUpTest::Count(const std::string& line) const {
    int n = 0;
    for (const Line& l : lines) n += l.text == line ? 1 : 0;
    return n;
}

// Searching backwards from position 0 can only match at the start of the text, which makes this a
// prefix test.
bool StartUpTest::Logged(const std::string& prefix) const {
    for (const Line& l : lines)
        if (l.text.rfind(prefix, 0) == 0) return true;
    return false;
}

// Only injects the tap; the caller must step a frame for the interface to react.
void StartUpTest::TapOn(engine::GameObject& button) {
    engine::ScreenQuad quad{};
    ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(button), quad));
    engine::Input::InjectTap(quad.FromUnit({0.5f, 0.5f}));
}

game::ZandoltEngine* StartUpTest::Host() {
    engine::GameObject* host = engine::GameObject::Find("ZandoltEngine");
    return host ? host->GetComponent<game::ZandoltEngine>() : nullptr;
}

std::string StartUpTest::ActiveScene() {
    return engine::SceneManager::GetActiveScene().name;
}

}  // namespace starttest
