/*
 * Checks wall archers and elephant riders, which share the WallArcher component: how their damage
 * and range are worked out, how they pick targets and what their projectiles carry. The statistics
 * tests set the screen, levels and technologies first, then create an archer and let one frame
 * run. The shooting tests place lone soldiers at chosen distances, advance frame by frame, and
 * look up the arrows in the scene by type and tag.
 */
#include "game/battle/WallArcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "BattlefieldFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/app/GameSetup.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/MainController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::CohortStance;
using game::WorldScreen;
// The same Gaulish template serves as attacker and as defender; the stance passed when spawning
// decides the side.
constexpr const char* kSword = "Soldiers/Gaul/Melee/Cohort_Melee_0";

class WallArcherTest : public battletest::BattlefieldTest {
  protected:
    // The game's registration runs before any test instantiates a resource path.
    void SetUp() override {
        BattlefieldTest::SetUp();
        game::RegisterGame();
    }
    // The path must name a model that carries a WallArcher, since the component is dereferenced
    // unchecked. The object belongs to the scene and the returned reference lasts as long as it
    // does.
    static game::WallArcher& MakeArcher(const std::string& path, engine::Vector3 at = {}) {
        engine::GameObject* g = engine::InstantiatePath(path);
        g->transform().SetPosition(at);
        return *g->GetComponent<game::WallArcher>();
    }
};

// One row: the screen, the model, both sides' archer levels, the two technologies, and the damage
// and range that must come out.
struct StatsCase {
    const char* name;
    WorldScreen screen;
    const char* model;
    int playerLevel, enemyLevel, damageTech, rangeTech;
    float atk, range;
};
void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.name; }

class WallArcherStatsTable : public WallArcherTest, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(WallArcherStatsTable, DamageAndRangeFollowTheSidesLevelsAndTechnologies) {
    const StatsCase& c = GetParam();
    // Screen, levels and technologies are written before the archer exists, because it works out
    // its statistics from them as it starts.
    game::MainController::worldScreen = c.screen;
    game::PlayerPrefsController::ArchersLvl = c.playerLevel;
    game::EnemyPrefsController::ArchersLvl = c.enemyLevel;
    game::PlayerPrefsController::GeneralTechBase_ArchersDamage = c.damageTech;
    game::PlayerPrefsController::GeneralTechBase_ArchersRange = c.rangeTech;
    game::WallArcher& archer = MakeArcher(c.model);
    Step();
    EXPECT_NEAR(archer.archerATK, c.atk, 1e-4f);
    EXPECT_NEAR(archer.maxRange, c.range, 1e-4f);
    // A rebuild that keeps the archer refreshes the same stats: the range does not grow.
    archer.UpdateStats();
    // The second refresh exposes a range built on its own last value: with a range technology of
    // 10, 15.4 would grow to 16.94 instead of staying put.
    archer.UpdateStats();
    EXPECT_NEAR(archer.maxRange, c.range, 1e-4f);
}

// Level 20 gives 7 damage, and a technology of 10 adds a tenth: 7.7, with range going from 14 to
// 15.4. The colony row uses the enemy level 10 and the damage technology, 6 times 1.1 being 6.6,
// but keeps range 14. The enemy city row ignores both technologies and the player's level 50.
INSTANTIATE_TEST_SUITE_P(
    Archers, WallArcherStatsTable,
    ::testing::Values(
        StatsCase{"HomeLevel20", WorldScreen::Upgrade, "Soldiers/Roman/WallArcher/WallArcher_2", 20, 0, 0, 0, 7.0f, 14.0f},
        StatsCase{"HomeLevel20WithTechs", WorldScreen::UpgradeStarted, "Soldiers/Roman/WallArcher/WallArcher_4", 20, 0, 10, 10, 7.7f, 15.4f},
        StatsCase{"ColonyArchersUseItsLevelAndThePlayersDamageTech", WorldScreen::Defend, "Soldiers/Roman/WallArcher/WallArcher_0", 50, 10, 10, 10, 6.6f, 14.0f},
        StatsCase{"EnemyCityArchersGetNoTechnologies", WorldScreen::Attack, "Soldiers/Gaul/WallArcher/WallArcher_1", 50, 20, 10, 10, 7.0f, 14.0f}),
    [](const ::testing::TestParamInfo<StatsCase>& info) { return std::string(info.param.name); });

