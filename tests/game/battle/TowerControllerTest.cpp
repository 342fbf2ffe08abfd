/*
 * Loads real tower prefabs and checks three things: that their pivots fit the aiming code, that
 * the attack animation returns to rest, and that target search, bolt damage and volleys work on a
 * small battlefield. The first fixture needs just the registered game and its resources, while the
 * later one adds soldiers and simulated running time. In both, towers are placed with a yaw of -90
 * degrees, which makes world +x the direction of the field, so the expected directions and
 * positions are measured along x.
 */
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
        // The pitch pivot must be a child of the yaw pivot, so that turning the yaw carries the
        // pitch and the bolt's starting point with it.
        EXPECT_EQ(tower->pivotXTransform->parent(), tower->pivotYTransform.get());
        EXPECT_EQ(tower->upgradesObject.size(), 4u);
        // At rest the pivot's local -y has to come out as world +x, toward the field, and its
        // local +z as world up.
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
    // The rest position is read before the trigger, so the kick and the return are both measured
    // against the prefab's own pose.
    const Vector3 rest = stock->localPosition();
    Step();
    animator->SetTrigger("Attack");
    // Three frames are 0.1 s, early enough to catch the stock pushed back along +y, opposite to
    // the -y the model looks along. The 30 frames after it give one more second for the return to
    // Idle.
    Step(3, 1.0f / 30.0f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_GT(stock->localPosition().y, rest.y + 0.05f);
    Step(30, 1.0f / 30.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    ExpectNear(stock->localPosition(), rest);
}

}  // namespace

// ---- Search, damage and volleys on a small battlefield ----

#include "BattlefieldFixture.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/MainController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::CohortStance;
using game::TowerAmmoType;
using game::WorldScreen;
constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";

class TowerControllerFieldTest : public battletest::BattlefieldTest {
  protected:
    void SetUp() override {
        BattlefieldTest::SetUp();
        game::RegisterGame();
    }
    // Uses the same -90 yaw as a camp tower, so a tower at the origin looks along +x, where the
    // tests put their soldiers.
    game::TowerController& MakeTower(engine::Vector3 at) {
        engine::GameObject* g = engine::InstantiatePath("Towers/Tower_1");
        g->transform().SetPosition(at);
        g->transform().SetRotation(engine::Quaternion::Euler(0, -90, 0));
        return *g->GetComponent<game::TowerController>();
    }
};

TEST_F(TowerControllerFieldTest, EveryHalfSecondTheNearestLivingAttackerInRangeIsTaken) {
    game::TowerController& tower = MakeTower({0, 0, 0});
    game::CohortSoldier& far = LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0}, 1000, 0, 0);
    game::CohortSoldier& near = LoneSoldier(kSword, CohortStance::Attacker, {15, 0, 0}, 1000, 0, 0);
    game::CohortSoldier& fallen = LoneSoldier(kSword, CohortStance::Attacker, {12, 0, 0}, 1000, 0, 0);
    // At 12 it is the closest of the three, so a search that ignored the state would take it
    // instead of the living one at 15.
    fallen.state = game::CohortSoldierState::Dead;
    // The search runs at intervals: 0.4 s is before the first one, and the further 0.2 s brings
    // the clock to 0.6 s, just past it.
    Run(0.4f);
    EXPECT_EQ(tower.TargetObject(), nullptr) << "no search before half a second";
    Run(0.2f);
    EXPECT_EQ(tower.TargetObject(), &near.gameObject());
    // The yaw turns toward it at 30° a second, from facing the field.
    const float yaw = tower.pivotYTransform->eulerAngles().y;
    // The target stands straight along +x, which is yaw 90, the direction the tower already faces,
    // so little turning is expected.
    EXPECT_NEAR(yaw, 90.0f, 2.0f);

    // Both living attackers move away, otherwise the other one could take the place of the lost
    // target. The following half second leaves time for the next search.
    Place(near, {40, 0, 0});
    Place(far, {45, 0, 0});
    Run(0.5f);
    EXPECT_EQ(tower.TargetObject(), nullptr) << "everyone out of range";
}

// A tower with nobody in range turns to its rest and then holds still: it writes its pivots no more, as
// every write makes the physics layer look through the whole field's colliders at its next step.
TEST_F(TowerControllerFieldTest, ATowerAtRestWritesNoTransform) {
    game::TowerController& tower = MakeTower({0, 0, 0});
    // Four seconds let the pivots finish turning to their rest before their state is recorded.
    Run(4.0f);
    const engine::Quaternion yaw = tower.pivotYTransform->rotation(), pitch = tower.pivotXTransform->rotation();
    // Rotations alone can't show a needless write, since writing the same value leaves them equal;
    // the version stamps reveal it.
    const uint64_t yawStamp = tower.pivotYTransform->version(), pitchStamp = tower.pivotXTransform->version();
    Run(1.0f);
    EXPECT_EQ(tower.pivotYTransform->rotation(), yaw);
    EXPECT_EQ(tower.pivotXTransform->rotation(), pitch);
    EXPECT_EQ(tower.pivotYTransform->version(), yawStamp);
    EXPECT_EQ(tower.pivotXTransform->version(), pitchStamp);
    // And it still turns to an attacker that comes into range.
    LoneSoldier(kSword, CohortStance::Attacker, {15, 0, 8}, 1000, 0, 0);
    // The soldier at x 15, z 8 lies at a yaw of about 62 degrees, well off the rest yaw of 90, so
    // taking it as target has to turn the pivot. One second covers the wait for a search and some
    // turning.
    Run(1.0f);
    EXPECT_NE(tower.pivotYTransform->rotation(), yaw);
}

