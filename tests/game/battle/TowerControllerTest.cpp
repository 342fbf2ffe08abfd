#include "game/battle/TowerController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"

namespace {

using engine::Vector3;

class TowerControllerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
};

// The aiming turns the yaw pivot to a world rotation of (-90, yaw, 0) and the pitch pivot about its
// local x: the model must look along the pivot's local -y with its local +z up, and rest facing the
// field once placed as the camp builder places it.
TEST_F(TowerControllerTest, EveryTowerRestsFacingTheFieldOnPivotsTheAimingTurns) {
    for (const std::string path : {"Towers/Tower_0", "Towers/Tower_3", "TowersEnemy/Tower_Gaul_2", "TowersEnemy/Tower_Carthaginian_3"}) {
        SCOPED_TRACE(path);
        engine::GameObject* g = engine::Instantiate(engine::Resources::Load(path), {25, 0, 6},
                                                    engine::Quaternion::Euler({0, -90, 0}));
        ASSERT_NE(g, nullptr);
        auto* tower = g->GetComponentInChildren<game::TowerController>();
        ASSERT_NE(tower, nullptr);
        ASSERT_TRUE(tower->pivotYTransform && tower->pivotXTransform && tower->voltPosition);
        EXPECT_EQ(tower->pivotXTransform->parent(), tower->pivotYTransform.get());
        EXPECT_EQ(tower->upgradesObject.size(), 4u);
        ExpectNear(tower->pivotYTransform->TransformDirection({0, -1, 0}), {1, 0, 0});
        ExpectNear(tower->pivotYTransform->TransformDirection({0, 0, 1}), {0, 1, 0});
        // The same pose the aiming sets: the bolt still starts in front of the pivot, toward the field.
        tower->pivotYTransform->SetEulerAngles({-90, 90, 0});
        EXPECT_GT(tower->voltPosition->position().x, tower->pivotYTransform->position().x + 0.5f);
        engine::Destroy(g);
    }
}

TEST_F(TowerControllerTest, TheAttackTriggerKicksTheBallistaBackAndItSettles) {
    engine::GameObject* g = engine::InstantiatePath("Towers/Tower_1");
    ASSERT_NE(g, nullptr);
    auto* animator = g->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    engine::Transform* stock = g->transform().Find("PivotY/PivotX/Stock");
    ASSERT_NE(stock, nullptr);
    const Vector3 rest = stock->localPosition();
    Step();
    animator->SetTrigger("Attack");
    Step(3, 1.0f / 30.0f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_GT(stock->localPosition().y, rest.y + 0.05f);
    Step(30, 1.0f / 30.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    ExpectNear(stock->localPosition(), rest);
}

}  // namespace
