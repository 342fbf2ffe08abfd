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
    game::MainScenePlaces Load(game::WorldScreen screen) {
        game::MainController::worldScreen = screen;
        engine::SceneManager::LoadScene("MainScene");
        Step();
        return game::MainSceneLayout::FindPlaces();
    }
    static GameObject* Put(const std::string& path, Vector3 at, Vector3 euler = {}, engine::Transform* parent = nullptr) {
        GameObject* g = engine::Instantiate(engine::Resources::Load(path), at, Quaternion::Euler(euler), parent);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    static void Pitch(const game::MainScenePlaces& p, int w, const std::string& trenchSuffix) {
        const Vector3 at = p.pitchTransform->position();
        Put(std::string("Pitch/Trench_") + (w < 4 ? "0" : w < 22 ? "1" : "2") + trenchSuffix, at);
        if (w >= 22) Put(std::string("Pitch/Bridge_") + (w >= 138 ? "2" : w >= 52 ? "1" : "0"), at);
        if (w >= 26) Put(std::string("Pitch/Bridge_") + (w >= 162 ? "2" : w >= 72 ? "1" : "0") + "_Complement", at);
        if (w >= 84) Put("Pitch/Stake_2", at + Vector3{-0.2f, 0, 0}, {-90, 0, 0});
        if (w >= 34) Put("Pitch/Stake_1", at + Vector3{-0.7f, 0, 0}, {-90, 0, 0});
        if (w >= 16) Put("Pitch/Stake_0", at + Vector3{0.16f, 0, 0});
        if (w > 13) Put("Pitch/Torch_0", {});
        if (w >= 60) Put("Pitch/Torch_1", {});
    }
    static void Archers(const game::MainScenePlaces& p, float altitude, const std::string& path, int count, int level) {
        p.wallArchersLeftParentTransform->SetPosition({0, altitude, 0});
        p.wallArchersRightParentTransform->SetPosition({0, altitude, 0});
        for (int i = 0; i < count; ++i) {
            const auto& slot = p.wallArchersTransform[static_cast<size_t>(i)];
            Put(path + std::to_string(std::min(4, level)), slot->position(), {}, slot.get());
        }
    }
    void Camp(int w) {
        game::MainScenePlaces p = Load(game::WorldScreen::Upgrade);
        const int model = w < 6 ? 0 : w <= 35 ? 1 : w <= 95 ? 2 : 3;
        const float altitude[] = {0, 0.71f, 1.22f, 1.92f}, camera[] = {18.5f, 18.75f, 19.25f, 19.65f};
        GameObject* cam = GameObject::FindWithTag("CameraDefence");
        Vector3 c = cam->transform().position();
        cam->transform().SetPosition({c.x, camera[model], c.z});
        Put("Scenarios/Scenario_Roman", {});
        Put("Walls/WallLvl" + std::to_string(model), p.wallTransform->position(), {}, p.wallTransform.get());
        Put("Scenarios/Back_Roman_" + std::to_string(static_cast<int>(19.0f * std::min(1.0f, w / 170.0f))), {});
        Put("Scenarios/tavern_" + std::to_string(std::min(5, w / 30)), {});
        Put("Bank/bank_" + std::to_string(std::min(20, w / 8)), p.bankTransform->position());
        if (w >= 11) Put("Tavern/Tavern", p.tavernTransform->position());
        const int towers = w >= 144 ? 6 : w >= 88 ? 5 : w >= 68 ? 4 : w >= 30 ? 3 : w >= 12 ? 2 : w >= 3 ? 1 : 0;
        for (int i = 0; i < towers; ++i)
            Put("Towers/Tower_" + std::to_string(std::min(3, model + (i == 0))), p.towersTransform[static_cast<size_t>(i)]->position(), {0, -90, 0});
        for (int i = 0; i < (w > 77 ? 2 : w > 20 ? 1 : 0); ++i)
            Put("Catapults/Catapult_0", p.catapultsTransform[static_cast<size_t>(i)]->position());
        Pitch(p, w, "");
        Archers(p, altitude[model], "Soldiers/Roman/WallArcher/WallArcher_", std::min(20, w / 3), w / 40);
        Put("Soldiers/General/General_" + std::to_string(std::min(3, w / 50)),
            p.generalTransform[static_cast<size_t>(w >= 150 ? model + 1 : model)]->position());
    }
    void City(Faction f, int skin, int scenario, int digit) {
        game::MainScenePlaces p = Load(game::WorldScreen::Attack);
        const float altitude = game::GateController::WalkwayHeight(f, skin) - 3.0f;
        // The map battles' camera starts over the attackers; scrolled to the city's wall.
        GameObject* cam = GameObject::FindWithTag("CameraAttack");
        Vector3 c = cam->transform().position();
        cam->transform().SetPosition({38, 19.25f, c.z});
        Put("Scenarios/Scenario_" + std::to_string(scenario), {});
        Put(game::GateController::EnemyWallPath(f) + std::to_string(skin), p.wallTransform->position(), {},
            p.wallTransform.get());
        for (int i = 0; i < 4; ++i)
            Put(game::TowerController::EnemyTowerPath(f) + std::to_string(skin),
                p.towersAttackTransform[static_cast<size_t>(i)]->position(), {0, -90, 0});
        Put("Catapults/Catapult_0", p.catapultsTransform[0]->position());
        Pitch(p, 40, "_Inverted_" + std::to_string(digit));
        Archers(p, altitude, game::WallArcher::ArcherPath(f), 12, skin >= 2 ? 1 : 0);
    }
    void Keep(const std::string& name) {
        Frames(3);
        auto px = Shot(name);
        // Sky above, land and a built wall below: many colours, nowhere a flat fill.
        EXPECT_GT(Colours(px, 0, 0, 1280, 720), 200) << name;
        EXPECT_GT(Colours(px, 0, 360, 640, 360), 60) << name;
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0) << engine::Log::LastMessage();
    }
};

TEST_F(CampSceneryTest, TheEmptyCampAtThreeWallLevels) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (int w : {0, 40, 150}) {
        Camp(w);
        Keep("camp-wall-" + std::to_string(w));
    }
}

TEST_F(CampSceneryTest, AnEnemyCityOfEachPeople) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    struct CityCase {
        const char* name;
        Faction faction;
        int skin, scenario, digit;
    };
    for (const CityCase& c : {CityCase{"italian", Faction::Italian, 1, 6, 0}, CityCase{"gallic", Faction::Gallic, 2, 2, 2},
                              CityCase{"iberian", Faction::Iberian, 3, 3, 1},
                              CityCase{"carthaginian", Faction::Carthaginian, 3, 4, 1}}) {
        City(c.faction, c.skin, c.scenario, c.digit);
        Keep(std::string("city-") + c.name);
    }
}

}  // namespace
