#include "game/battle/GateController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/app/GameSetup.h"
#include "support/GameTest.h"

namespace {

using game::Faction;
using game::GateController;

struct WallCase {
    const char* name;
    std::string path;
    Faction faction;
    int model;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class GateControllerTest : public testsupport::GameTest, public ::testing::WithParamInterface<WallCase> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
};

// Every wall carries a gate in its gateway: tagged, blocking, with its level, its two leaves that
// swing clear of the gateway, and walls either side that attackers steer off; its top is the walkway
// the archers are lifted to.
TEST_P(GateControllerTest, TheWallCarriesItsGateLeavesAndBoundaries) {
    const WallCase& c = GetParam();
    engine::GameObject* wall = engine::InstantiatePath(c.path);
    ASSERT_NE(wall, nullptr);
    auto* gate = wall->GetComponentInChildren<GateController>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->gameObject().CompareTag("Gate"));
    EXPECT_EQ(gate->gateLevel, c.model);
    ASSERT_NE(gate->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(gate->upgradesArray.size(), 5u);
    EXPECT_EQ(gate->bannersArray.size(), 2u);
    ASSERT_TRUE(gate->gateLeftTransform && gate->gateRightTransform);
    int boundaries = 0;
    for (int i = 0; i < wall->transform().childCount(); ++i)
        boundaries += wall->transform().GetChild(i)->gameObject().CompareTag("WallBoundarie");
    EXPECT_EQ(boundaries, 2);
    // Swung to 90° as the gate opens them, both leaves leave the gateway (|z| below 1.5) clear.
    gate->gateLeftTransform->SetLocalEulerAngles({0, -90, 0});
    gate->gateRightTransform->SetLocalEulerAngles({0, 90, 0});
    for (const auto* leaf : {&gate->gateLeftTransform, &gate->gateRightTransform}) {
        engine::Vector3 centre = (*leaf)->Find("Leaf")->position();
        EXPECT_GT(std::fabs(centre.z), 1.3f);
    }
    // The highest merlon or stake stands on the walkway height of this model.
    float top = 0;
    for (int i = 0; i < wall->transform().childCount(); ++i) {
        const engine::Transform* t = wall->transform().GetChild(i);
        if (t->gameObject().name() == "Merlon" || t->gameObject().name() == "Stake") top = std::max(top, t->position().y);
    }
    EXPECT_NEAR(top, GateController::WalkwayHeight(c.faction, c.model) + 0.25f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, GateControllerTest,
    ::testing::Values(WallCase{"HomePalisade", "Walls/WallLvl0", Faction::Roman, 0},
                      WallCase{"HomeStone", "Walls/WallLvl3", Faction::Roman, 3},
                      WallCase{"ItalianSkin1", "WallsEnemy/WallItLvl1", Faction::Italian, 1},
                      WallCase{"GallicSkin0", "WallsEnemy/WallGaLvl0", Faction::Gallic, 0},
                      WallCase{"IberianSkin3", "WallsEnemy/WallIbLvl3", Faction::Iberian, 3},
                      WallCase{"CarthaginianSkin1", "WallsEnemy/WallCaLvl1", Faction::Carthaginian, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class BrokenDoorControllerTest : public testsupport::GameTest {};

TEST_F(BrokenDoorControllerTest, EveryBrokenGateHasTwoPiecesToPushApart) {
    game::RegisterGame();
    for (Faction f : {Faction::Roman, Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
        for (int level = 0; level < GateController::kWallModels; ++level) {
            const std::string path = (f == Faction::Roman ? std::string(GateController::BROKEN_DOOR_PATH)
                                                          : GateController::EnemyBrokenDoorPath(f)) +
                                     std::to_string(level);
            SCOPED_TRACE(path);
            engine::GameObject* g = engine::InstantiatePath(path);
            ASSERT_NE(g, nullptr);
            auto* door = g->GetComponent<game::BrokenDoorController>();
            ASSERT_NE(door, nullptr);
            ASSERT_EQ(door->rigidBodiesArray.size(), 2u);
            for (const auto& body : door->rigidBodiesArray) {
                ASSERT_TRUE(body);
                EXPECT_NE(body->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
            }
            EXPECT_LT(door->forceExplosionFrom, door->forceExplosionTo);
            engine::Destroy(g);
        }
}

}  // namespace
