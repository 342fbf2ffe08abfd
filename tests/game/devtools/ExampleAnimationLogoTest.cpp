/*
 * Opens the logo scene and samples the logo's x scale at fixed intervals, expecting it to swing
 * between 1.15 and 1.
 */
#include "game/devtools/ExampleAnimationLogo.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/devtools/DevToolsScenes.h"
#include "support/GameTest.h"

namespace {

class ExampleAnimationLogoTest : public testsupport::GameTest {};

TEST_F(ExampleAnimationLogoTest, GrowsToItsPeakInJustUnderASecondAndBackWithoutEnd) {
    game::RegisterGame();
    ASSERT_TRUE(game::OpenDevToolsScene(game::kLogoExampleScene));
    engine::SceneManager::LoadScene(0);
    Step();
    engine::GameObject* logo = engine::GameObject::Find("Logo");
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->GetComponent<game::ExampleAnimationLogo>(), nullptr);
    Step(1, 0.05f);  // the start, where the pulse begins
    const float peaks[] = {1.15f, 1.0f, 1.15f, 1.0f};
    for (float expected : peaks) {
        // The four samples cover two full pulses: 1.15 after 0.95 s, 1 after 1.9 s, 1.15 after
        // 2.85 s and 1 after 3.8 s.
        Step(19, 0.05f);  // 0.95 s
        EXPECT_NEAR(logo->transform().localScale().x, expected, 0.01f);
    }
}

}  // namespace
