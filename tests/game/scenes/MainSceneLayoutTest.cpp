#include "game/scenes/MainSceneLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/battle/MainController.h"
#include "support/GameTest.h"

namespace {

using engine::GameObject;
using game::MainSceneLayout;
using game::WorldScreen;

class MainSceneLayoutTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
    void LoadMain(WorldScreen screen) {
        game::MainController::worldScreen = screen;
        engine::SceneManager::LoadScene("MainScene");
        Step();
    }
    static float X(const char* tag) {
        GameObject* g = GameObject::FindWithTag(tag);
        EXPECT_NE(g, nullptr) << tag;
        return g ? g->transform().position().x : 0.0f;
    }
};

TEST_F(MainSceneLayoutTest, TheGateStandsAtLowXWithTheDefendersGroundBeforeItAndTheAttackersEntryBeyond) {
    LoadMain(WorldScreen::Upgrade);
    const float gate = 28;     // the wall's place, where the gate of every wall model stands
    EXPECT_LT(gate, X("BattlefieldEnd"));
    EXPECT_LT(X("BattlefieldEnd"), X("BattlefieldStart"));
    EXPECT_NE(GameObject::FindWithTag("Floor"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("WallBoundarie").size(), 4u)
        << "the field's two edges and the built wall's two sides";
    EXPECT_GE(engine::LayerMask::NameToLayer(MainSceneLayout::CAMERA_COLLIDERS_LAYER), 0);
    EXPECT_GE(engine::LayerMask::NameToLayer(MainSceneLayout::WARFARE_LAYER), 0);
}

TEST_F(MainSceneLayoutTest, HoldsEveryPlaceTheCampBuilderAndTheSpawnerUse) {
    LoadMain(WorldScreen::Upgrade);
    game::MainScenePlaces p = MainSceneLayout::FindPlaces();
    EXPECT_EQ(p.wallArchersTransform.size(), static_cast<size_t>(MainSceneLayout::kArcherSlots));
    EXPECT_EQ(p.towersTransform.size(), 6u);
    EXPECT_EQ(p.towersAttackTransform.size(), 6u);
    EXPECT_EQ(p.catapultsTransform.size(), 2u);
    EXPECT_EQ(p.heroesTransform.size(), 2u);
    EXPECT_EQ(p.generalTransform.size(), 5u);
    EXPECT_EQ(p.generalTransformDefend.size(), 5u);
    EXPECT_GE(p.preSpawnTransform.size(), 6u);
    // At home the spawner removes the map battles' entry: the camp's own serves.
    EXPECT_FALSE(p.attackInvasionTransform);
    for (auto* t : {&p.attackTransform, &p.defenceTransform, &p.wallTransform,
                    &p.pitchTransform, &p.bankTransform, &p.tavernTransform, &p.generalAttackTransform,
                    &p.wallArchersLeftParentTransform, &p.wallArchersRightParentTransform})
        EXPECT_TRUE(*t);
    for (const auto* list : {&p.wallArchersTransform, &p.towersTransform, &p.towersAttackTransform, &p.catapultsTransform,
                             &p.heroesTransform, &p.generalTransform, &p.generalTransformDefend, &p.preSpawnTransform})
        for (const auto& t : *list) EXPECT_TRUE(t);
    // Attackers enter from high x, defenders come out from behind the wall, the ditch lies before it.
    const float wall = p.wallTransform->position().x;
    EXPECT_GT(p.attackTransform->position().x, X("BattlefieldEnd"));
    EXPECT_LT(p.defenceTransform->position().x, wall);
    EXPECT_GT(p.pitchTransform->position().x, wall);
    for (const auto& t : p.towersTransform) EXPECT_LT(t->position().x, wall);
    for (const auto& t : p.heroesTransform) EXPECT_LT(t->position().x, wall);
    // Archer slots alternate between the two sides of the gate, on the walkway of the lowest wall.
    for (size_t i = 0; i < p.wallArchersTransform.size(); ++i) {
        const auto& slot = p.wallArchersTransform[i];
        EXPECT_EQ(slot->parent(), i % 2 ? p.wallArchersRightParentTransform.get() : p.wallArchersLeftParentTransform.get());
        EXPECT_FLOAT_EQ(slot->position().y, 3.0f);
        EXPECT_GT(std::abs(slot->position().z), 1.5f) << "slot " << i << " is over the gateway";
    }
}

struct CameraCase {
    const char* name;
    WorldScreen screen;
    const char* tag;
    const char* other;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class MainSceneCameraTest : public MainSceneLayoutTest, public ::testing::WithParamInterface<CameraCase> {};

// The scroll keeps the view between the battlefield's limits by the x its edge rays meet on the
// "CameraColliders" layer, and taps choose targets on "Warfare": both must be hit from where the
// camera starts.
TEST_P(MainSceneCameraTest, TheCameraInUseSeesTheFieldWithinItsScrollLimits) {
    const CameraCase& c = GetParam();
    LoadMain(c.screen);
    // The camera's first frame: an invasion places it at the walls, and the scroll's limits take it
    // back inside the field's ends at once.
    Step();
    GameObject* used = GameObject::FindWithTag(c.tag);
    GameObject* other = GameObject::FindWithTag(c.other);
    ASSERT_NE(used, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(used->GetComponent<engine::Camera>()->enabled());
    EXPECT_FALSE(other->GetComponent<engine::Camera>()->enabled());
    auto* camera = used->GetComponent<engine::Camera>();
    const int edges = engine::LayerMask::GetMask(MainSceneLayout::CAMERA_COLLIDERS_LAYER);
    auto left = engine::Physics::Raycast(camera->ViewportPointToRay({0, 0.5f, 0}), engine::Physics::kInfinity, edges);
    auto right = engine::Physics::Raycast(camera->ViewportPointToRay({1, 0.5f, 0}), engine::Physics::kInfinity, edges);
    ASSERT_TRUE(left && right);
    const bool home = c.screen == WorldScreen::Upgrade;
    const float low = std::min(left->point.x, right->point.x), high = std::max(left->point.x, right->point.x);
    EXPECT_EQ(home, left->point.x < right->point.x) << "the camp's camera has the gate on the left";
    EXPECT_GE(low, 24.7f);
    EXPECT_LE(high, home ? 57.6f : 69.9f);
    auto tap = engine::Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.4f, 0}), 500,
                                        engine::LayerMask::GetMask(MainSceneLayout::WARFARE_LAYER));
    EXPECT_TRUE(tap);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainSceneCameraTest,
    ::testing::Values(CameraCase{"Camp", WorldScreen::Upgrade, "CameraDefence", "CameraAttack"},
                      CameraCase{"Invasion", WorldScreen::Attack, "CameraAttack", "CameraDefence"},
                      CameraCase{"ColonyDefence", WorldScreen::Defend, "CameraAttack", "CameraDefence"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstViewCase {
    const char* name;
    WorldScreen screen;
    int width, height;
};
void PrintTo(const FirstViewCase& c, std::ostream* os) { *os << c.name; }

class MainSceneFirstViewTest : public MainSceneLayoutTest, public ::testing::WithParamInterface<FirstViewCase> {
  protected:
    void TearDown() override {
        engine::Graphics::SetCurrent(nullptr);
        MainSceneLayoutTest::TearDown();
    }
    engine::NullGraphics surface_;
};

// Where a battle opens, once the camera's opening pan has ended and its limits have held it: the
// gate and the attackers' entry both on the screen, whatever the window's shape.
TEST_P(MainSceneFirstViewTest, ShowsTheGateAndTheAttackersEntry) {
    const FirstViewCase& c = GetParam();
    surface_.SetSize(c.width, c.height);
    engine::Graphics::SetCurrent(&surface_);
    LoadMain(c.screen);
    Step(4 * 30);
    const bool home = c.screen == WorldScreen::Upgrade;
    engine::Camera* camera = engine::Camera::FindByTag(home ? "CameraDefence" : "CameraAttack");
    ASSERT_NE(camera, nullptr);
    game::MainScenePlaces p = MainSceneLayout::FindPlaces();
    ASSERT_TRUE(p.wallTransform);
    const engine::Transform* entry = home ? p.attackTransform.get() : p.attackInvasionTransform.get();
    ASSERT_NE(entry, nullptr);
    // The gate's front, a step before the wall's line, and the entry on the field's middle line.
    const struct {
        const char* what;
        engine::Vector3 at;
    } marks[] = {{"the gate", p.wallTransform->position() + engine::Vector3{1.5f, 1, 0}},
                 {"the attackers' entry", entry->position() + engine::Vector3{0, 1, 0}}};
    for (const auto& mark : marks) {
        const engine::Vector3 v = camera->WorldToViewportPoint(mark.at);
        EXPECT_TRUE(v.z > 0 && v.x > 0.01f && v.x < 0.99f && v.y > 0.05f && v.y < 0.95f)
            << mark.what << " at x " << mark.at.x << " is seen at viewport " << v.x << ", " << v.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreensAndShapes, MainSceneFirstViewTest,
    ::testing::Values(FirstViewCase{"Camp16x9", WorldScreen::Upgrade, 1280, 720},
                      FirstViewCase{"Camp4x3", WorldScreen::Upgrade, 1024, 768},
                      FirstViewCase{"Camp2x1", WorldScreen::Upgrade, 1440, 720},
                      FirstViewCase{"Invasion16x9", WorldScreen::Attack, 1280, 720},
                      FirstViewCase{"Invasion4x3", WorldScreen::Attack, 1024, 768},
                      FirstViewCase{"Invasion2x1", WorldScreen::Attack, 1440, 720},
                      FirstViewCase{"ColonyDefence16x9", WorldScreen::Defend, 1280, 720},
                      FirstViewCase{"ColonyDefence4x3", WorldScreen::Defend, 1024, 768},
                      FirstViewCase{"ColonyDefence2x1", WorldScreen::Defend, 1440, 720}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
