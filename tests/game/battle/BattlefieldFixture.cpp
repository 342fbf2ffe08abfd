/*
 * Builds a flat field along the x axis and puts squads on it, so that battle rules can be tested
 * without the main scene. SetUp has to run first: it fixes the random seed, registers the hero
 * data, sounds and squad templates, and places the floor, the gate and the two end marks. Spawn
 * then makes a squad from a template, LoneSoldier reduces that to one soldier at an exact place,
 * and Run moves time forward in whole frames.
 */
#include "BattlefieldFixture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/services/GameSounds.h"

namespace battletest {

void BattlefieldTest::SetUp() {
    GameTest::SetUp();
    // A fixed seed makes the engine's random choices repeat from run to run.
    engine::Random::InitState(24);
    game::RegisterHeroData();
    game::GameSounds::RegisterSoundPools();
    game::RegisterCohortTemplates();
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;

    auto* floor = engine::GameObject::Create("Floor");
    floor->SetTag("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0. It spans x from -20 to 60,
    // past both end marks.
    floor->transform().SetPosition({20, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({80, 1, 20});
    auto* gateObject = engine::GameObject::Create("Gate");
    gateObject->SetTag(game::GateController::kGateTag);
    gateObject->transform().SetPosition({kGateX, 0, 0});
    auto* wall = gateObject->AddComponent<engine::BoxCollider>();
    wall->SetSize({1, 3, 16});
    // Moved half its width to the left, the wall fills x from -1 to 0, so its front face lies
    // exactly at kGateX.
    wall->SetCenter({-0.5f, 1.5f, 0});
    gate = gateObject->AddComponent<game::GateController>();
    for (auto [tag, x] : {std::pair{game::Cohort::kBattlefieldEndTag, kEndX},
                          std::pair{game::Cohort::kBattlefieldStartTag, kStartX}}) {
        auto* mark = engine::GameObject::Create(tag);
        mark->SetTag(tag);
        mark->transform().SetPosition({x, 0, 0});
    }
}

game::Cohort& BattlefieldTest::Spawn(const std::string& path, engine::Vector3 at, game::CohortStance stance,
                                     int soldiers, float hp, float atk, float ratk, float def) {
    // Attackers are turned half round about the vertical axis, so the two sides face opposite
    // ways.
    const bool attacker = stance == game::CohortStance::Attacker;
    engine::GameObject* root = engine::Instantiate(engine::Resources::Load(path), at,
                                                   engine::Quaternion::Euler(0, attacker ? 180.0f : 0.0f, 0));
    EXPECT_NE(root, nullptr) << path;
    auto* cohort = root->GetComponent<game::Cohort>();
    cohort->SetCohortData(hp, atk, ratk, def, 1.0f);
    cohort->stance = stance;
    cohort->InitializeCohort(soldiers);
    return *cohort;
}

game::CohortSoldier& BattlefieldTest::LoneSoldier(const std::string& path, game::CohortStance stance,
                                                 engine::Vector3 at, float hp, float atk, float ratk) {
    game::Cohort& cohort = Spawn(path, at, stance, 1, hp, atk, ratk);
    game::CohortSoldier& soldier = *cohort.soldiersArray[0];
    // The squad's formation may set its soldier off from the root, so he is put on the exact point
    // after the squad is initialised.
    Place(soldier, at);
    return soldier;
}

void BattlefieldTest::Place(game::CohortSoldier& soldier, engine::Vector3 at) {
    soldier.transform().SetPosition(at);
}

void BattlefieldTest::Run(float seconds) {
    // Rounding keeps a product such as 2.9999 from being cut down to 2 steps. Half a second gives
    // 15.
    Step(static_cast<int>(std::lround(seconds * 30.0f)));
}

}  // namespace battletest
