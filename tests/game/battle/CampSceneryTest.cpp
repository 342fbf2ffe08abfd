/*
 * Assembles camps, cities and display sheets from single templates and takes pictures of them,
 * without using the camp builder. Camp and City load the main scene, look up its marked places and
 * put pieces there by level formulas written out here. Keep and KeepSheet then run a few frames,
 * save the shot and check that it holds enough colours and that no error was logged. The sheet
 * tests use an empty stage with its own camera instead. A test has to open the window before any
 * of this.
 */
#include "game/battle/CampScenery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BattleShots.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/battle/TowerController.h"
#include "game/battle/WallArcher.h"
#include "game/scenes/MainSceneLayout.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::Faction;

// Puts up a camp or a city by the camp builder's rules for a few levels, so that its look can be
// seen before the builder itself stands in the scene.
class CampSceneryTest : public battletest::BattleShotTest {
  protected:
    void SetUp() override {
        BattleShotTest::SetUp();
        game::RegisterGame();
    }
    // The screen is chosen before the scene loads, so that the scene starts in that mode. The step
    // gives it a frame before its places are looked up.
    game::MainScenePlaces Load(game::WorldScreen screen) {
        game::MainController::worldScreen = screen;
        engine::SceneManager::LoadScene("MainScene");
        Step();
        return game::MainSceneLayout::FindPlaces();
    }
    // A missing template is reported with its path, and null goes back to the caller. With a
    // parent given, the piece hangs under it and moves with it.
    static GameObject* Put(const std::string& path, Vector3 at, Vector3 euler = {}, engine::Transform* parent = nullptr) {
        GameObject* g = engine::Instantiate(engine::Resources::Load(path), at, Quaternion::Euler(euler), parent);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    // Each kind of piece has its own thresholds. At wall level 40 this gives trench 2, bridge 0
    // with its complement, stakes 1 and 0, and torch 0. The suffix changes only the trench, which
    // lets a city use its terrain's variant.
    static void Pitch(const game::MainScenePlaces& p, int w, const std::string& trenchSuffix) {
        const Vector3 at = p.pitchTransform->position();
        Put(std::string("Pitch/Trench_") + (w < 4 ? "0" : w < 22 ? "1" : "2") + trenchSuffix, at);
        if (w >= 22) Put(std::string("Pitch/Bridge_") + (w >= 138 ? "2" : w >= 52 ? "1" : "0"), at);
        if (w >= 26) Put(std::string("Pitch/Bridge_") + (w >= 162 ? "2" : w >= 72 ? "1" : "0") + "_Complement", at);
        if (w >= 84) Put("Pitch/Stake_2", at + Vector3{-0.2f, 0, 0}, {-90, 0, 0});
        if (w >= 34) Put("Pitch/Stake_1", at + Vector3{-0.7f, 0, 0}, {-90, 0, 0});
        if (w >= 16) Put("Pitch/Stake_0", at + Vector3{0.16f, 0, 0});
        // The torches are put at the origin and not at the pitch, unlike the other pieces here.
        if (w > 13) Put("Pitch/Torch_0", {});
        if (w >= 60) Put("Pitch/Torch_1", {});
    }
    static void Archers(const game::MainScenePlaces& p, float altitude, const std::string& path, int count, int level) {
        // Both parents are raised before the loop reads the slots, so that each archer starts at
        // the height of the walkway.
        p.wallArchersLeftParentTransform->SetPosition({0, altitude, 0});
        p.wallArchersRightParentTransform->SetPosition({0, altitude, 0});
        for (int i = 0; i < count; ++i) {
            const auto& slot = p.wallArchersTransform[static_cast<size_t>(i)];
            // The model number stops at 4. Each archer becomes a child of his slot.
            Put(path + std::to_string(std::min(4, level)), slot->position(), {}, slot.get());
        }
    }
    // At level 40 the wall is model 2, with background 4, tavern background 1 and bank 5. Three
    // towers stand, the first of model 3 and the others of model 2, with one catapult and 13
    // archers of model 1. At level 0 there are no towers, catapults or archers.
    void Camp(int w) {
        game::MainScenePlaces p = Load(game::WorldScreen::Upgrade);
        // This model also picks the archers' height and the camera's height from the two tables
        // below, so each table needs four entries.
        const int model = w < 6 ? 0 : w <= 35 ? 1 : w <= 95 ? 2 : 3;
        const float altitude[] = {0, 0.71f, 1.22f, 1.92f}, camera[] = {18.5f, 18.75f, 19.25f, 19.65f};
        GameObject* cam = GameObject::FindWithTag("CameraDefence");
        Vector3 c = cam->transform().position();
        // Only the height changes. The camera keeps its own x and z.
        cam->transform().SetPosition({c.x, camera[model], c.z});
        Put("Walls/WallLvl" + std::to_string(model), p.wallTransform->position(), {}, p.wallTransform.get());
        // The level is scaled to 0 to 19 and cut to a whole number: at 150 it is 19 * 150 / 170 =
        // 16.76, so background 16. From level 170 on it stays at 19.
        Put("Scenarios/Back_Roman_" + std::to_string(static_cast<int>(19.0f * std::min(1.0f, w / 170.0f))), {});
        Put("Scenarios/tavern_" + std::to_string(std::min(5, w / 30)), {});
        Put("Bank/bank_" + std::to_string(std::min(20, w / 8)), p.bankTransform->position());
        if (w >= 11) Put("Tavern/Tavern", p.tavernTransform->position());
        // The thresholds are tested from the highest down, so the first match is the full number
        // of towers. Level 88 gives 5 and level 87 gives 4.
        const int towers = w >= 144 ? 6 : w >= 88 ? 5 : w >= 68 ? 4 : w >= 30 ? 3 : w >= 12 ? 2 : w >= 3 ? 1 : 0;
        for (int i = 0; i < towers; ++i)
            Put("Towers/Tower_" + std::to_string(std::min(3, model + (i == 0))), p.towersTransform[static_cast<size_t>(i)]->position(), {0, -90, 0});
        for (int i = 0; i < (w > 77 ? 2 : w > 20 ? 1 : 0); ++i)
            Put("Catapults/Catapult_0", p.catapultsTransform[static_cast<size_t>(i)]->position());
        Pitch(p, w, "");
        Archers(p, altitude[model], "Soldiers/Roman/WallArcher/WallArcher_", std::min(20, w / 3), w / 40);
        // From level 150 the general takes the place after his wall model's own, index 4 for model
        // 3.
        Put("Soldiers/General/General_" + std::to_string(std::min(3, w / 50)),
            p.generalTransform[static_cast<size_t>(w >= 150 ? model + 1 : model)]->position());
    }
    // The main controller lays the land of the city's terrain.
    void City(Faction f, int skin, game::CityTerrain terrain, int digit) {
        // The terrain and the people are set before the scene loads, because the land is laid
        // while it starts.
        game::EnemyPrefsController::TerrainSelected = terrain;
        game::EnemyPrefsController::FactionSelected = f;
        game::MainScenePlaces p = Load(game::WorldScreen::Attack);
        const float altitude = game::GateController::WalkwayHeight(f, skin) - 3.0f;
        // The map battles' camera starts over the attackers; scrolled to the city's wall.
        GameObject* cam = GameObject::FindWithTag("CameraAttack");
        Vector3 c = cam->transform().position();
        // Only the depth is kept. The x and the height are fixed to frame the wall.
        cam->transform().SetPosition({38, 19.25f, c.z});
        Put(game::GateController::EnemyWallPath(f) + std::to_string(skin), p.wallTransform->position(), {},
            p.wallTransform.get());
        for (int i = 0; i < 4; ++i)
            Put(game::TowerController::EnemyTowerPath(f) + std::to_string(skin),
                p.towersAttackTransform[static_cast<size_t>(i)]->position(), {0, -90, 0});
        Put("Catapults/Catapult_0", p.catapultsTransform[0]->position());
        // Cities use a fixed wall level of 40 for the pitch. Only the trench varies, through the
        // inverted suffix and the terrain's digit.
        Pitch(p, 40, "_Inverted_" + std::to_string(digit));
        // Twelve archers: the second model for skins 2 and 3, the first for the lower ones.
        Archers(p, altitude, game::WallArcher::ArcherPath(f), 12, skin >= 2 ? 1 : 0);
    }
    // The wall stands in the left half of the camp's view and in the right half of a city's.
    void Keep(const std::string& name, bool wallOnTheLeft = true) {
        // A few frames pass so that the newly placed pieces are drawn before the shot.
        Frames(3);
        auto px = Shot(name);
        // The far land above, the ground below, and the built wall in its half: many colours there.
        EXPECT_GT(Colours(px, 0, 0, 1280, 200), 8) << name;
        // The left or right 640 pixels, from row 200 down to the bottom. A view in which the wall
        // was not drawn should have too few colours here.
        EXPECT_GT(Colours(px, wallOnTheLeft ? 0 : 640, 200, 640, 520), 40) << name;
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0) << engine::Log::LastMessage();
    }
};