TEST_F(WallArcherTest, ShootsTheNearestAttackerAndSearchesAgainAtOnceWhenItDies) {
    game::CardsController::Power_Defence_DamageArcher = 2.0f;
    game::WallArcher& archer = MakeArcher("Soldiers/Roman/WallArcher/WallArcher_0", {0, 3, 0});
    // At 8 and 11 units both soldiers can be reached, so distance alone decides which comes first.
    game::CohortSoldier& near = LoneSoldier(kSword, CohortStance::Attacker, {8, 0, 0}, 1000, 0, 0);
    game::CohortSoldier& other = LoneSoldier(kSword, CohortStance::Attacker, {11, 0, 0}, 1000, 0, 0);
    LoneSoldier(kSword, CohortStance::Attacker, {30, 0, 0}, 1000, 0, 0);  // out of range
    Run(0.6f);
    ASSERT_EQ(archer.targetScript.get(), &near);
    // It dies: when the pause between shots is over the other one is taken in the same frame, with
    // no frame left without a target.
    near.state = game::CohortSoldierState::Dead;
    // The assertion inside the loop is the point of it: the archer must hold some target after
    // every frame until it switches to the second soldier. The limit of 120 frames stops the loop
    // if the switch does not come.
    for (int frame = 0; frame < 120 && archer.targetScript.get() != &other; ++frame) {
        Step();
        ASSERT_TRUE(archer.targetScript) << "frame " << frame;
    }
    EXPECT_EQ(archer.targetScript.get(), &other);
    // One full pause between shots plus a second, so that the attack clip has time to reach the
    // event that looses an arrow.
    Run(archer.rateOfFire + 1.0f);
    auto arrows = engine::FindObjectsOfType<game::ArrowBehaviour>();
    ASSERT_FALSE(arrows.empty()) << "the attack clip's event looses the arrow";
    EXPECT_EQ(arrows[0]->gameObject().tag(), "ArrowDefence");
    EXPECT_NEAR(arrows[0]->arrowATK, 2.0f * archer.archerATK, 1e-4f) << "a Roman archer's arrow takes the card";
}

// An elephant's riders are throwers: they pick the nearest defender and hit it with their javelins.
TEST_F(WallArcherTest, AnElephantsRidersThrowJavelinsAtTheDefenders) {
    // One elephant model with the number of riders it must carry and whether they are marked as a
    // trio.
    struct Beast {
        const char* path;
        std::size_t riders;
        bool trio;
    };
    for (const Beast& beast : {Beast{"Soldiers/Siege/WarElephant_0", 2, false},
                               Beast{"Soldiers/Siege/WarElephant_1", 3, true}}) {
        SCOPED_TRACE(beast.path);
        // The elephant stands 8 units from the defender, who begins with 1000 health and is the
        // riders' target.
        game::Cohort& elephant = Spawn(beast.path, {24, 0, 0}, CohortStance::Attacker, 1, 5000, 0, 0);
        game::CohortSoldier& defender = LoneSoldier(kSword, CohortStance::Defender, {16, 0, 0}, 1000, 0, 0);
        ASSERT_EQ(elephant.elephantArchers.size(), beast.riders);
        std::vector<game::WallArcher*> riders;
        for (const auto& rider : elephant.elephantArchers) {
            auto* thrower = rider ? rider->GetComponent<game::WallArcher>() : nullptr;
            ASSERT_NE(thrower, nullptr) << "each rider is a thrower";
            EXPECT_TRUE(thrower->isSiegeArcher);
            EXPECT_EQ(thrower->isElephantTrio, beast.trio);
            riders.push_back(thrower);
        }
        bool thrown = false;
        // Runs for up to 180 frames and stops at the first loss of health. Javelins are looked for
        // after every frame, as one may be gone from the scene once it has hit.
        for (int frame = 0; frame < 30 * 6 && defender.statsHP >= 1000.0f; ++frame) {
            Step();
            for (game::ArrowBehaviour* arrow : engine::FindObjectsOfType<game::ArrowBehaviour>())
                if (arrow->gameObject().tag() == "JavalineAttack") {
                    thrown = true;
                    // The thrower is not identified, so each javelin is compared with the first
                    // rider, which requires the riders to share one damage value.
                    EXPECT_NEAR(arrow->arrowATK, riders[0]->archerATK, 1e-4f);
                }
        }
        EXPECT_TRUE(thrown) << "a javelin left a rider's hand";
        EXPECT_LT(defender.statsHP, 1000.0f) << "the defender took a rider's javelin";
        EXPECT_EQ(riders[0]->targetScript.get(), &defender);
        // Arrows, elephant and the defender's whole cohort are removed, and a frame is stepped, so
        // that the second elephant meets neither old targets nor javelins from the first pass.
        for (game::ArrowBehaviour* arrow : engine::FindObjectsOfType<game::ArrowBehaviour>())
            engine::Destroy(&arrow->gameObject());
        engine::Destroy(&elephant.gameObject());
        engine::Destroy(&defender.cohortParent->gameObject());
        Step();
    }
}

}  // namespace
