#include <cmath>

#include "BattlefieldFixture.h"
#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {
namespace {

using game::CohortStance;

// The gate of the camp the builder put up in the real main scene.
class GateControllerTest : public CampSceneTest {
  protected:
    void SetUp() override {
        CampSceneTest::SetUp();
        LoadMainScene(game::WorldScreen::UpgradeStarted);
        gate = Upgrades().gateController();
        ASSERT_TRUE(gate);
    }
    static float LeafYaw(const engine::Ref<engine::Transform>& leaf) {
        float y = leaf->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    engine::Ref<game::GateController> gate;
};

TEST_F(GateControllerTest, AHitPastTheBattlesGateLifeBreaksTheGateOnce) {
    Main().gateLifeActual = 20.0f;
    gate->Hitted(30.0f);
    EXPECT_EQ(Main().gateLifeActual, 0.0f);
    EXPECT_TRUE(gate->isDestroyed);
    EXPECT_FALSE(gate->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(gate->gateLeftTransform->gameObject().activeSelf());
    ASSERT_TRUE(gate->brokenDoor);
    EXPECT_EQ(gate->brokenDoor->transform().parent(), &gate->transform());
    engine::Ref<engine::GameObject> pieces = gate->brokenDoor;
    gate->Hitted(5.0f);
    Step(3);
    EXPECT_EQ(Main().gateLifeActual, 0.0f);
    EXPECT_EQ(gate->brokenDoor.get(), pieces.get());
    EXPECT_EQ(CountBuilt("Walls/BrokenDoorLvl0"), 1);
    // The pieces were thrown towards the field.
    for (const auto& body : pieces->GetComponent<game::BrokenDoorController>()->rigidBodiesArray)
        EXPECT_GT(body->velocity().x, 0.0f);
    // A broken gate neither opens nor closes.
    gate->OpenGate();
    EXPECT_FALSE(gate->isOpen);
}

TEST_F(GateControllerTest, TheLeavesOpenForADefenderAndCloseWhenNoneIsLeftInside) {
    Upgrades().SpawnUnitRoman(false, 0, CohortStance::Defender, game::Faction::Roman, game::UnitType::Sword, 0,
                              nullptr);
    ASSERT_TRUE(gate->isOpen);
    Play(1.0f);
    // A second defender a second later: the count starts again.
    gate->OpenGate();
    Play(1.5f);
    EXPECT_TRUE(gate->isOpen);  // 2.5 s after the first opening, 1.5 s after the second
    EXPECT_LT(LeafYaw(gate->gateLeftTransform), -80.0f);
    EXPECT_GT(LeafYaw(gate->gateRightTransform), 80.0f);
    Play(0.6f);
    EXPECT_FALSE(gate->isOpen);
    Play(2.1f);
    EXPECT_NEAR(LeafYaw(gate->gateLeftTransform), 0.0f, 0.5f);
}

TEST_F(GateControllerTest, AHomeWallShowsTheDecorationsItsLevelHasEarned) {
    game::MainController::worldScreen = game::WorldScreen::Upgrade;
    Purchase(25);  // wall model 1
    ASSERT_EQ(gate.get(), nullptr);  // the wall of model 0 was replaced
    gate = Upgrades().gateController();
    ASSERT_EQ(gate->gateLevel, 1);
    const bool expected[5] = {true, true, true, false, false};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(gate->upgradesArray[static_cast<std::size_t>(k)]->activeSelf(), expected[k]) << k;
}

TEST(GateControllerPaths, TheBrokenGateFollowsTheScreenAndTheEnemyPeople) {
    using game::Faction;
    using game::GateController;
    using game::WorldScreen;
    EXPECT_EQ(GateController::BrokenDoorPath(WorldScreen::UpgradeStarted, Faction::Gallic, 2), "Walls/BrokenDoorLvl2");
    EXPECT_EQ(GateController::BrokenDoorPath(WorldScreen::AttackStarted, Faction::Gallic, 1),
              "WallsEnemy/BrokenDoorGaLvl1");
    EXPECT_EQ(GateController::BrokenDoorPath(WorldScreen::DefendStarted, Faction::Carthaginian, 3),
              "WallsEnemy/BrokenDoorCaLvl3");
    EXPECT_EQ(GateController::BrokenDoorPath(WorldScreen::DefendStarted, Faction::Roman, 0), "");
}

// Real soldiers on a bare field: who holds the gate open.
class GateControllerFieldTest : public BattlefieldTest {
  protected:
    game::CohortSoldier& Defender(float x) {
        game::Cohort& cohort = Spawn("Soldiers/Roman/Melee/Cohort_Melee_0", {x, 0, 0}, CohortStance::Defender, 1);
        game::CohortSoldier& soldier = *cohort.soldiersArray[0];
        Place(soldier, {x, 0, 0});
        return soldier;
    }
};

TEST_F(GateControllerFieldTest, ALivingDefenderInsideHoldsTheGateOpenAndADeadOneDoesNot) {
    game::CohortSoldier& defender = Defender(-30.0f);
    gate->OpenGate();
    Run(2.5f);
    EXPECT_TRUE(gate->isOpen);
    ASSERT_LE(defender.transform().position().x, kGateX);
    defender.Hitted(1e6f, false, nullptr);
    ASSERT_LE(defender.statsHP, 0.0f);
    Run(0.2f);
    EXPECT_FALSE(gate->isOpen);
}

}  // namespace
}  // namespace battletest
