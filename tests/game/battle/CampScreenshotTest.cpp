#include <gtest/gtest.h>

#include <string>

#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {
namespace {

// The camp the builder puts up from the game's own scenery, drawn offscreen: several wall levels, a
// spawn with a shower, and a ram breaking the gate.
class CampScreenshotTest : public CampPicturesTest {};

TEST_F(CampScreenshotTest, TheCampAtSeveralLevelsThenASpawnAShowerAndARamAtTheGate) {
    if (!Open()) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    LoadMainScene(game::WorldScreen::Upgrade);
    game::PlayerPrefsController::playerLevel = 20;
    for (int level : {0, 22, 90, 170}) {
        Purchase(level, level / 2);
        Shoot("camp-wall-" + std::to_string(level));
    }
    engine::Ref<game::GateController> gate = Upgrades().gateController();
    ASSERT_TRUE(gate);

    Main().StartWave(game::WorldScreen::Upgrade);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Upgrades().StartWave();
    Upgrades().SpawnUnitRoman(false, 0, game::CohortStance::Defender, game::Faction::Roman, game::UnitType::Sword, 0,
                              nullptr);
    EXPECT_TRUE(gate->isOpen);
    Play(1.5f);
    game::UIController::PowerIndex = 0;
    Upgrades().ShootPower({40, 0, 0});
    Play(0.5f);
    Shoot("camp-spawn-and-shower");

    // A ram at a gate with little life left.
    Main().gateLifeActual = 40.0f;
    Upgrades().SpawnUnitBarbarian(false, game::CohortStance::Attacker, game::Faction::Gallic, game::UnitType::Siege, 0,
                                  1, 0, false);
    game::Cohort& ramCohort = *Upgrades().cohortsEnemyArray.back();
    // The camp's towers and archers shoot at it now: it must live to reach the gate.
    for (auto& soldier : ramCohort.soldiersArray)
        if (soldier) soldier->statsHP = 1e6f;
    engine::Transform& ram = ramCohort.transform();
    // Put down between the gate and the sword cohort, once that has walked out to hold the ground in
    // front of it.
    Play(4.0f);
    ram.SetPosition({gate->transform().position().x + 2.5f, 0, 0});
    for (int i = 0; i < 300 && !gate->isDestroyed; ++i) Step(1, 0.1f);
    EXPECT_TRUE(gate->isDestroyed);
    Shoot("camp-gate-broken");
}

}  // namespace
}  // namespace battletest
