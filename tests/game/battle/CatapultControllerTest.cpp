#include "game/battle/CatapultController.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"

namespace {

class CatapultControllerTest : public testsupport::GameTest {};

// The throw turns the arm about its local z to -75°: the cup must rise from behind the axle to over it.
TEST_F(CatapultControllerTest, TheArmSwingsTheCupFromBehindTheAxleUpAndOver) {
    game::RegisterGame();
    engine::GameObject* g = engine::InstantiatePath(game::CatapultController::CATAPULT_PATH);
    ASSERT_NE(g, nullptr);
    auto* catapult = g->GetComponent<game::CatapultController>();
    ASSERT_NE(catapult, nullptr);
    ASSERT_TRUE(catapult->catapultArmTransform && catapult->boulderPosition);
    EXPECT_EQ(catapult->boulderPosition->parent(), catapult->catapultArmTransform.get()) << "boulders ride the arm";
    EXPECT_EQ(catapult->upgradesObject.size(), 4u);
    const engine::Vector3 axle = catapult->catapultArmTransform->position();
    const engine::Vector3 loaded = catapult->boulderPosition->position();
    EXPECT_LT(loaded.x, axle.x - 1);
    catapult->catapultArmTransform->SetLocalEulerAngles({0, 0, -75});
    const engine::Vector3 thrown = catapult->boulderPosition->position();
    EXPECT_GT(thrown.y, loaded.y + 1);
    EXPECT_GT(thrown.x, loaded.x + 1) << "the cup swings toward the field";
}

}  // namespace
