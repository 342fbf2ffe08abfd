// The invaded city's own play, through the real main scene and the display's frame step.
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <ostream>

#include "BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/CatapultController.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/TowerController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::EnemyPrefsController;
using game::WorldScreen;
// Resolved by Attacker through the resources, so the cohort templates must be registered first;
// StartInvasion does that.
constexpr const char* kSword = "Soldiers/Roman/Melee/Cohort_Melee_0";

class UIControllerDefencesTest : public battletest::BattleSceneTest {
  protected:
    // An invasion of a city with two towers and two catapults, under way.
    void StartInvasion() {
        EnemyPrefsController::FactionSelected = game::Faction::Gallic;
        EnemyPrefsController::WallLvl = 40;
        EnemyPrefsController::TowerLvl = 50;
        EnemyPrefsController::TowerAmmo = {game::TowerAmmoType::Big, game::TowerAmmoType::Small};
        EnemyPrefsController::CatapultAmmo = {game::CatapultAmmoType::Big, game::CatapultAmmoType::Big};
        // The player's level is 0 and the city's 50, so a reload that followed the wrong side
        // would run at 0.6 a second instead of 0.9.
        game::PlayerPrefsController::TowerLvl = 0;
        game::RegisterCohortTemplates();
        // An army whose second row still waits, so that the invasion is not lost at once.
        std::vector<game::ArmyType> kinds(18, game::ArmyType::None);
        // The one squad of the army stands at index 6, in the second row; the other 17 places stay
        // empty.
        kinds[6] = game::ArmyType::Soldier;
        game::WaveRoman::EnsureHolder()->SetData(std::vector<game::Faction>(18, game::Faction::Roman), kinds,
                                                 std::vector<int>(18, 2), std::vector<int>(18, 0));
        LoadMainScene(WorldScreen::Attack);
        Step();
        Main().StartWave(WorldScreen::Attack);
        // A fatal assertion leaves just this helper, not the calling test, and googletest allows
        // it here because the function returns void.
        ASSERT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
    }
    // An attacking squad of the player's, its one soldier placed at a point.
    game::CohortSoldier& Attacker(engine::Vector3 at) {
        engine::GameObject* root = engine::Instantiate(engine::Resources::Load(kSword), at, engine::Quaternion{});
        auto* cohort = root->GetComponent<game::Cohort>();
        cohort->SetCohortData(1000, 0, 0, 0, 1.0f);
        cohort->stance = game::CohortStance::Attacker;
        // With a single soldier, soldiersArray[0] is the whole squad, and the returned reference
        // stays valid as long as the cohort lives.
        cohort->InitializeCohort(1);
        // The city's defences pick their targets from this list, so a squad missing from it would
        // not be shot at.
        Upgrades().cohortsFriendArray.emplace_back(cohort);
        game::CohortSoldier& soldier = *cohort->soldiersArray[0];
        // Set again after InitializeCohort, so the soldier stands on the point itself, wherever
        // its formation placed it.
        soldier.transform().SetPosition(at);
        soldier.moveSpeed = 0.0f;  // it stays where the test puts it
        return soldier;
    }
    int LivingDefenders() const {
        int n = 0;
        // Skips cohorts that are gone and counts the false entries: {false, true, false} adds two
        // living soldiers.
        for (auto& c : Upgrades().cohortsEnemyArray)
            if (c) n += static_cast<int>(std::count(c->deadSoldier.begin(), c->deadSoldier.end(), false));
        return n;
    }
};

