#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CampSceneFixture.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/Cohort.h"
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
class CampScreenshotTest : public CampSceneTest {
  protected:
    bool StandInScenery() const override { return false; }
    void SetUp() override {
        CampSceneTest::SetUp();
        game::RegisterCohortTemplates();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        backend.Close();
        CampSceneTest::TearDown();
    }
    void Shoot(const std::string& name) {
        ASSERT_TRUE(backend.PollEvents());
        Step();
        backend.Present();
        const std::string file = dataDir() + "/" + name + ".png";
        ASSERT_TRUE(backend.SaveScreenshot(file));
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    engine::SdlBackend backend;
};

TEST_F(CampScreenshotTest, TheCampAtSeveralLevelsThenASpawnAShowerAndARamAtTheGate) {
    if (!backend.Open("Camp", 960, 540)) GTEST_SKIP() << "no window backend";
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
    engine::Transform& ram = Upgrades().cohortsEnemyArray.back()->transform();
    ram.SetPosition({gate->transform().position().x + 4, 0, 0});
    for (int i = 0; i < 300 && !gate->isDestroyed; ++i) Step(1, 0.1f);
    EXPECT_TRUE(gate->isDestroyed);
    Shoot("camp-gate-broken");
}

}  // namespace
}  // namespace battletest
