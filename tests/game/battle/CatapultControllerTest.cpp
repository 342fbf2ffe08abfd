/*
 * Exercises a catapult at three depths: the bare prefab's arm geometry, the catapults the camp
 * builds when a wall is bought, and a single catapult stepped through throw and reload by hand.
 * The camp tests load the main scene, purchase a wall level and then drive shots through the UI
 * controller, whose static index picks the catapult. The throw tests call the catapult directly
 * and advance time in small fixed steps, so each check falls just before or just after an expected
 * moment. A reload counter that drops to zero is the sign of a shot throughout.
 */
#include "game/battle/CatapultController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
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
    // The cup has to be a child of the arm. That is why turning the arm below moves the cup at
    // once, with no frame stepped in between.
    EXPECT_EQ(catapult->boulderPosition->parent(), catapult->catapultArmTransform.get()) << "boulders ride the arm";
    EXPECT_EQ(catapult->upgradesObject.size(), 4u);
    const engine::Vector3 axle = catapult->catapultArmTransform->position();
    const engine::Vector3 loaded = catapult->boulderPosition->position();
    EXPECT_LT(loaded.x, axle.x - 1);
    // For a cup lying flat behind the axle at (-2, 0), a turn of -75° gives about (-0.52, 1.93):
    // up by nearly the arm's length and forward, yet still just behind the axle.
    catapult->catapultArmTransform->SetLocalEulerAngles({0, 0, -75});
    const engine::Vector3 thrown = catapult->boulderPosition->position();
    EXPECT_GT(thrown.y, loaded.y + 1);
    EXPECT_GT(thrown.x, loaded.x + 1) << "the cup swings toward the field";
}

}  // namespace

// ---- Loading, throwing and reloading ----

#include "CampSceneFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "engine/ui/Button.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/WallGeneral.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::CatapultAmmoType;

// Counts by searching under the arm, so a boulder drops out of the count once it is no longer
// parented there. The arm transform must be set.
int BouldersOnArm(const game::CatapultController& c) {
    return static_cast<int>(c.catapultArmTransform->gameObject().GetComponentsInChildren<game::ArrowBoulderBehaviour>().size());
}

class CatapultControllerCampTest : public battletest::CampSceneTest {
  protected:
    bool StandInScenery() const override { return false; }
};

TEST_F(CatapultControllerCampTest, PurchasesRebuildTheCampButTheArmHoldsExactlyOneSet) {
    // Saved before the scene loads so that slot 0 comes up with small ammunition, which is a set
    // of five. Slot 1 has no choice saved here and is expected to hold one boulder.
    engine::PlayerPrefs::SetInt("catapultAmmo_0", static_cast<int>(CatapultAmmoType::Small));
    LoadMainScene(game::WorldScreen::Upgrade);
    for (int i = 0; i < 3; ++i) Purchase(90);
    auto& catapults = Upgrades().catapultsController;
    ASSERT_EQ(catapults.size(), 2u);
    ASSERT_TRUE(catapults[0] && catapults[1]);
    EXPECT_EQ(BouldersOnArm(*catapults[0]), 5);
    EXPECT_EQ(BouldersOnArm(*catapults[1]), 1);
    // The scene-wide count must equal 5 + 1. It catches boulders left behind by the earlier
    // rebuilds, which the two counts per arm would not see.
    EXPECT_EQ(engine::FindObjectsOfType<game::ArrowBoulderBehaviour>().size(), 6u);
}

TEST_F(CatapultControllerCampTest, ATapAfterTheCatapultButtonThrowsThatCatapultsSet) {
    LoadMainScene(game::WorldScreen::Upgrade);
    Purchase(90);
    Main().StartWave(game::WorldScreen::Upgrade);
    auto& catapults = Upgrades().catapultsController;
    ASSERT_TRUE(catapults.size() == 2 && catapults[1]);
    auto* general = Upgrades().generalObject.object
                        ? Upgrades().generalObject.object->GetComponentInChildren<game::WallGeneral>()
                        : nullptr;
    ASSERT_TRUE(general && general->myAnimationController);
    // Reads the animator's state afresh on each call, so the same check serves before and after
    // the throw.
    auto ordering = [general] { return general->myAnimationController->currentStateName() == "Order"; };
    game::UIController::CatapultIndex = 1;
    Display().FinishedCatapultShoot(true, {30, 0, 2});
    Step();
    EXPECT_GT(catapults[1]->TimeReloadCounter(), 0.0f) << "a cancelled aim throws nothing";
    EXPECT_FALSE(ordering());
    // Set again so that the real shot does not depend on what the cancelled aim left in the static
    // index.
    game::UIController::CatapultIndex = 1;
    Display().FinishedCatapultShoot(false, {30, 0, 2});
    // Read before the next step, because the counter starts to climb again as time passes. The
    // order animation, by contrast, is checked after a step.
    EXPECT_EQ(catapults[1]->TimeReloadCounter(), 0.0f);
    Step();
    EXPECT_TRUE(ordering()) << "the general gives the order to loose";
    EXPECT_FLOAT_EQ(catapults[1]->positionTarget.x, 30.0f);
    EXPECT_GT(catapults[0]->TimeReloadCounter(), 0.0f) << "the other catapult stays loaded";
}

