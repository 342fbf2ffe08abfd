/*
 * Shoots tower bolts at motionless soldiers and rams and reads the damage from their remaining
 * health. Shoot fixes the bolt's direction, gives it its damage and then releases it; the tests
 * run the clock and look at health and the stuck flag. The parameterised cases cover how
 * ammunition suits its target, and the others cover stopping, passing through and missing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/CohortSoldier.h"

namespace {

using engine::Vector3;
using game::ArrowVoltBehaviour;
using game::CohortSoldier;
using game::CohortStance;
using game::TowerAmmoType;

constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";
constexpr const char* kRam = "Soldiers/Siege/BatteringRam_0";

class ArrowVoltBehaviourTest : public battletest::BattlefieldTest {
  protected:
    // Neither walking nor throwing, with 1000 health, so the target stays on the bolt's line and
    // any loss comes from the bolt.
    CohortSoldier& Still(const char* path, Vector3 at) {
        CohortSoldier& s = LoneSoldier(path, CohortStance::Attacker, at, 1000, 0, 0);
        s.moveSpeed = 0;
        s.javalinesAmount = 0;
        return s;
    }
    // A bolt shot level along the ground towards smaller x, at the height of a soldier's chest.
    engine::Ref<ArrowVoltBehaviour> Shoot(TowerAmmoType ammo, Vector3 from, float damage) {
        const char* path = ammo == TowerAmmoType::Big ? ArrowVoltBehaviour::kVoltBigPath
                                                      : ArrowVoltBehaviour::kVoltSmallPath;
        engine::GameObject* g =
            engine::Instantiate(engine::Resources::Load(path), from, engine::Quaternion::Euler(0, 180, 0));
        engine::Ref<ArrowVoltBehaviour> bolt = g->GetComponent<ArrowVoltBehaviour>();
        // The damage is set before the shot starts, so it is in place for a hit in the very first
        // frame.
        bolt->ArrowATK(damage);
        bolt->StartShoot(ammo);
        return bolt;
    }
};

struct BoltCase {
    const char* name;
    TowerAmmoType ammo;
    const char* target;
    float factor;
};
// Lets GoogleTest name the case in a failure message rather than dump its bytes.
void PrintTo(const BoltCase& c, std::ostream* os) {
    *os << c.name;
}

class ArrowVoltDamageTest : public ArrowVoltBehaviourTest, public ::testing::WithParamInterface<BoltCase> {};

TEST_P(ArrowVoltDamageTest, TheAmmunitionSuitsItsTarget) {
    const BoltCase& c = GetParam();
    CohortSoldier& target = Still(c.target, {20, 0, 0});
    // One frame passes before the position is read, so the bolt is aimed at where the target
    // actually stands after starting.
    Step();
    const Vector3 at = target.transform().position();
    Shoot(c.ammo, at + Vector3(3, 0.8f, 0), 10);
    Run(1.0f);
    // A big bolt of 10 on a ram must take 60, and a small one on a swordsman 10 * 1.5 = 15.
    EXPECT_FLOAT_EQ(1000.0f - target.statsHP, 10.0f * c.factor);
}

INSTANTIATE_TEST_SUITE_P(Bolts, ArrowVoltDamageTest,
                         ::testing::Values(BoltCase{"SmallOnRam", TowerAmmoType::Small, kRam, 1.0f},
                                           BoltCase{"BigOnRam", TowerAmmoType::Big, kRam, 6.0f},
                                           BoltCase{"BigOnSwordsman", TowerAmmoType::Big, kSword, 1.0f},
                                           BoltCase{"SmallOnSwordsman", TowerAmmoType::Small, kSword, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArrowVoltBehaviourTest, AHeavyBoltStopsInTheFirstSoldierALightOnePassesOn) {
    CohortSoldier& first = Still(kSword, {20, 0, 0});
    CohortSoldier& second = Still(kSword, {17, 0, 0});
    Step();
    engine::Ref<ArrowVoltBehaviour> heavy = Shoot(TowerAmmoType::Big, {23, 0.8f, 0}, 10);
    Run(1.0f);
    // The handle is tested first: a heavy bolt must still exist after its hit, held in the
    // soldier, before its flag can be read.
    ASSERT_TRUE(heavy && heavy->isStucked);
    EXPECT_FLOAT_EQ(first.statsHP, 990);
    EXPECT_FLOAT_EQ(second.statsHP, 1000);
    // Centred on the soldier it went into, and carried with it.
    EXPECT_NEAR(heavy->transform().position().x, first.transform().position().x, 1e-3f);
    Shoot(TowerAmmoType::Small, {23, 0.8f, 0.0f}, 10);
    Run(1.0f);
    // The light bolt takes 10 * 1.5 = 15 from both: the first soldier goes from 990 to 975 and the
    // second, untouched until now, from 1000 to 985.
    EXPECT_FLOAT_EQ(first.statsHP, 975);
    EXPECT_FLOAT_EQ(second.statsHP, 985);
}

TEST_F(ArrowVoltBehaviourTest, ABoltThatMeetsNothingIsRemovedInFlight) {
    // Thirty units up, above anything it could strike. It must still be flying after one second
    // and be gone by the fifth, so a miss does not leave bolts behind.
    engine::Ref<ArrowVoltBehaviour> bolt = Shoot(TowerAmmoType::Small, {60, 30, 0}, 10);
    Run(1.0f);
    ASSERT_TRUE(bolt);
    EXPECT_FALSE(bolt->isStucked);
    Run(4.0f);
    EXPECT_FALSE(bolt);
}

}  // namespace