// One row of the damage table: card is a multiplier, with 1 for no effect, and the two levels
// differ where a row shows whose level counts.
struct DamageCase {
    const char* name;
    WorldScreen screen;
    TowerAmmoType ammo;
    int playerLevel, enemyLevel, tech;
    float card, expected;
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class TowerVoltDamageTable : public TowerControllerFieldTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(TowerVoltDamageTable, OneBoltDealsTheDamageOfItsAmmunitionAndScreen) {
    const DamageCase& c = GetParam();
    game::MainController::worldScreen = c.screen;
    // Both ammunition kinds get the same level on each side, so a row's result depends on the
    // kind's own formula and on the side chosen by the screen.
    game::PlayerPrefsController::TowerAmmoBigLvl = game::PlayerPrefsController::TowerAmmoSmallLvl = c.playerLevel;
    game::EnemyPrefsController::TowerAmmoBigLvl = game::EnemyPrefsController::TowerAmmoSmallLvl = c.enemyLevel;
    game::PlayerPrefsController::GeneralTechBase_TowerDamage = c.tech;
    game::CardsController::Power_Defence_DamageTower = c.card;
    EXPECT_NEAR(game::TowerController::VoltDamage(c.ammo), c.expected, 1e-4f);
}

// Heavy bolts at level 10 give 8.0 in the invasion, where tech is ignored, and 8.8 at home, where
// tech 10 adds a tenth. Light bolts at level 5 give 3.0, and 3.3 with the same tech. The card row
// gives 3.0 from 2.0 times 1.5, using the city's level 0 and not the player's 9.
INSTANTIATE_TEST_SUITE_P(
    Screens, TowerVoltDamageTable,
    ::testing::Values(DamageCase{"HomeHeavyLevel10Tech10", WorldScreen::UpgradeStarted, TowerAmmoType::Big, 10, 0, 10, 1, 8.8f},
                      DamageCase{"HomeLightLevel5", WorldScreen::UpgradeStarted, TowerAmmoType::Small, 5, 0, 0, 1, 3.0f},
                      DamageCase{"ColonyLightUsesThePlayersLevelAndTech", WorldScreen::DefendStarted, TowerAmmoType::Small, 5, 20, 10, 1, 3.3f},
                      DamageCase{"InvasionHeavyUsesTheCitysLevelWithoutTech", WorldScreen::AttackStarted, TowerAmmoType::Big, 0, 10, 10, 1, 8.0f},
                      DamageCase{"InvasionLightTimesTheCard", WorldScreen::AttackStarted, TowerAmmoType::Small, 9, 0, 0, 1.5f, 3.0f},
                      DamageCase{"UnknownAmmunitionDealsNothing", WorldScreen::UpgradeStarted, static_cast<TowerAmmoType>(7), 10, 10, 10, 1, 0.0f}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(TowerControllerFieldTest, ALightVolleyLoosesFiveBoltsAlongTheAimAndAHeavyOneBolt) {
    game::PlayerPrefsController::TowerAmmoSmallLvl = 5;
    game::TowerController& tower = MakeTower({0, 0, 0});
    // A tenth of a second is shorter than the half second before the first target search, so the
    // tower still has its rest aim when it shoots.
    Run(0.1f);
    tower.ballistaSelected = TowerAmmoType::Small;
    tower.ShootVolt();
    auto bolts = engine::FindObjectsOfType<game::ArrowVoltBehaviour>();
    ASSERT_EQ(bolts.size(), 5u);
    for (auto* bolt : bolts) {
        EXPECT_FLOAT_EQ(bolt->ArrowATK(), 3.0f);
        EXPECT_EQ(bolt->ammoType, TowerAmmoType::Small);
        EXPECT_EQ(bolt->transform().parent(), nullptr) << "launched bolts fly free";
        // Pushed along the ballista's aim: toward the field and down to the rest point.
        EXPECT_GT(bolt->transform().right().x, 0.6f);
        EXPECT_LT(bolt->transform().right().y, -0.3f);
    }
    // The light bolts are destroyed at once, because the next search for bolts would otherwise
    // count them beside the heavy one.
    for (auto* bolt : bolts) engine::DestroyImmediate(&bolt->gameObject());
    tower.ballistaSelected = TowerAmmoType::Big;
    tower.ShootVolt();
    EXPECT_EQ(engine::FindObjectsOfType<game::ArrowVoltBehaviour>().size(), 1u);
}

}  // namespace
