/*
 * Follows arrows and javelins from launch to impact on a battlefield fixture. An arrow is spawned
 * through the game's own SpawnArrow and must lead a walking soldier; javelins are instantiated by
 * a helper that gives them their tag and curve. The tests then run the clock and watch health, the
 * stuck flag and engine::Ref handles, which turn false once their object is destroyed.
 */
#include <gtest/gtest.h>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"

namespace {

using engine::Vector3;
using game::CohortSoldier;
using game::CohortStance;

constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";

class ArrowBehaviourTest : public battletest::BattlefieldTest {
  protected:
    // Throws along a curve whose middle point is halfway to the target but at the starting height.
    // The third argument of SetTarget grows by 0.1 per unit: the gate throw covers about 9.12
    // units and gets 0.91, well inside the 1.5 seconds that test runs.
    engine::Ref<game::ArrowBehaviour> Javelin(const char* tag, Vector3 from, Vector3 to, float damage) {
        engine::GameObject* g =
            engine::Instantiate(engine::Resources::Load(game::ArrowBehaviour::kJavalinePath), from,
                                engine::Quaternion::identity());
        g->SetTag(tag);
        engine::Ref<game::ArrowBehaviour> javelin = g->GetComponent<game::ArrowBehaviour>();
        Vector3 middle = (from + to) * 0.5f;
        middle.y = from.y;
        javelin->SetTarget(middle, to, Vector3::Distance(from, to) * 0.1f, damage, nullptr);
        return javelin;
    }
};

TEST_F(ArrowBehaviourTest, AWallArchersArrowLeadsAWalkerAndHurtsItsTarget) {
    CohortSoldier& target = LoneSoldier(kSword, CohortStance::Attacker, {14, 0, 0}, 1000, 0, 0);
    // With no javelins to throw, it keeps walking, which the state check below relies on.
    target.javalinesAmount = 0;
    Step(2);  // it walks towards the gate
    ASSERT_EQ(target.state, game::CohortSoldierState::Advancing);
    engine::Ref<game::ArrowBehaviour> arrow =
        game::ArrowBehaviour::SpawnArrow(engine::Resources::Load(game::ArrowBehaviour::kArrowPath), {0, 3, 0},
                                         &target, 0, 0.05f, 12, "ArrowDefence");
    ASSERT_TRUE(arrow);
    // Led by one unit, then 1.5 on along the ground.
    EXPECT_NEAR(arrow->finalPosition.x, target.transform().position().x - 1.0f + 1.5f * 0.97f, 0.1f);
    EXPECT_NEAR(arrow->middlePosition.y, 3.02f + 1.0f, 1e-3f);
    Run(2.0f);
    // Health starts at 1000 and the arrow carries 12, so exactly one unscaled hit leaves 988.
    EXPECT_FLOAT_EQ(target.statsHP, 988);
}

TEST_F(ArrowBehaviourTest, AJavelinAtTheGateHurtsItAndVanishes) {
    const float life = gate->gateLifeActual;
    engine::Ref<game::ArrowBehaviour> javelin = Javelin("JavalineGate", {6, 1.5f, 0}, {-3, 0, 0}, 7);
    Run(1.5f);
    EXPECT_FALSE(javelin);
    EXPECT_FLOAT_EQ(gate->gateLifeActual, life - 7);
}

TEST_F(ArrowBehaviourTest, AJavelinOnTheFloorLosesItsTrailASecondLaterAndGoesWhenTheBattleEnds) {
    engine::Ref<game::ArrowBehaviour> javelin = Javelin("JavalineDefence", {20, 1.5f, 0}, {24, 0, 0}, 7);
    // Far longer than the test runs, so the disappearance at the end can only come from the change
    // of screen and not from the javelin's own timer.
    javelin->timeToDestroy = 30.0f;
    engine::Ref<engine::LineRenderer> trail = javelin->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(trail);
    // The throw is about 4.27 units long, so it lands near 0.43 seconds. At 0.6 the trail is still
    // there; at 1.7, more than a second after landing, it must be gone while the javelin stays.
    Run(0.6f);
    ASSERT_TRUE(javelin->isStucked);
    EXPECT_TRUE(trail);
    Run(1.1f);
    EXPECT_FALSE(trail);
    EXPECT_TRUE(javelin);
    game::MainController::worldScreen = game::WorldScreen::Upgrade;
    Step(2);
    EXPECT_FALSE(javelin);
}

}  // namespace
