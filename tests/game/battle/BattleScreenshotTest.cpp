/*
 * Stages three battles in an offscreen window and saves pictures of them at chosen moments. Each
 * test opens the window first and skips if that fails, then builds the same scenery, spawns
 * cohorts with the battlefield fixture and steps the game until something worth drawing is going
 * on. The waiting loops watch the state of the game and have a frame limit, so a battle that never
 * gets there ends in a failed check and not in an endless run.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattlefieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/Resources.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/ArrowVoltBehaviour.h"
#include "game/battle/ArrowsShower.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/BouldersShower.h"
#include "game/battle/UpgradesController.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/HeroUnitData.h"
#include "support/GameWindow.h"

namespace {

using engine::Vector3;
using game::Cohort;
using game::CohortStance;
using State = game::CohortSoldierState;

// A wave on the camp's field drawn offscreen: the enemy's lines march from "BattlefieldStart", the
// player's cohorts wait before the gate, and the picture is taken once they are at it.
class BattleScreenshotTest : public testsupport::WithGameWindow<battletest::BattlefieldTest> {
  protected:
    // Builds the ground, the wall and the camera by hand, as these tests run on the bare
    // battlefield and do not load the main scene.
    static void Scenery() {
        auto* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition({20, 0, 0});
        // The quad is turned to lie flat. With its centre at x = 20 and a length of 80 it reaches
        // from x = -20 to x = 60, beyond the farthest spawn at x = 40.
        ground->transform().SetEulerAngles({90, 0, 0});
        auto* grass = ground->AddComponent<engine::ShapeRenderer>();
        grass->shape = engine::ShapeKind::Quad;
        grass->size = {80, 20, 1};
        grass->color = engine::Color::FromBytes(112, 140, 70);
        // The ground sorts below the wall, -10 against -5.
        grass->sortingOrder = -10;
        auto* wall = engine::GameObject::Create("Wall");
        // Half of the height of 3 puts the wall's foot on the ground, and half of its thickness
        // puts its front face at x = 0, where the field begins.
        wall->transform().SetPosition({-0.5f, 1.5f, 0});
        auto* stone = wall->AddComponent<engine::ShapeRenderer>();
        stone->size = {1, 3, 16};
        stone->color = engine::Color::FromBytes(150, 138, 120);
        stone->sortingOrder = -5;
        auto* eye = engine::GameObject::Create("Main Camera");
        // The tag marks this camera as the main one.
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({13, 9, -17});
        eye->transform().LookAt({13, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        camera->backgroundColor = engine::Color::FromBytes(120, 170, 215);
    }
    // Draws the frame and keeps the picture (also in CASTRA_SHOTS_DIR when set).
    void Shot(const std::string& name) {
        // Presents first, so that the picture shows the state after the last step.
        gameWindow->backend().Present();
        gameWindow->Shot(name);
    }
    // Frames until this many of the player's soldiers fight.
    void RunUntilFighting(int wanted) {
        // Counts afresh after each step, since soldiers leave the fighting state as well as enter
        // it. The limit is 1200 frames. The assertion inside returns from this helper alone, so
        // the calling test goes on after it.
        int fighting = 0;
        for (int frame = 0; frame < 30 * 40 && fighting < wanted; ++frame) {
            ASSERT_TRUE(gameWindow->backend().PollEvents());
            Step();
            fighting = 0;
            for (auto* g : engine::GameObject::FindGameObjectsWithTag(game::CohortSoldier::kTagDefence))
                if (auto* s = g->GetComponent<game::CohortSoldier>(); s && s->state == State::Fighting)
                    ++fighting;
        }
        // An expectation and not an assertion, so that the picture is still taken when too few
        // soldiers fight and can show why.
        EXPECT_GE(fighting, wanted);
    }
};

TEST_F(BattleScreenshotTest, AWaveMarchesIntoThePlayersCohortsAndTheyFight) {
    if (!gameWindow->Open(960, 540)) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    Scenery();
    Spawn("Soldiers/Roman/Melee/Cohort_Melee_2", {6, 0, -2.5f}, CohortStance::Defender, 8, 120, 12);
    Spawn("Soldiers/Roman/Spear/Cohort_Spear_1", {6, 0, 2.5f}, CohortStance::Defender, 8, 120, 12);
    Spawn("Soldiers/Roman/Ranged/Cohort_Ranged_0", {2, 0, 0}, CohortStance::Defender, 6, 80, 2, 6);
    game::BattleEffects::RegisterTemplates();
    // A hero of the player's under its own bar, and three wounded Gauls bleeding as they come.
    auto heroes = engine::Resources::LoadAsset<game::ConfigHeroesData>(game::ConfigHeroesData::ASSET_PATH);
    // Guards the front() below, which must not be called on an empty list.
    ASSERT_TRUE(heroes && !heroes->heroes.empty());
    Spawn(game::HeroUnitData::HEROES_PREFIX + heroes->heroes.front()->nameHeroTemplate, {4, 0, 0},
          CohortStance::Defender, 1, 300, 12);
    Cohort& wounded = Spawn("Soldiers/Gaul/Melee/Cohort_Melee_0", {36, 0, -2.5f}, CohortStance::Attacker, 8, 100, 10);
    Spawn("Soldiers/Gaul/Spear/Cohort_Spear_0", {36, 0, 2.5f}, CohortStance::Attacker, 8, 100, 10);
    Spawn("Soldiers/Gaul/Mounted/Cohort_Mounted_0", {40, 0, 0}, CohortStance::Attacker, 4, 150, 14);
    // Uses the first three places without a null check. This holds because the cohort was just
    // spawned with eight soldiers and no frame has run since, so none can have fallen.
    for (int i = 0; i < 3; ++i) wounded.soldiersArray[static_cast<std::size_t>(i)]->TryBleed(1.0f);
    RunUntilFighting(6);
    // Twenty more steps let the fight spread beyond the first six soldiers before the picture.
    Step(20);
    Shot("battle-melee");
}

TEST_F(BattleScreenshotTest, BouldersBoltsArrowsAndShowersFallOnTheFight) {
    if (!gameWindow->Open(960, 540)) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    Scenery();
    // These cohorts are spawned straight onto the field and not by the wave's spawner, so the loop
    // below enters each of them in the controller's list of enemies by hand.
    auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<game::UpgradesController>();
    Spawn("Soldiers/Roman/Melee/Cohort_Melee_2", {6, 0, -2.5f}, CohortStance::Defender, 8, 120, 12);
    Spawn("Soldiers/Roman/Ranged/Cohort_Ranged_0", {2, 0, 2.5f}, CohortStance::Defender, 6, 80, 2, 6);
    for (auto [path, at] : {std::pair{"Soldiers/Gaul/Melee/Cohort_Melee_0", Vector3(30, 0, -2.5f)},
                            std::pair{"Soldiers/Gaul/Spear/Cohort_Spear_0", Vector3(34, 0, 2.5f)},
                            std::pair{"Soldiers/Siege/BatteringRam_0", Vector3(40, 0, 0)}})
        upgrades->cohortsEnemyArray.emplace_back(&Spawn(path, at, CohortStance::Attacker, 8, 60, 10));
    RunUntilFighting(4);
    const auto attackers = engine::GameObject::FindGameObjectsWithTag(game::CohortSoldier::kTagAttack);
    // The boulders aim at attackers 0, 2 and 4 and the arrows at the first six, so six is the
    // least that serves them all.
    ASSERT_GE(attackers.size(), 6u);
    // The first boulder is big and the other two small. They leave from behind the wall's front at
    // z = -4, 0 and 4, and the template and the ammunition type must be chosen by the same test on
    // i.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* boulder = engine::Instantiate(
            engine::Resources::Load(i ? game::ArrowBoulderBehaviour::kBoulderSmallPath
                                      : game::ArrowBoulderBehaviour::kBoulderBigPath),
            Vector3(-1, 2.5f, -4.0f + 4.0f * static_cast<float>(i)), engine::Quaternion::identity());
        boulder->GetComponent<game::ArrowBoulderBehaviour>()->ThrowAt(
            attackers[static_cast<size_t>(i) * 2]->transform().position(), 15,
            i ? game::CatapultAmmoType::Small : game::CatapultAmmoType::Big);
    }
    // Spreads five bolts from z = 6 down to 4.8 and tilts them from -8 to -16 degrees, so that
    // they show apart in the picture. The damage is set before the shot starts.
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* bolt = engine::Instantiate(
            engine::Resources::Load(game::ArrowVoltBehaviour::kVoltSmallPath), Vector3(0, 4, 6.0f - 0.3f * i),
            engine::Quaternion::Euler(0, 0, -8.0f - 2.0f * static_cast<float>(i)));
        auto* volt = bolt->GetComponent<game::ArrowVoltBehaviour>();
        volt->ArrowATK(6);
        volt->StartShoot(game::TowerAmmoType::Small);
    }
    // Loaded once and shared by the six arrows, which start a unit apart from z = -3 to z = 2.
    const engine::TemplateRef arrow = engine::Resources::Load(game::ArrowBehaviour::kArrowPath);
    for (size_t i = 0; i < 6 && i < attackers.size(); ++i)
        game::ArrowBehaviour::SpawnArrow(arrow, Vector3(-0.5f, 3.2f, -3.0f + static_cast<float>(i)),
                                         attackers[i]->GetComponent<game::CohortSoldier>(), 0.3f, 0.05f, 8,
                                         "ArrowDefence");
    // The two showers go to different attackers, the last and the middle one of the list, so that
    // they do not fall on one spot.
    game::ArrowsShower::SpawnAt(attackers.back()->transform().position());
    game::BouldersShower::SpawnAt(attackers[attackers.size() / 2]->transform().position());
    // Nine steps catch the missiles in the air. Forty more show the field after they have come
    // down.
    Step(9);
    Shot("battle-missiles");
    Step(40);
    Shot("battle-missiles-landed");
}

// Two war elephants come at the player's cohorts; their riders' javelins fly at the defenders.
TEST_F(BattleScreenshotTest, AnElephantWavesRidersThrowAtTheDefenders) {
    if (!gameWindow->Open(960, 540)) GTEST_SKIP() << "no window backend: " << gameWindow->openError();
    Scenery();
    // High life and low damage on both sides keep the defenders and the elephants standing while
    // the riders throw.
    Spawn("Soldiers/Roman/Melee/Cohort_Melee_2", {8, 0, -2.5f}, CohortStance::Defender, 8, 400, 2);
    Spawn("Soldiers/Roman/Spear/Cohort_Spear_1", {8, 0, 2.5f}, CohortStance::Defender, 8, 400, 2);
    Spawn("Soldiers/Siege/WarElephant_0", {19, 0, -2.5f}, CohortStance::Attacker, 1, 3000, 5);
    Spawn("Soldiers/Siege/WarElephant_1", {21.5f, 0, 3.0f}, CohortStance::Attacker, 1, 3000, 5);
    int flying = 0;
    // Waits until three javelins are in the air at the same time. The count restarts with each
    // frame, so one that has already gone does not add to it.
    for (int frame = 0; frame < 30 * 20 && flying < 3; ++frame) {
        ASSERT_TRUE(gameWindow->backend().PollEvents());
        Step();
        flying = 0;
        for (game::ArrowBehaviour* javelin : engine::FindObjectsOfType<game::ArrowBehaviour>())
            if (javelin->gameObject().CompareTag("JavalineAttack")) ++flying;
    }
    EXPECT_GE(flying, 3) << "the riders' javelins are in the air";
    Step(6);  // half way to the defenders
    Shot("battle-elephant-riders");
}

}  // namespace