TEST_F(UIControllerDefencesTest, TheCitysTowersReloadOnItsLevelAndFireOnceOneHasATarget) {
    StartInvasion();
    auto& upgrades = Upgrades();
    ASSERT_TRUE(upgrades.towersController.size() > 1 && upgrades.towersController[0]);
    const float start = upgrades.towerTimeReloadCounter;
    EXPECT_NEAR(start, 4.9f, 1e-4f);
    Play(1.0f);
    // 0.6 × (1 + 0.01 × 50) a second, past full while nobody is in range.
    EXPECT_NEAR(upgrades.towerTimeReloadCounter, start + 0.9f, 0.05f);
    EXPECT_TRUE(engine::FindObjectsOfType<game::ArrowVoltBehaviour>().empty());

    const engine::Vector3 tower = upgrades.towersController[0]->transform().position();
    // Subtracting the tower's height puts the soldier at y = 0, six units along x from the tower.
    Attacker(tower + engine::Vector3{-6, -tower.y, 0});
    Play(0.6f);
    // At 0.9 a second, 0.6 seconds of reloading give at most about 0.54, so a counter under 0.6
    // means it started again from zero.
    EXPECT_LT(upgrades.towerTimeReloadCounter, 0.6f) << "the reload restarted when they fired";
    EXPECT_FALSE(engine::FindObjectsOfType<game::ArrowVoltBehaviour>().empty());
}

TEST_F(UIControllerDefencesTest, TheCitysCatapultsThrowOnlyAtLivingAttackersShortOfX68) {
    StartInvasion();
    auto& catapults = Upgrades().catapultsController;
    ASSERT_EQ(catapults.size(), 2u);
    // Removes the squads of the invasion itself, which could otherwise draw the shots this test
    // wants to see held back.
    Upgrades().cohortsFriendArray.clear();  // only the test's squads are under fire
    ASSERT_TRUE(catapults[0] && catapults[1]);
    // Stands exactly at the limit, which must not count as in range. The second soldier is well
    // within it but has no health left, so neither is a target.
    game::CohortSoldier& beyond = Attacker({68, 0, 0});
    game::CohortSoldier& fallen = Attacker({50, 0, 0});
    fallen.statsHP = 0.0f;
    Play(1.0f);
    for (auto& c : catapults) EXPECT_FLOAT_EQ(c->TimeReloadCounter(), c->TimeReload()) << "loaded, holding its shot";
    beyond.transform().SetPosition({67.5f, 0, 0});
    Play(0.1f);
    for (auto& c : catapults) {
        // Both catapults fired within this tenth of a second, so their counters have restarted;
        // until then they waited at full.
        EXPECT_LT(c->TimeReloadCounter(), 0.1f);
        EXPECT_NEAR(c->positionTarget.x, 67.5f, 1e-3f);
    }
}

struct SpawnCase {
    const char* name;
    int soldiersPerCohort, expected;
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class UIControllerDefenderSpawnTable : public UIControllerDefencesTest,
                                       public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(UIControllerDefenderSpawnTable, AFullMeterSpawnsOneCohortAFrameOfTheCitysSize) {
    EnemyPrefsController::SoldiersPerCohort = GetParam().soldiersPerCohort;
    // Set before the invasion starts, like the cohort size, so the city cannot fill the meter by
    // itself.
    EnemyPrefsController::SoldiersSpawnTime = 0.0f;  // the meter moves only as the test sets it
    StartInvasion();
    const std::size_t before = Upgrades().cohortsEnemyArray.size();
    const int living = LivingDefenders();
    // Fills the meter by hand. The three short waits that follow show one new cohort, then a
    // second, then no more.
    Upgrades().timeSpawn = 1.0f;
    Play(0.1f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), before + 1);
    EXPECT_EQ(LivingDefenders(), living + GetParam().expected);
    Play(0.1f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), before + 2) << "a full meter spawns on two frames running";
    Play(0.1f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), before + 2);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.back()->stance, game::CohortStance::Defender);
}

// Covers both ends of the clamp and its middle: 0 is raised to 1, 12 is cut to 8, and 3 passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cities, UIControllerDefenderSpawnTable,
                         ::testing::Values(SpawnCase{"NoSoldiersPerCohortStillSpawnsOne", 0, 1},
                                           SpawnCase{"TwelveAreCappedAtEight", 12, 8},
                                           SpawnCase{"ThreeSpawnThree", 3, 3}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

}  // namespace
