/*
 * Throws catapult boulders and spawns boulder showers at squads that stand still, then reads the
 * damage from the health they lost. Squads count as targets through the arrays of the
 * UpgradesController created in SetUp, and the current world screen decides which array is struck.
 * The helpers keep to one order: register and hold the squad, instantiate the boulder, run a
 * frame, then throw. Further tests cover a controller destroyed in mid-flight, landing beyond the
 * floor, and the removal of boulders and showers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"

namespace {

using engine::Vector3;
using game::ArrowBoulderBehaviour;
using game::CatapultAmmoType;
using game::Cohort;
using game::CohortStance;

constexpr const char* kSpear = "Soldiers/Gaul/Spear/Cohort_Spear_0";
constexpr const char* kRam = "Soldiers/Siege/BatteringRam_0";

class ArrowBoulderBehaviourTest : public battletest::BattlefieldTest {
  protected:
    void SetUp() override {
        BattlefieldTest::SetUp();
        upgrades = engine::GameObject::Create("Upgrades")->AddComponent<game::UpgradesController>();
    }
    // An enemy squad the catapults may strike, standing still.
    Cohort& Enemy(const char* path, Vector3 at, int soldiers = 1) {
        // The large health pool lets a soldier survive sixfold damage, so losses can be read off
        // exactly. Lost subtracts from this same 10000, and the two must be changed together.
        Cohort& cohort = Spawn(path, at, CohortStance::Attacker, soldiers, 10000, 0, 0);
        Hold(cohort);
        // Without this entry the squad stands on the field but is not among the enemies the blast
        // looks through.
        upgrades->cohortsEnemyArray.emplace_back(&cohort);
        return cohort;
    }
    // A catapult's boulder thrown from the camp at a point.
    engine::Ref<ArrowBoulderBehaviour> Throw(CatapultAmmoType ammo, Vector3 at, float damage) {
        const char* path = ammo == CatapultAmmoType::Big ? ArrowBoulderBehaviour::kBoulderBigPath
                                                         : ArrowBoulderBehaviour::kBoulderSmallPath;
        engine::GameObject* g = engine::Instantiate(engine::Resources::Load(path), Vector3(2, 3, 0),
                                                    engine::Quaternion::identity());
        engine::Ref<ArrowBoulderBehaviour> boulder = g->GetComponent<ArrowBoulderBehaviour>();
        // ThrowAt must come after this frame. Throwing earlier would launch a boulder that does
        // not yet know its controller.
        Step();  // its start finds the camp builder
        boulder->ThrowAt(at, damage, ammo);
        return boulder;
    }
    // Stops soldiers from walking out of the blast or throwing javelins. Empty slots are skipped,
    // so it works for squads of any size.
    static void Hold(Cohort& cohort) {
        for (auto& s : cohort.soldiersArray)
            if (s) {
                s->moveSpeed = 0;
                s->javalinesAmount = 0;
            }
    }
    // Reads the slot without checking it, so the slot must still hold a soldier.
    static float Lost(const Cohort& cohort, int slot = 0) {
        return 10000.0f - cohort.soldiersArray[slot]->statsHP;
    }

    engine::Ref<game::UpgradesController> upgrades;
};

// One kind of boulder with the damage factor expected on spearmen and on a ram. For a shower case
// the ammo field is not read, because that branch returns before any catapult throw.
struct BlastCase {
    const char* name;
    bool power;  // a boulder of the general's shower
    CatapultAmmoType ammo;
    float spearFactor, ramFactor;
};
// GoogleTest finds this by the argument's namespace and prints the case's name on failure instead
// of its raw bytes.
void PrintTo(const BlastCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowBoulderBlastTest : public ArrowBoulderBehaviourTest,
                              public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ArrowBoulderBlastTest, TheAmmunitionSuitsItsTarget) {
    const BlastCase& c = GetParam();
    Cohort& spears = Enemy(kSpear, {20, 0, 0});
    // Six units to the side, so that a blast on one squad does not reach the other. An overlap
    // would show as extra damage in the exact comparisons below.
    Cohort& ram = Enemy(kRam, {20, 0, 6});
    if (c.power) {
        // One boulder of a shower over each squad: the shower's own damage, 30 at technology level 0.
        for (const Cohort* target : {&spears, &ram}) {
            const Vector3 at = target->soldiersArray[0]->transform().position();
            // The offset shifts the shower so that the boulder kept, the one at index 0, comes
            // down on the soldier. The rest are destroyed at once, before a frame runs, so they
            // add no damage.
            engine::Ref<game::BouldersShower> shower =
                game::BouldersShower::SpawnAt(at + Vector3(0.4f, 0, 1.2f));
            for (size_t i = 1; i < shower->bouldersBodyArray.size(); ++i)
                engine::DestroyImmediate(&shower->bouldersBodyArray[i]->gameObject());
        }
        Run(2.0f);
        EXPECT_FLOAT_EQ(Lost(spears), 30.0f * c.spearFactor);
        // With a factor of 6 the ram loses 30 * 6 = 180, while the spearmen lose the plain 30.
        EXPECT_FLOAT_EQ(Lost(ram), 30.0f * c.ramFactor);
        return;
    }
    Throw(c.ammo, spears.soldiersArray[0]->transform().position(), 10);
    Throw(c.ammo, ram.soldiersArray[0]->transform().position(), 10);
    // At 0.035 seconds a unit, the 18 or so units to the target take about 0.65 seconds, so both
    // boulders have landed well before this ends.
    Run(2.0f);
    EXPECT_FLOAT_EQ(Lost(spears), 10.0f * c.spearFactor);
    EXPECT_FLOAT_EQ(Lost(ram), 10.0f * c.ramFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Boulders, ArrowBoulderBlastTest,
    ::testing::Values(BlastCase{"SmallBoulder", false, CatapultAmmoType::Small, 6.0f, 1.0f},
                      BlastCase{"BigBoulder", false, CatapultAmmoType::Big, 1.0f, 6.0f},
                      BlastCase{"PowerBoulder", true, CatapultAmmoType::Big, 1.0f, 6.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowBoulderBehaviourTest, ABlastOverManySoldiersOfASquadStrikesEachOnceAtSixfold) {
    Cohort& spears = Enemy(kSpear, {20, 0, 0}, 8);
    engine::Ref<ArrowBoulderBehaviour> boulder =
        Throw(CatapultAmmoType::Small, {19.2f, 0, 0}, 10);  // between the two ranks
    Run(2.0f);
    ASSERT_TRUE(boulder && boulder->isStucked);
    int struck = 0;
    for (int i = 0; i < Cohort::kSlots; ++i) {
        const float lost = Lost(spears, i);
        // Small ammunition on spearmen gives 10 * 6 = 60. A soldier struck twice would have lost
        // 120, and one struck without the factor 10; both fail here. The loop reads every slot,
        // which is why the squad is spawned with 8 soldiers.
        EXPECT_TRUE(lost == 0.0f || lost == 60.0f) << i << ": " << lost;
        struck += lost > 0.0f ? 1 : 0;
    }
    // Proves the blast covered several soldiers; otherwise the check above would pass with nobody
    // struck.
    EXPECT_GE(struck, 3);
}

TEST_F(ArrowBoulderBehaviourTest, OnlyTheRunningBattlesEnemiesAreStruck) {
    Cohort& spears = Enemy(kSpear, {20, 0, 0});
    Cohort& own = Spawn(kSpear, {20, 0, 6}, CohortStance::Defender, 1, 10000, 0, 0);
    // Entered among the friends by hand, since Enemy would register the squad on the other side.
    upgrades->cohortsFriendArray.emplace_back(&own);
    Hold(own);
    game::MainController::worldScreen = game::WorldScreen::Defend;  // before a colony's battle starts
    Throw(CatapultAmmoType::Small, spears.soldiersArray[0]->transform().position(), 10);
    Run(2.0f);
    EXPECT_FLOAT_EQ(Lost(spears), 0.0f);
    // In an invasion the city's catapults fire on the player's army.
    game::MainController::worldScreen = game::WorldScreen::AttackStarted;
    Throw(CatapultAmmoType::Small, own.soldiersArray[0]->transform().position(), 10);
    Run(2.0f);
    // The same boulder type now costs the player's spearmen 10 * 6 = 60, while the enemy squad
    // stays untouched in both halves.
    EXPECT_FLOAT_EQ(Lost(own), 60.0f);
    EXPECT_FLOAT_EQ(Lost(spears), 0.0f);
}

TEST_F(ArrowBoulderBehaviourTest, ABoulderWhoseCampBuilderIsGoneLandsAndHurtsNobody) {
    Cohort& spears = Enemy(kSpear, {20, 0, 0});
    engine::Ref<ArrowBoulderBehaviour> boulder =
        Throw(CatapultAmmoType::Small, spears.soldiersArray[0]->transform().position(), 10);
    // Destroyed while the boulder is in the air. The boulder's handle must read as null
    // afterwards, and landing has to cope with that by doing no damage.
    engine::Destroy(&upgrades->gameObject());
    Step();
    EXPECT_FALSE(boulder->upgradesController);
    EXPECT_NO_THROW(Run(2.0f));
    EXPECT_TRUE(boulder->isStucked);
    EXPECT_FLOAT_EQ(Lost(spears), 0.0f);
}

TEST_F(ArrowBoulderBehaviourTest, ABoulderLandsWhereItsCurveEndsAndIsRemovedLater) {
    engine::Ref<ArrowBoulderBehaviour> waiting =
        Throw(CatapultAmmoType::Big, {200, 0, 0}, 10);  // past the floor
    engine::Ref<ArrowBoulderBehaviour> idle =
        engine::Instantiate(engine::Resources::Load(ArrowBoulderBehaviour::kBoulderBigPath), Vector3(5, 0, 0),
                            engine::Quaternion::identity())
            ->GetComponent<ArrowBoulderBehaviour>();
    // The flight takes about 6.9 seconds, so the boulder has been down for roughly one second here
    // and must still exist. After 2.5 more it must be gone.
    Run(8.0f);  // 0.035 s a unit over about 200 units
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->isStucked);
    EXPECT_NEAR(waiting->transform().position().x, 200.0f, 1e-3f);
    EXPECT_TRUE(idle && !idle->isStucked);  // on the floor, but never thrown
    Run(2.5f);
    EXPECT_FALSE(waiting);
}

TEST_F(ArrowBoulderBehaviourTest, AShowerWhoseBouldersFallOffTheFieldStillEnds) {
    engine::Ref<game::BouldersShower> shower = game::BouldersShower::SpawnAt({300, 0, 0});
    ASSERT_TRUE(shower);
    // Early enough that the boulders are still falling, which shows that the flag does not start
    // out true. By 12.2 seconds the shower must have removed itself even without a floor to land
    // on.
    Run(0.2f);
    EXPECT_FALSE(shower->allStucked);
    Run(12.0f);
    EXPECT_FALSE(shower);
}

}  // namespace
