/*
 * Checks the moving water of a trench instantiated from its registered path. The Water component
 * adds its rate times game time to an offset, and the ShapeRenderer on the same object takes that
 * offset over only while it is enabled. The test runs three spells of one second on one surface,
 * so each expected value builds on the one before.
 */
#include "game/battle/Water.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"

namespace {

class WaterTest : public testsupport::GameTest {};

// The surface scrolls on game time and shows the offset only while it is drawn; the ditch's water
// comes with its own.
TEST_F(WaterTest, ScrollsTheTextureOnGameTimeWhileDrawn) {
    game::RegisterGame();
    engine::GameObject* trench = engine::InstantiatePath("Pitch/Trench_2");
    ASSERT_NE(trench, nullptr);
    engine::Transform* surface = trench->transform().Find("Water");
    ASSERT_NE(surface, nullptr);
    auto* water = surface->gameObject().GetComponent<game::Water>();
    auto* renderer = surface->gameObject().GetComponent<engine::ShapeRenderer>();
    ASSERT_TRUE(water && renderer);
    water->uvAnimationRate = {0.5f, 0.25f};

    Step(30, 1.0f / 30.0f);  // one second
    EXPECT_NEAR(water->uvOffset.x, 0.5f, 1e-3f);
    EXPECT_NEAR(water->uvOffset.y, 0.25f, 1e-3f);
    EXPECT_EQ(renderer->uvOffset.x, water->uvOffset.x);

    engine::Time::SetTimeScale(0);
    Step(30, 1.0f / 30.0f);
    EXPECT_NEAR(water->uvOffset.x, 0.5f, 1e-3f) << "a frozen game holds the water";
    // Without this the last second would add nothing, and the offset would stay at 0.5 instead of
    // reaching 1.0.
    engine::Time::SetTimeScale(1);

    renderer->SetEnabled(false);
    Step(30, 1.0f / 30.0f);
    EXPECT_NEAR(water->uvOffset.x, 1.0f, 1e-3f);
    EXPECT_NEAR(renderer->uvOffset.x, 0.5f, 1e-3f) << "a hidden surface keeps the offset it last showed";
}

}  // namespace
