/*
 * Runs two battles in an offscreen window until the defences are firing and takes a picture of
 * each. Both tests put their settings in place before loading the main scene, start the wave, play
 * short slices of time until a condition holds, and then shoot the picture. The first waits for a
 * camp tower to find a target and fires towers and catapults itself; the second moves an army up
 * to an enemy city and waits for the city to fire by itself. Where no window can be opened, the
 * tests are skipped.
 */
#include <gtest/gtest.h>

#include <string>

#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/CatapultController.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/TowerController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {
namespace {

// The towers and catapults at work, drawn offscreen: the camp in a home wave, and an invaded city
// defending itself.
class DefencesScreenshotTest : public CampPicturesTest {
  protected:
    // Counts the towers that have a target at this moment; empty handles add nothing.
    static int Count(const std::vector<engine::Ref<game::TowerController>>& towers) {
        int n = 0;
        for (auto& t : towers) n += t && t->TargetObject() ? 1 : 0;
        return n;
    }
};

TEST_F(DefencesScreenshotTest, TheCampsTowersAndCatapultsFireInAHomeWave) {
    if (!Open()) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    engine::PlayerPrefs::SetInt("catapultAmmo_1", 1);
    engine::PlayerPrefs::SetInt("towerAmmo_1", 1);
    LoadMainScene(game::WorldScreen::Upgrade);
    Purchase(170, 85);
    Main().StartWave(game::WorldScreen::Upgrade);
    auto& towers = Upgrades().towersController;
    // Waits at most 300 × 0.1 = 30 s for the attackers to come into reach, and stops as soon as
    // one tower has a target.
    for (int i = 0; i < 300 && Count(towers) == 0; ++i) Play(0.1f);
    ASSERT_GT(Count(towers), 0) << "the attackers came within the towers' reach";
    Play(1.0f);
    Display().FireTowers();
    // The catapults aim at the enemy squad spawned last. The emptiness test guards back(), which
    // must not be called on an empty list.
    for (auto& c : Upgrades().catapultsController)
        if (c && !Upgrades().cohortsEnemyArray.empty()) c->ShootBoulder(Upgrades().cohortsEnemyArray.back()->transform().position());
    // Short enough that bolts are still in flight for the check and the picture.
    Play(0.3f);
    EXPECT_FALSE(engine::FindObjectsOfType<game::ArrowVoltBehaviour>().empty());
    Shoot("defences-home-wave");
}

TEST_F(DefencesScreenshotTest, AnInvadedCityDefendsItself) {
    if (!Open()) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    using game::EnemyPrefsController;
    // These are static settings, so they are written before the scene that is to use them is
    // loaded.
    EnemyPrefsController::FactionSelected = game::Faction::Gallic;
    EnemyPrefsController::WallLvl = 60;
    EnemyPrefsController::TowerLvl = 60;
    EnemyPrefsController::ArchersAmount = 6;
    EnemyPrefsController::TowerAmmo = {game::TowerAmmoType::Big, game::TowerAmmoType::Small};
    EnemyPrefsController::CatapultAmmo = {game::CatapultAmmoType::Big, game::CatapultAmmoType::Small};
    EnemyPrefsController::SoldiersPerCohort = 6;
    EnemyPrefsController::SoldiersSpawnTime = 40.0f;  // a quick city, for the picture
    LoadMainScene(game::WorldScreen::Attack);
    Main().StartWave(game::WorldScreen::Attack);
    for (int i = 0; i < 3; ++i)
        Upgrades().SpawnUnitRoman(false, i, game::CohortStance::Attacker, game::Faction::Roman, game::UnitType::Sword, 0,
                                  nullptr);
    // Remembered before time runs on, so that a larger number at the end means the city has sent
    // out squads of its own.
    const std::size_t defenders = Upgrades().cohortsEnemyArray.size();
    // The army is brought up before the city's wall and the camera onto it; then the city's towers
    // are caught in the act.
    for (auto& cohort : Upgrades().cohortsFriendArray)
        for (auto& soldier : cohort->soldiersArray)
            if (soldier) soldier->transform().SetPosition(soldier->transform().position() + engine::Vector3{-45, 0, 0});
    // Only x changes; height and depth stay as the scene set them.
    if (auto* eye = engine::GameObject::FindWithTag("CameraAttack")) {
        engine::Vector3 at = eye->transform().position();
        eye->transform().SetPosition({30, at.y, at.z});
    }
    Play(1.0f);
    bool bolts = false;
    // Looks for a bolt every 0.1 s for up to 10 s. Stopping at the first one matters, because
    // bolts do not stay and the picture needs one in it.
    for (int i = 0; i < 100 && !bolts; ++i) {
        Play(0.1f);
        bolts = !engine::FindObjectsOfType<game::ArrowVoltBehaviour>().empty();
    }
    EXPECT_TRUE(bolts) << "the city's towers fired";
    EXPECT_GT(Upgrades().cohortsEnemyArray.size(), defenders) << "the city spawned defenders";
    Shoot("defences-invaded-city");
}

}  // namespace
}  // namespace battletest