TEST_F(CampSceneryTest, TheEmptyCampAtThreeWallLevels) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // One level from each of three stages: the bare start, the middle, and a late camp with wall
    // model 3 and six towers.
    for (int w : {0, 40, 150}) {
        Camp(w);
        Keep("camp-wall-" + std::to_string(w));
    }
}

TEST_F(CampSceneryTest, AnEnemyCityOfEachPeople) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    using game::CityTerrain;
    struct CityCase {
        const char* name;
        Faction faction;
        int skin;
        CityTerrain terrain;
        int digit;
    };
    // The peoples get different terrains and a mix of skins, so four pictures cover more of the
    // scenery than one skin for everyone would.
    for (const CityCase& c : {CityCase{"italian", Faction::Italian, 1, CityTerrain::GreenRiver, 0},
                              CityCase{"gallic", Faction::Gallic, 2, CityTerrain::MountainSnow, 2},
                              CityCase{"iberian", Faction::Iberian, 3, CityTerrain::Rocky, 1},
                              CityCase{"carthaginian", Faction::Carthaginian, 3, CityTerrain::Beach, 1}}) {
        City(c.faction, c.skin, c.terrain, c.digit);
        Keep(std::string("city-") + c.name, false);
    }
}

// The scenery pieces side by side, seen from the front: walls by model and people, towers, the
// catapult with its arm at rest and swung, missiles in flight with their trails, and the smaller
// pieces of the camp.
class ScenerySheetTest : public CampSceneryTest {
  protected:
    // Makes a scene holding only a camera and an object that gives the sun's direction. The
    // position and the angle of view are captured by value, so the scene function keeps its own
    // copies.
    void Stage(const std::string& name, Vector3 camera, float fov) {
        LoadScene(name, [camera, fov] {
            GameObject* cam = GameObject::Create("Camera");
            // The tag marks this as the main camera, since no other camera is placed on the stage.
            cam->SetTag(engine::Camera::kMainCameraTag);
            cam->transform().SetPosition(camera);
            cam->transform().SetEulerAngles({14, 0, 0});
            auto* c = cam->AddComponent<engine::Camera>();
            c->fieldOfView = fov;
            c->backgroundColor = engine::Color::FromBytes(196, 206, 190);
            GameObject::Create("Sun")->transform().SetEulerAngles({50, -30, 0});
        });
    }
    void KeepSheet(const std::string& name) {
        Frames(3);
        auto px = Shot(name);
        // The whole picture is checked, because the pieces are spread over the full width.
        EXPECT_GT(Colours(px, 0, 0, 1280, 720), 40) << name;
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0) << engine::Log::LastMessage();
    }
};

