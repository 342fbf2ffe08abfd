#include <gtest/gtest.h>

#include <cmath>

#include "CampSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/UpgradesController.h"

namespace battletest {
namespace {

// The camp with its own scenery (wall and gate), as a player sees it.
class CohortSoldierHealthBarTest : public CampSceneTest {
  protected:
    bool StandInScenery() const override { return false; }
    // The real soldiers, with their bars, in place of the fixture's bare squads.
    void SetUp() override {
        CampSceneTest::SetUp();
        game::RegisterCohortTemplates();
    }
};

// A wounded soldier's bar, seen through the camp's own camera on a 1280×720 screen, is big enough to
// read at a glance: tens of pixels wide and several tall, not a hairline.
TEST_F(CohortSoldierHealthBarTest, AWoundedSoldiersBarReadsAtTheCampsDistance) {
    LoadMainScene(game::WorldScreen::Upgrade);
    Purchase(0);
    Main().StartWave(game::WorldScreen::Upgrade);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Upgrades().StartWave();
    Upgrades().SpawnUnitRoman(false, 0, game::CohortStance::Defender, game::Faction::Roman, game::UnitType::Sword, 0,
                              nullptr);
    game::CohortSoldier* soldier = nullptr;
    for (int wait = 0; wait < 20 && !soldier; ++wait) {
        Play(0.5f);
        for (const auto& cohort : Upgrades().cohortsFriendArray)
            if (cohort)
                for (const auto& s : cohort->soldiersArray)
                    if (s && s->healthBarBack) soldier = s.get();
    }
    ASSERT_NE(soldier, nullptr);
    soldier->Hitted(1, false, nullptr);
    Step();
    engine::SpriteRenderer& back = *soldier->healthBarBack;
    ASSERT_TRUE(back.enabled());
    const auto cameras = engine::Engine::Get().FindObjectsOfType<engine::Camera>();
    ASSERT_FALSE(cameras.empty());
    const engine::Camera* camera = cameras.front();
    ASSERT_EQ(camera->pixelHeight(), 720);
    const engine::Vector3 centre = back.transform().position();
    const engine::Vector3 scale = back.transform().lossyScale();
    const float halfW = back.size.x * std::fabs(scale.x) / 2, halfH = back.size.y * std::fabs(scale.y) / 2;
    const engine::Vector3 top = camera->WorldToScreenPoint(centre + engine::Vector3{0, halfH, 0});
    const engine::Vector3 bottom = camera->WorldToScreenPoint(centre - engine::Vector3{0, halfH, 0});
    const engine::Vector3 left = camera->WorldToScreenPoint(centre - engine::Vector3{halfW, 0, 0});
    const engine::Vector3 right = camera->WorldToScreenPoint(centre + engine::Vector3{halfW, 0, 0});
    EXPECT_GE(std::fabs(top.y - bottom.y), 7.0f);
    EXPECT_GE(std::hypot(right.x - left.x, right.y - left.y), 36.0f);
}

}  // namespace
}  // namespace battletest
