#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/ui/SplashScreen.h"
#include "support/GameTest.h"

namespace {

class SplashScreenTest : public testsupport::GameTest {};

TEST_F(SplashScreenTest, TheDotsCycleEveryQuarterSecondAndMainSceneLoads) {
    bool loaded = false;
    engine::SceneManager::RegisterScene("MainScene", [&] { loaded = true; });
    engine::Engine::Get().BeginBatch();
    engine::GameObject* g = engine::GameObject::Create("Splash");
    g->DontDestroyOnLoad();  // to watch it after the scene it loads has come
    auto* text = g->AddComponent<engine::Text>();
    auto* splash = g->AddComponent<game::SplashScreen>();
    splash->textLoading = text;
    engine::Engine::Get().EndBatch();
    EXPECT_EQ(text->text(), "LOADING");
    // Sixteenths of a second add up exactly.
    Step(1, 0.0625f);
    EXPECT_FALSE(loaded);  // the first frame only shows the screen
    const char* expected[] = {"LOADING.", "LOADING..", "LOADING...", "LOADING"};
    Step(3, 0.0625f);
    for (const char* e : expected) {
        EXPECT_EQ(text->text(), e);
        Step(4, 0.0625f);
    }
    EXPECT_TRUE(loaded);
}

}  // namespace
