/*
 * Lets a volley fall on two cohorts standing side by side and checks which of them loses life.
 * Still builds each cohort so that it neither walks nor throws, and Lost adds up what its soldiers
 * are missing. The test runs the same scene once per world screen, since the screen decides which
 * side is the enemy, and clears the field between the two runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/ArrowsShower.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/battle/PowerArrowBehaviour.h"

namespace {

using engine::Vector3;
using game::Cohort;
using game::CohortStance;

constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";
constexpr const char* kRomanSword = "Soldiers/Roman/Melee/Cohort_Melee_0";

class ArrowsShowerTest : public battletest::BattlefieldTest {
  protected:
    // Zero speed and zero javelins keep the soldiers in place and stop them throwing, so the
    // volley is what can cost life here.
    Cohort& Still(const char* path, CohortStance stance, Vector3 at) {
        Cohort& cohort = Spawn(path, at, stance, 8, 10000, 0, 0);
        for (auto& s : cohort.soldiersArray)
            if (s) {
                s->moveSpeed = 0;
                s->javalinesAmount = 0;
            }
        return cohort;
    }
    // The 10000 must stay equal to the life Still passes to Spawn. Empty places in the array are
    // skipped and add nothing.
    static float Lost(const Cohort& cohort) {
        float lost = 0.0f;
        for (const auto& s : cohort.soldiersArray)
            if (s) lost += 10000.0f - s->statsHP;
        return lost;
    }
};

TEST_F(ArrowsShowerTest, TheShowerHurtsOnlyTheEnemyOfTheScreenAndEnds) {
    struct Case {
        game::WorldScreen screen;
        CohortStance hurt;
    };
    for (const Case& c : {Case{game::WorldScreen::UpgradeStarted, CohortStance::Attacker},
                          Case{game::WorldScreen::AttackStarted, CohortStance::Defender}}) {
        // Set before the cohorts and the shower are spawned, so that all of them come up under the
        // screen being tested.
        game::MainController::worldScreen = c.screen;
        // Side by side under the volley, not touching.
        Cohort& attackers = Still(kSword, CohortStance::Attacker, {19, 0, 0});
        Cohort& defenders = Still(kRomanSword, CohortStance::Defender, {20.4f, 0, 0});
        engine::Ref<Cohort> a = &attackers, d = &defenders;
        engine::Ref<game::ArrowsShower> shower = game::ArrowsShower::SpawnAt({19.7f, 0, 0});
        ASSERT_TRUE(shower);
        Run(1.5f);
        const float hurt = Lost(c.hurt == CohortStance::Attacker ? attackers : defenders);
        const float spared = Lost(c.hurt == CohortStance::Attacker ? defenders : attackers);
        // Every arrow deals 8 at technology level 0.
        EXPECT_GT(hurt, 0.0f) << static_cast<int>(c.screen);
        // The remainder shows that whole arrows landed: a loss of 24 leaves 0, while a loss of 20
        // would leave 4.
        EXPECT_FLOAT_EQ(std::fmod(hurt, 8.0f), 0.0f);
        EXPECT_FLOAT_EQ(spared, 0.0f);
        // Three and a half seconds after the spawn the reference must read as empty, which is how
        // the test sees that the shower has removed itself.
        Run(2.0f);
        EXPECT_FALSE(shower);
        // Both cohorts go, and a step passes, before the next case puts its own pair in the same
        // places.
        engine::Destroy(&a->gameObject());
        engine::Destroy(&d->gameObject());
        Step();
    }
}

}  // namespace
