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
#include "game/battle/TowerController.h"
#include "game/battle/UICampPanel.h"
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

namespace battletest {
namespace {

struct TowerIconCase {
    const char* name;
    int wallLevel;
    float height;  // of the tower-slot icons over the towers of that wall's model
};
void PrintTo(const TowerIconCase& c, std::ostream* os) {
    *os << c.name;
}

class TowerIconsOverTowers : public CampPicturesTest, public testing::WithParamInterface<TowerIconCase> {};

INSTANTIATE_TEST_SUITE_P(WallModels, TowerIconsOverTowers,
                         testing::Values(TowerIconCase{"Palisade", 3, 1.5f}, TowerIconCase{"Model1", 22, 1.7f},
                                         TowerIconCase{"Model2", 90, 2.0f}, TowerIconCase{"Model3", 170, 2.5f}),
                         [](const testing::TestParamInfo<TowerIconCase>& info) { return info.param.name; });

// The camp as a saved wall level builds it: each built tower's icon stands over it at the model's
// height, where the camp's camera draws it.
TEST_P(TowerIconsOverTowers, EachBuiltTowersIconStandsOverItAtTheWallModelsHeight) {
    const TowerIconCase& c = GetParam();
    if (!Open()) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    gameWindow->DrawInterface(true);
    game::PlayerPrefsController::WallLvl = c.wallLevel;
    game::PlayerPrefsController::SaveBoughtBuilding();
    LoadMainScene(game::WorldScreen::Upgrade);
    Step(4);
    game::UIController& display = Display();
    const game::UpgradesController& up = Upgrades();
    int built = 0;
    for (std::size_t i = 0; i < display.canvasTowerTransform.size(); ++i) {
        ASSERT_TRUE(display.canvasTowerTransform[i]) << "slot " << i;
        const engine::Vector3 icon = display.canvasTowerTransform[i]->position();
        EXPECT_FLOAT_EQ(icon.y, c.height) << "slot " << i;
        if (i >= up.towersController.size() || !up.towersController[i]) continue;
        ++built;
        const engine::Vector3 tower = up.towersController[i]->transform().position();
        EXPECT_FLOAT_EQ(icon.x, tower.x) << "slot " << i;
        EXPECT_FLOAT_EQ(icon.z, tower.z) << "slot " << i;
    }
    if (c.wallLevel >= 22) {
        EXPECT_GT(built, 0) << "this wall level builds towers";
    }
    // The camp's first view holds every built tower's icon whole, clear of the other buttons, at
    // every window shape.
    const struct {
        const char* shape;
        int width, height;
    } shapes[] = {{"", 960, 540}, {"4x3-", 800, 600}, {"2x1-", 1440, 720}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        if (shape.width != 960 && !gameWindow->Open(shape.width, shape.height)) continue;
        gameWindow->DrawInterface(true);
        Step(2);
        std::vector<engine::GameObject*> icons;
        game::UICampPanel* panel = display.GetComponent<game::UICampPanel>();
        ASSERT_NE(panel, nullptr);
        for (const engine::Ref<engine::Button>& icon : panel->buttonUpgradeTower)
            if (icon && icon->gameObject().activeInHierarchy()) icons.push_back(&icon->gameObject());
        EXPECT_EQ(static_cast<int>(icons.size()), built);
        for (const std::string& covered : testsupport::CoveredIcons(icons)) ADD_FAILURE() << covered;
        Shoot(std::string("camp-tower-icons-") + shape.shape + c.name);
    }
}

}  // namespace
}  // namespace battletest
