/*
 * Checks the gate from its template to its behaviour in battle. One group instantiates walls and
 * broken gates without a scene and measures their parts. Another works on the gate of a real camp:
 * it is hit until it breaks, opened for a defender and replaced when the wall is upgraded. The
 * last group puts a soldier on a bare field to see who keeps the gate open. The camp tests share
 * the gate handle that the set-up fills in, and it goes empty when the wall is replaced.
 */
#include "game/battle/GateController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"
#include "BattlefieldFixture.h"
#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::Faction;
using game::GateController;

// A wall template with what it should yield: the model is the gate level expected from it, and
// together with the faction it selects the walkway height.
struct WallCase {
    const char* name;
    std::string path;
    Faction faction;
    int model;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class GateControllerTest : public testsupport::GameTest, public ::testing::WithParamInterface<WallCase> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

// Every wall carries a gate in its gateway: tagged, blocking, with its level, its two leaves that
// swing clear of the gateway, and walls either side that attackers steer off; its top is the walkway
// the archers are lifted to.
TEST_P(GateControllerTest, TheWallCarriesItsGateLeavesAndBoundaries) {
    const WallCase& c = GetParam();
    engine::GameObject* wall = engine::InstantiatePath(c.path);
    ASSERT_NE(wall, nullptr);
    // The gate sits somewhere below the wall's root, hence the search through the children.
    auto* gate = wall->GetComponentInChildren<GateController>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->gameObject().CompareTag("Gate"));
    EXPECT_EQ(gate->gateLevel, c.model);
    ASSERT_NE(gate->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(gate->upgradesArray.size(), 5u);
    EXPECT_EQ(gate->bannersArray.size(), 2u);
    ASSERT_TRUE(gate->gateLeftTransform && gate->gateRightTransform);
    int boundaries = 0;
    // Looks at the wall's direct children only; a boundary nested deeper would not be counted.
    // Each comparison adds 0 or 1.
    for (int i = 0; i < wall->transform().childCount(); ++i)
        boundaries += wall->transform().GetChild(i)->gameObject().CompareTag("WallBoundarie");
    EXPECT_EQ(boundaries, 2);
    // Swung to 90° as the gate opens them, both leaves leave the gateway (|z| below 1.5) clear.
    gate->gateLeftTransform->SetLocalEulerAngles({0, -90, 0});
    // The leaves turn in opposite directions, left by -90 and right by +90, so that both swing to
    // the same side of the wall.
    gate->gateRightTransform->SetLocalEulerAngles({0, 90, 0});
    for (const auto* leaf : {&gate->gateLeftTransform, &gate->gateRightTransform}) {
        // The handles are pivots at the hinges. The child named "Leaf" is the door itself, so its
        // position shows how far the door has moved from the middle of the gateway.
        engine::Vector3 centre = (*leaf)->Find("Leaf")->position();
        EXPECT_GT(std::fabs(centre.z), 1.3f);
    }
    // The highest merlon or stake stands on the walkway height of this model.
    float top = 0;
    for (int i = 0; i < wall->transform().childCount(); ++i) {
        const engine::Transform* t = wall->transform().GetChild(i);
        if (t->gameObject().name() == "Merlon" || t->gameObject().name() == "Stake") top = std::max(top, t->position().y);
    }
    // The top piece's position is its centre, expected 0.25 above the walkway; 0.06 is the slack
    // allowed between the models.
    EXPECT_NEAR(top, GateController::WalkwayHeight(c.faction, c.model) + 0.25f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, GateControllerTest,
    ::testing::Values(WallCase{"HomePalisade", "Walls/WallLvl0", Faction::Roman, 0},
                      WallCase{"HomeStone", "Walls/WallLvl3", Faction::Roman, 3},
                      WallCase{"ItalianSkin1", "WallsEnemy/WallItLvl1", Faction::Italian, 1},
                      WallCase{"GallicSkin0", "WallsEnemy/WallGaLvl0", Faction::Gallic, 0},
                      WallCase{"IberianSkin3", "WallsEnemy/WallIbLvl3", Faction::Iberian, 3},
                      WallCase{"CarthaginianSkin1", "WallsEnemy/WallCaLvl1", Faction::Carthaginian, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class BrokenDoorControllerTest : public testsupport::GameTest {};

TEST_F(BrokenDoorControllerTest, EveryBrokenGateHasTwoPiecesToPushApart) {
    game::RegisterGame();
    for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
        for (int level = 0; level < GateController::kWallModels; ++level) {
            // Home gates and enemy gates have different path stems, and the level is appended to
            // either, so the loop covers kWallModels templates for each of the five peoples.
            const std::string path = (f == Faction::Roman ? std::string(GateController::BROKEN_DOOR_PATH)
                                                          : GateController::EnemyBrokenDoorPath(f)) +
                                     std::to_string(level);
            SCOPED_TRACE(path);
            engine::GameObject* g = engine::InstantiatePath(path);
            ASSERT_NE(g, nullptr);
            auto* door = g->GetComponent<game::BrokenDoorController>();
            ASSERT_NE(door, nullptr);
            ASSERT_EQ(door->rigidBodiesArray.size(), 2u);
            for (const auto& body : door->rigidBodiesArray) {
                ASSERT_TRUE(body);
                EXPECT_NE(body->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
            }
            // The two bounds must form a real range; equal or swapped bounds fail.
            EXPECT_LT(door->forceExplosionFrom, door->forceExplosionTo);
            // Takes effect at a frame's end, and no frame runs in this loop, so earlier gates are
            // still there. That does no harm, as each pass looks at its own object alone.
            engine::Destroy(g);
        }
}

}  // namespace

namespace battletest {
namespace {

using game::CohortStance;

// The gate of the camp the builder put up in the real main scene.
class GateControllerCampTest : public CampSceneTest {
  protected:
    // The gate exists only once the scene is loaded, so the handle is fetched after that.
    void SetUp() override {
        CampSceneTest::SetUp();
        LoadMainScene(game::WorldScreen::UpgradeStarted);
        gate = Upgrades().gateController();
        ASSERT_TRUE(gate);
    }
    // Euler angles come back between 0 and 360, so a leaf turned by -90 reads 270. Subtracting 360
    // above 180 restores the sign: 270 becomes -90, and 90 stays 90.
    static float LeafYaw(const engine::Ref<engine::Transform>& leaf) {
        float y = leaf->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    engine::Ref<game::GateController> gate;
};

TEST_F(GateControllerCampTest, AHitPastTheBattlesGateLifeBreaksTheGateOnce) {
    Main().gateLifeActual = 20.0f;
    // 30 against the 20 left would give -10; the gate's life is expected to stop at 0.
    gate->Hitted(30.0f);
    EXPECT_EQ(Main().gateLifeActual, 0.0f);
    EXPECT_TRUE(gate->isDestroyed);
    // A broken gate must no longer block the way, and its whole leaves give place to the pieces.
    EXPECT_FALSE(gate->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(gate->gateLeftTransform->gameObject().activeSelf());
    ASSERT_TRUE(gate->brokenDoor);
    EXPECT_EQ(gate->brokenDoor->transform().parent(), &gate->transform());
    // Keeps the first pieces for comparison: a further hit must neither swap them for new ones nor
    // build a second set.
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

TEST_F(GateControllerCampTest, TheLeavesOpenForADefenderAndCloseWhenNoneIsLeftInside) {
    Upgrades().SpawnUnitRoman(false, 0, CohortStance::Defender, game::Faction::Roman, game::UnitType::Sword, 0,
                              nullptr);
    // No frame has run since the spawn, so the spawn call itself must have opened the gate.
    ASSERT_TRUE(gate->isOpen);
    Play(1.0f);
    // A second defender a second later: the count starts again.
    gate->OpenGate();
    // This would be past closing time if the second opening had not restarted the count.
    Play(1.5f);
    EXPECT_TRUE(gate->isOpen);  // 2.5 s after the first opening, 1.5 s after the second
    EXPECT_LT(LeafYaw(gate->gateLeftTransform), -80.0f);
    EXPECT_GT(LeafYaw(gate->gateRightTransform), 80.0f);
    // Now 2.1 s after the second opening. Together with the check at 1.5 s this places the closing
    // between the two.
    Play(0.6f);
    EXPECT_FALSE(gate->isOpen);
    // isOpen turns false when the closing starts; the leaves need more time to swing back, so
    // their angle is checked later.
    Play(2.1f);
    EXPECT_NEAR(LeafYaw(gate->gateLeftTransform), 0.0f, 0.5f);
}

TEST_F(GateControllerCampTest, AHomeWallShowsTheDecorationsItsLevelHasEarned) {
    // The screen is static and still set to a running wave by the fixture; it is put back to the
    // upgrade screen for the purchase.
    game::MainController::worldScreen = game::WorldScreen::Upgrade;
    Purchase(25);  // wall model 1
    // The old wall's objects are destroyed with it, so the handle empties and has to be fetched
    // again before use.
    ASSERT_EQ(gate.get(), nullptr);  // the wall of model 0 was replaced
    gate = Upgrades().gateController();
    ASSERT_EQ(gate->gateLevel, 1);
    // At wall level 25 the first three of the five decorations are shown, counted from the front
    // of the array.
    const bool expected[5] = {true, true, true, false, false};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(gate->upgradesArray[static_cast<std::size_t>(k)]->activeSelf(), expected[k]) << k;
}

TEST(GateControllerPaths, TheBrokenGateFollowsTheScreenAndTheEnemyPeople) {
    using game::Faction;
    using game::GateController;
    using game::WorldScreen;
    // On the home screen the enemy's people is ignored: Gallic is passed, yet the path is the home
    // gate's. In the attack and defend screens below it selects the "Ga" or "Ca" in the name.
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
    // Makes a squad of one and sets its soldier exactly on x, since the test depends on which side
    // of the gate the soldier stands. The squad owns the soldier that is returned.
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
    // Longer than the gate stays open by itself, so it can still be open only because of the
    // defender.
    Run(2.5f);
    EXPECT_TRUE(gate->isOpen);
    // Guards the premise: the soldier must not have walked out through the gate in the meantime.
    ASSERT_LE(defender.transform().position().x, kGateX);
    defender.Hitted(1e6f, false, nullptr);
    ASSERT_LE(defender.statsHP, 0.0f);
    // The holding time has long run out, so once the defender is dead a short wait is enough and
    // no new count of seconds begins.
    Run(0.2f);
    EXPECT_FALSE(gate->isOpen);
}

}  // namespace
}  // namespace battletest