TEST_F(ScenerySheetTest, WallsTowersCatapultsMissilesAndCampPieces) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Walls turned to show their front: the camp's four models, then each people's at two skins.
    Stage("Walls", {32, 16, -62}, 40);
    // The camp's walls stand 20 apart at the back, at z = 12. The peoples' walls stand in front of
    // them at z = -8, nearer to the camera at z = -62.
    for (int m = 0; m < 4; ++m) Put("Walls/WallLvl" + std::to_string(m), {m * 20.0f, 0, 12}, {0, 90, 0});
    const Faction peoples[] = {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian};
    for (int i = 0; i < 4; ++i) {
        Put(game::GateController::EnemyWallPath(peoples[i]) + "1", {i * 20.0f, 0, -8}, {0, 90, 0});
        // Each broken door lies two units to the side of its wall and two in front, so the wall
        // does not hide it.
        Put(game::GateController::EnemyBrokenDoorPath(peoples[i]) + "1", {i * 20.0f + 2, 0, -10});
    }
    KeepSheet("scenery-walls");

    // A new stage takes the place of the walls. The camera stands nearer and lower for these
    // smaller pieces.
    Stage("Pieces", {12, 6, -24}, 40);
    for (int level = 0; level < 4; ++level) Put("Towers/Tower_" + std::to_string(level), {level * 2.6f, 0, 4}, {0, -90, 0});
    for (int i = 0; i < 4; ++i)
        Put(game::TowerController::EnemyTowerPath(peoples[i]) + "3", {12 + i * 2.6f, 0, 4}, {0, -90, 0});
    Put("Catapults/Catapult_0", {23, 0, 2});
    GameObject* swung = Put("Catapults/Catapult_0", {26.5f, 0, 2});
    // The arm is turned before the boulder is placed, since the boulder's position is read from a
    // child of the arm. In the other order it would hang where the arm was at rest.
    swung->transform().Find("Arm")->SetLocalEulerAngles({0, 0, -75});
    Put("Projectiles/CatapultBoulderBig", swung->transform().Find("Arm/BoulderPosition")->position());
    // Missiles flying left to right, dragging their trails (in a running battle: outside one, javelins
    // and arrows do not stay).
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    const char* missiles[] = {"Projectiles/Javaline", "Projectiles/Arrow",       "Projectiles/VoltBig",
                              "Projectiles/VoltSmall", "Projectiles/CatapultBoulderBig", "Projectiles/CatapultBoulderSmall"};
    // Kept as references that turn false when a missile is destroyed, so the loop below can pass
    // over one that has gone.
    std::vector<engine::Ref<GameObject>> flying;
    for (int i = 0; i < 6; ++i) flying.push_back(Put(missiles[i], {4, 0.8f + i * 0.55f, -6}));
    // Each step moves the missiles 0.8 to the right and then draws a frame, since a trail needs
    // movement between frames. Eight steps take them from x = 4 to x = 9.6.
    for (int k = 0; k < 8; ++k) {
        for (size_t i = 0; i < flying.size(); ++i)
            if (flying[i]) flying[i]->transform().SetPosition({4 + k * 0.8f, 0.8f + static_cast<float>(i) * 0.55f, -6});
        Frames(1);
    }
    // Levels 0, 10 and 20 land at x = -1, 3.5 and 8.
    for (int level = 0; level <= 20; level += 10) Put("Bank/bank_" + std::to_string(level), {level * 0.45f - 1, 0, -1});
    Put("Tavern/Tavern", {14, 0, -1});
    Put("Pitch/Torch_0", {-12, 0, -3});
    Put("Particles/ParticlesWarCry", {19, 1, -3});
    // The seven effects are turned flat and lifted 0.05 above the ground, so that they do not
    // share its plane.
    for (int perk = 0; perk < 7; ++perk)
        Put("Particles/ParticlesHero_" + std::to_string(perk), {13 + perk * 1.2f, 0.05f, -7}, {90, 0, 0});
    // Ten more frames let the particles build up before the shot.
    Frames(10);
    KeepSheet("scenery-pieces");
}

}  // namespace