TEST_F(CatapultControllerCampTest, TheShotButtonsFollowTheBuiltSlotsAndAPressReChecksTheLoad) {
    LoadMainScene(game::WorldScreen::Upgrade);
    Purchase(90);
    Main().StartWave(game::WorldScreen::Upgrade);
    Play(0.1f);
    auto& catapults = Upgrades().catapultsController;
    ASSERT_TRUE(catapults.size() == 2 && catapults[0]);
    game::UIController& display = Display();
    ASSERT_TRUE(display.buttonDefenceCatapult[0]);
    EXPECT_TRUE(display.buttonDefenceCatapult[0]->gameObject().activeSelf());
    // The expected state of the tower button comes from whether slot 0 really has a tower, so the
    // check holds for either layout.
    const bool towerBuilt = !Upgrades().towersController.empty() && Upgrades().towersController[0];
    ASSERT_TRUE(display.buttonDefenceTower);
    EXPECT_EQ(display.buttonDefenceTower->gameObject().activeSelf(), towerBuilt);

    // A wave starts the catapults just short of loaded: a press now aims nothing.
    ASSERT_LT(catapults[0]->TimeReloadCounter(), catapults[0]->TimeReload());
    display.ButtonPressShootCatapult(0);
    EXPECT_FALSE(game::UIController::IsShootingCatapult);

    // Waits for the load in slices of 0.1, at most 300 of them, so a catapult that never fills
    // ends the loop and fails the assertion below instead of hanging.
    for (int i = 0; i < 300 && catapults[0]->TimeReloadCounter() < catapults[0]->TimeReload(); ++i) Play(0.1f);
    ASSERT_GE(catapults[0]->TimeReloadCounter(), catapults[0]->TimeReload());
    display.ButtonPressShootCatapult(0);
    EXPECT_TRUE(game::UIController::IsShootingCatapult);
    EXPECT_EQ(game::UIController::CatapultIndex, 0);
    EXPECT_FALSE(display.buttonDefenceCatapult[0]->interactable()) << "the aimed catapult's button is held";
    display.FinishedCatapultShoot(true, {});
    EXPECT_FALSE(game::UIController::IsShootingCatapult);

    // The towers' button refuses a volley while the shared reload is short.
    Upgrades().towerTimeReloadCounter = 0.0f;
    display.ButtonPressShootTower();
    EXPECT_EQ(Upgrades().towerTimeReloadCounter, 0.0f);
}

class CatapultControllerThrowTest : public testsupport::GameTest {
  protected:
    // No scene is loaded here, so the screen of a running wave is set by hand.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
        game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    }
};

TEST_F(CatapultControllerThrowTest, TheBouldersLeave014sIntoTheSwingAndANewSetIsLoadedWhenTheArmIsBack) {
    engine::GameObject* g = engine::InstantiatePath(game::CatapultController::CATAPULT_PATH);
    auto* catapult = g->GetComponent<game::CatapultController>();
    // The ammunition must be chosen before SetInitialStatus, which loads the arm according to it.
    catapult->catapultSelected = CatapultAmmoType::Small;
    catapult->SetInitialStatus();
    ASSERT_EQ(BouldersOnArm(*catapult), 5);
    // A copy of the array, so the thrown boulders can still be examined after the catapult has let
    // go of them.
    auto first = catapult->bouldersScriptArray;
    // Fills the counter by hand so that the shot does not have to wait for a reload.
    catapult->TimeReloadCounter(catapult->TimeReload());
    catapult->ShootBoulder({20, 0, 0});
    EXPECT_EQ(catapult->TimeReloadCounter(), 0.0f);
    Step(4, 0.03f);  // 0.12 s
    for (auto& b : first) EXPECT_FALSE(b->isShooted);
    Step(1, 0.03f);  // 0.15 s
    for (auto& b : first) {
        EXPECT_TRUE(b->isShooted);
        EXPECT_NEAR(b->finalPosition.y, 0.0f, 1e-4f);
    }
    EXPECT_NEAR(first[0]->finalPosition.x, 20.0f, 1e-4f) << "the first boulder goes to the point itself";
    EXPECT_EQ(BouldersOnArm(*catapult), 0);
    // Swing 0.4 s, then 0.5 s delay and 1 s back.
    Step(55, 0.03f);  // 1.8 s
    // The arm is back 0.4 + 0.5 + 1 = 1.9 s after the shot. At 0.15 + 55 × 0.03 = 1.8 s it must
    // still be empty, and ten steps later, at 2.1 s, it must be loaded.
    EXPECT_EQ(BouldersOnArm(*catapult), 0);
    Step(10, 0.03f);  // 2.1 s
    EXPECT_EQ(BouldersOnArm(*catapult), 5);
    EXPECT_NEAR(catapult->catapultArmTransform->localEulerAngles().z, 0.0f, 1e-2f);
}

TEST_F(CatapultControllerThrowTest, AtCatapultLevel50TheReloadTakesThirteenAndAThirdSeconds) {
    game::PlayerPrefsController::CatapultLvl = 50;
    engine::GameObject* g = engine::InstantiatePath(game::CatapultController::CATAPULT_PATH);
    auto* catapult = g->GetComponent<game::CatapultController>();
    // 132 steps make 13.2 s, just short of 13.33 s, and two more make 13.4 s. The final equality
    // also shows that the counter stops at the full value instead of running on.
    Step(132, 0.1f);
    EXPECT_LT(catapult->TimeReloadCounter(), catapult->TimeReload());
    Step(2, 0.1f);
    EXPECT_FLOAT_EQ(catapult->TimeReloadCounter(), catapult->TimeReload()) << "capped when full";
}

}  // namespace
