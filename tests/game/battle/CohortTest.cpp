/*
 * Plays single squads on a bare battlefield and checks their life from initialisation to removal.
 * The tests spawn a squad at a position with a stance and a soldier count, let frames pass with
 * Step or Run, and then read soldiers, health and tags. Area damage is tested with a box laid
 * around the whole squad. Weak handles taken beforehand show whether an object still exists, since
 * a plain reference to a destroyed squad could not be asked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"

namespace {

using engine::Vector3;
using game::Cohort;
using game::CohortSoldierState;
using game::CohortStance;

constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";
constexpr const char* kRomanSword = "Soldiers/Roman/Melee/Cohort_Melee_0";
constexpr const char* kSpear = "Soldiers/Gaul/Spear/Cohort_Spear_0";
constexpr const char* kRam = "Soldiers/Siege/BatteringRam_0";
constexpr const char* kElephant = "Soldiers/Siege/WarElephant_0";

class CohortTest : public battletest::BattlefieldTest {
  protected:
    // A box around every soldier of the squad.
    static engine::Bounds Around(const Cohort& cohort) {
        // The box reaches 10 units from the squad's centre in each direction, 20 along a side.
        Vector3 c = cohort.transform().position();
        return engine::Bounds::FromMinMax(c - Vector3(10, 10, 10), c + Vector3(10, 10, 10));
    }
};

TEST_F(CohortTest, InitialisingWithOneSoldierRemovesTheOtherSlotsAtOnce) {
    Cohort& cohort = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 1);
    // The handles are taken before the frame runs, while both soldiers still exist, so they can
    // tell afterwards which of them was destroyed.
    engine::Ref<game::CohortSoldier> kept = cohort.soldiersArray[0], removed = cohort.soldiersArray[7];
    EXPECT_FALSE(cohort.deadSoldier[0]);
    // The dead flags are set during initialisation, one step ahead of the objects: the handle to
    // slot 7 is checked for emptiness after the next frame.
    for (int i = 1; i < Cohort::kSlots; ++i) EXPECT_TRUE(cohort.deadSoldier[i]) << i;
    EXPECT_TRUE(cohort.IsAnySoldierAlive());
    Step();
    EXPECT_TRUE(kept);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(cohort.IsAnySoldierAlive());
}

TEST_F(CohortTest, TheCommandersEscortRaisesTheSquadsHealthOnceAndEverySoldierStartsFull) {
    // Built by hand instead of through Spawn, because the perk has to be in place before
    // InitializeCohort applies it.
    Cohort& cohort = *engine::Instantiate(engine::Resources::Load(kRomanSword))->GetComponent<Cohort>();
    cohort.SetCohortData(100, 10, 0, 20, 1);
    cohort.perk = game::HeroeType::RomanCommander;
    cohort.InitializeCohort(5);
    EXPECT_FLOAT_EQ(cohort.statsMaxHP(), 1.25f * 120.0f);
    for (int i = 0; i < 5; ++i) {
        // 120 handed over, then (120 + 20) × 0.25 on top: 0.25 × defence above the squad's maximum.
        EXPECT_FLOAT_EQ(cohort.soldiersArray[i]->statsHP, 155.0f) << i;
        // The soldiers begin above the maximum: 1.25 × 120 gives the squad 150, while 120 + 35
        // gives the soldier 155. Clamping the starting health to the maximum would break the check
        // above.
        EXPECT_GE(cohort.soldiersArray[i]->statsHP, cohort.statsMaxHP());
    }
}

// One pairing of ammunition and target, with the health a soldier is expected to lose from a blow
// of 10.
struct BoulderCase {
    const char* name;
    const char* path;
    bool isBonusSiege;
    float expectedLoss;
};
// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BoulderCase& c, std::ostream* os) {
    *os << c.name;
}

class CohortBoulderTest : public CohortTest, public ::testing::WithParamInterface<BoulderCase> {};

TEST_P(CohortBoulderTest, AreaDamageIsSixfoldOnlyWhereTheAmmunitionSuitsTheTarget) {
    const BoulderCase& c = GetParam();
    Cohort& cohort = Spawn(c.path, {30, 0, 0}, CohortStance::Attacker, 1, 100);
    Step();
    cohort.CheckRadiusCollision(Around(cohort), 10, c.isBonusSiege);
    // The soldier starts with the 100 given to Spawn, so what is missing from 100 is the loss: 10
    // × 6 = 60 where the ammunition suits the target, plain 10 elsewhere.
    EXPECT_FLOAT_EQ(100.0f - cohort.soldiersArray[0]->statsHP, c.expectedLoss);
}

// The four cases cross the flag with the target: false suits the spearman and true suits the ram,
// so both multipliers appear once for each value of the flag.
INSTANTIATE_TEST_SUITE_P(Boulders, CohortBoulderTest,
                         ::testing::Values(BoulderCase{"SmallOnSpear", kSpear, false, 60},
                                           BoulderCase{"SmallOnRam", kRam, false, 10},
                                           BoulderCase{"BigOnSpear", kSpear, true, 10},
                                           BoulderCase{"BigOnRam", kRam, true, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CohortTest, AreaDamageSkipsDeadAndFleeingSoldiersWhoseBoundsOverlap) {
    Cohort& cohort = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 3, 100);
    Step();
    auto& dead = *cohort.soldiersArray[0];
    auto& fleeing = *cohort.soldiersArray[1];
    auto& standing = *cohort.soldiersArray[2];
    dead.Hitted(1000, false, nullptr);
    fleeing.UpdateSituation(CohortSoldierState::Flee);
    // Read after the killing blow, so the test does not depend on whether health stops at zero or
    // falls below it.
    const float deadHp = dead.statsHP;
    cohort.CheckRadiusCollision(Around(cohort), 10, false);
    EXPECT_FLOAT_EQ(dead.statsHP, deadHp);
    EXPECT_FLOAT_EQ(fleeing.statsHP, 100);
    // The one soldier still standing takes the sixfold blow: 100 - 10 × 6 = 40. It also proves
    // that the box really reached the squad.
    EXPECT_FLOAT_EQ(standing.statsHP, 40);
}

TEST_F(CohortTest, ASquadWhollyDeadReportsNoneAliveAndIsRemovedAfterItsDestroyTime) {
    Cohort& cohort = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 2);
    engine::Ref<Cohort> ref = &cohort;
    Step();
    for (int i = 0; i < 2; ++i) cohort.soldiersArray[i]->Hitted(1000, false, nullptr);
    EXPECT_FALSE(cohort.IsAnySoldierAlive());
    // Copied while the squad exists; after the removal the reference must not be read any more.
    const float destroyTime = cohort.destroyTime;
    Step();  // the squad notices its last loss
    ASSERT_TRUE(cohort.allUnitsDead);
    // Stops 0.1 s short of the deadline; the next 0.2 s end 0.1 s past it, so the removal is
    // pinned to a narrow span.
    Run(destroyTime - 0.1f);
    EXPECT_TRUE(ref);
    Run(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(CohortTest, AnElephantsArchersVanishOneSecondAfterItFalls) {
    Cohort& cohort = Spawn(kElephant, {30, 0, 0}, CohortStance::Attacker, 1);
    ASSERT_TRUE(cohort.isElephant());
    // A handle of its own, because the squad's list is emptied when the archers go.
    engine::Ref<engine::GameObject> archer = cohort.elephantArchers.front();
    Step();
    cohort.soldiersArray[0]->Hitted(1e6f, false, nullptr);
    Step();
    // 0.9 s leaves the archer in place and a further 0.2 s makes 1.1 s, which brackets the one
    // second. The squad itself must outlast that, as its list is read at the end.
    Run(0.9f);
    EXPECT_TRUE(archer);
    Run(0.2f);
    EXPECT_FALSE(archer);
    EXPECT_TRUE(cohort.elephantArchers.empty());
}

TEST_F(CohortTest, AtStartTheStanceGivesEverySoldierItsTags) {
    Cohort& defenders = Spawn(kSword, {5, 0, 0}, CohortStance::Defender, 1);
    Cohort& attackers = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 1);
    // The tags are read after a frame has run, not straight after Spawn.
    Step();
    EXPECT_EQ(defenders.soldiersArray[0]->gameObject().tag(), "CohortDefence");
    EXPECT_EQ(defenders.soldiersArray[0]->arrowReceiverColider->gameObject().tag(), "ArrowReceiverDefence");
    EXPECT_EQ(attackers.soldiersArray[0]->gameObject().tag(), "CohortAttack");
    EXPECT_EQ(attackers.soldiersArray[0]->arrowReceiverColider->gameObject().tag(), "ArrowReceiverAttack");
}

TEST_F(CohortTest, ASoldierDestroyedWithItsSquadLeavesTheHandlesEmpty) {
    Cohort& cohort = Spawn(kSword, {30, 0, 0}, CohortStance::Attacker, 1);
    engine::Ref<game::CohortSoldier> soldier = cohort.soldiersArray[0];
    engine::Ref<Cohort> parent = soldier->cohortParent;
    engine::Destroy(&cohort.gameObject());
    EXPECT_TRUE(soldier && parent);  // the destroy waits for the frame's end
    Step();
    EXPECT_FALSE(soldier);
    EXPECT_FALSE(parent);
    // Reaching through an empty handle throws instead of touching freed memory, so code that keeps
    // a handle across frames must test it first.
    EXPECT_THROW(soldier->statsHP = 1, engine::Exception);
}

}  // namespace
