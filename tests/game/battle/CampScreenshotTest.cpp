#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CampSceneFixture.h"
#include "engine/app/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {
namespace {

using engine::Color;
using engine::Vector3;

// The camp the builder puts up, drawn offscreen with a plain block for each built piece (the pieces'
// own art is not part of this picture): several wall levels, a spawn, a shower and a ram at the gate.
class CampScreenshotTest : public CampSceneTest {
  protected:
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
    void Field() {
        auto* ground = engine::GameObject::Create("Floor");
        ground->SetTag("Floor");
        ground->transform().SetPosition({20, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({90, 1, 44});
        auto* grass = ground->AddComponent<engine::ShapeRenderer>();
        grass->size = {90, 1, 44};
        grass->color = Color::FromBytes(112, 140, 70);
        grass->sortingOrder = -10;
        for (auto [tag, x] : {std::pair{game::Cohort::kBattlefieldEndTag, 10.0f},
                              std::pair{game::Cohort::kBattlefieldStartTag, 55.0f}}) {
            auto* mark = engine::GameObject::Create(tag);
            mark->SetTag(tag);
            mark->transform().SetPosition({x, 0, 0});
        }
        engine::GameObject* eye = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({-22, 22, -26});
        eye->transform().LookAt({4, 0, 0});
        auto* camera = eye->GetComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 45;
        camera->backgroundColor = Color::FromBytes(120, 170, 215);
    }
    // A block for every built piece that has none yet, coloured and sized by its family.
    static void Paint() {
        struct Look {
            const char* prefix;
            Vector3 size;
            Color color;
        };
        const Look looks[] = {
            {"Walls/", {1, 3, 16}, Color::FromBytes(150, 138, 120)},
            {"WallsEnemy/", {1, 3, 16}, Color::FromBytes(130, 110, 100)},
            {"Walls/BrokenDoor", {1.5f, 0.4f, 3}, Color::FromBytes(90, 60, 40)},
            {"Towers/", {2, 5, 2}, Color::FromBytes(120, 100, 80)},
            {"Catapults/", {2, 1.5f, 2}, Color::FromBytes(140, 90, 50)},
            {"Soldiers/Roman/WallArcher/", {0.4f, 1, 0.4f}, Color::FromBytes(180, 40, 40)},
            {"Soldiers/General/", {0.6f, 1.6f, 0.6f}, Color::FromBytes(230, 190, 60)},
            {"Pitch/Trench", {2, 0.1f, 18}, Color::FromBytes(70, 55, 40)},
            {"Pitch/Bridge", {2.4f, 0.3f, 3}, Color::FromBytes(160, 120, 70)},
            {"Pitch/Stake", {0.3f, 1, 14}, Color::FromBytes(100, 80, 50)},
            {"Pitch/Torch", {0.3f, 2, 0.3f}, Color::FromBytes(255, 150, 40)},
            {"Bank/", {4, 3, 4}, Color::FromBytes(200, 180, 90)},
            {"Tavern/", {4, 3, 4}, Color::FromBytes(150, 80, 60)},
            {"Powers/", {6, 0.2f, 6}, Color::FromBytes(90, 90, 90)},
            {"Particles/", {0.3f, 0.3f, 0.3f}, Color::FromBytes(255, 60, 30)},
        };
        for (CampPiece* piece : engine::FindObjectsOfType<CampPiece>()) {
            if (piece->GetComponent<engine::ShapeRenderer>()) continue;
            const Look* look = nullptr;
            for (const Look& l : looks)
                if (piece->path.starts_with(l.prefix)) look = &l;
            if (!look) continue;
            auto* block = piece->gameObject().AddComponent<engine::ShapeRenderer>();
            block->size = look->size;
            block->color = look->color;
        }
    }
    void Shoot(const std::string& name) {
        Paint();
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
    Field();
    game::PlayerPrefsController::playerLevel = 20;
    for (int level : {0, 22, 90, 170}) {
        Purchase(level, level / 2);
        Shoot("camp-wall-" + std::to_string(level));
    }
    EXPECT_EQ(CountBuilt("Towers/"), 6);

    Main().StartWave(game::WorldScreen::Upgrade);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Upgrades().StartWave();
    Upgrades().SpawnUnitRoman(false, 0, game::CohortStance::Defender, game::Faction::Roman, game::UnitType::Sword, 0,
                              nullptr);
    EXPECT_TRUE(Upgrades().gateController()->isOpen);
    Play(1.5f);
    game::UIController::PowerIndex = 0;
    Upgrades().ShootPower({30, 0, 0});
    Shoot("camp-spawn-and-shower");

    // A ram on a gate with little life left.
    Main().gateLifeActual = 40.0f;
    Upgrades().SpawnUnitBarbarian(false, game::CohortStance::Attacker, game::Faction::Gallic, game::UnitType::Siege, 0,
                                  1, 0, false);
    Upgrades().cohortsEnemyArray.back()->transform().SetPosition({3, 0, 0});
    engine::Ref<game::GateController> gate = Upgrades().gateController();
    for (int i = 0; i < 300 && !gate->isDestroyed; ++i) Step(1, 0.1f);
    EXPECT_TRUE(gate->isDestroyed);
    Shoot("camp-gate-broken");
}

}  // namespace
}  // namespace battletest
