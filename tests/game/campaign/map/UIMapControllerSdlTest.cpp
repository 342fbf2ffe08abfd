// The map played with the mouse in the window backend offscreen, as on the desktop: from the camp's
// map button, a drag, a wheel zoom, the mode switch, a tap on a city and Escape back to the camp.
#include <SDL.h>
#include <gtest/gtest.h>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace maptest {
namespace {

class UIMapControllerSdlTest : public MapWindowTest {
  protected:
    // The pointer moved onto the point (from the bottom-left), then a click there.
    void Click(engine::Vector2 at) {
        gameWindow->Drag(at);
        gameWindow->Click(at);
    }
    void ClickOn(const std::string& name) {
        ASSERT_TRUE(gameWindow->ClickOn(name)) << name << " is not on the screen";
    }
};

TEST_F(UIMapControllerSdlTest, FromTheCampToACityAndBack) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    for (int city : {1, 2, 3, 4, 5, 6, 7, 8}) Conquer({city});
    game::PlayerPrefsController::SaveCitiesConquered();
    LoadMainScene(game::WorldScreen::Upgrade);
    game::PlayerPrefsController::tutorialSteps[27] = true;
    Frames(40);
    ClickOn("ButtonMap");
    Frames(5);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
    engine::Camera& camera = *engine::Camera::main();
    EXPECT_EQ(camera.transform().position(), (engine::Vector3{10, 1, -100}));

    // A drag to the left shows more of the east.
    gameWindow->Press({700, 360});
    Frames(1);
    for (float x : {650.0f, 600.0f, 550.0f}) {
        gameWindow->Drag({x, 360});
        Frames(1);
    }
    gameWindow->Release({550, 360});
    Frames(2);
    EXPECT_GT(camera.transform().position().x, 10.0f);

    // The wheel brings the map nearer.
    const float size = camera.orthographicSize;
    gameWindow->Wheel(1);
    EXPECT_LT(camera.orthographicSize, size);

    ClickOn("ButtonDefendColony");
    Frames(30);
    EXPECT_EQ(game::MapController::mapMode, game::MapMode::DefendColony);
    ClickOn("ButtonAttackColony");
    Frames(30);
    EXPECT_EQ(game::MapController::mapMode, game::MapMode::Invasion);

    // A free city in the middle of the view, tapped: its set-up is handed to the army window.
    int target = -1;
    for (int city : Shown()) {
        const engine::Vector2 p = ScreenPointOf(City(city).transform().position());
        if (!City(city).isConquered && p.x > 300 && p.x < 980 && p.y > 160 && p.y < 560) target = city;
    }
    ASSERT_GT(target, 0);
    Click(ScreenPointOf(City(target).transform().position()));
    EXPECT_EQ(game::EnemyPrefsController::LevelIndex, target);
    EXPECT_TRUE(Logged("UIMapController: city " + std::to_string(target) + " to the army window"));
    auto army = game::ZandoltInjector::the().InjectInstance<game::UIWindowAttack>();
    ASSERT_TRUE(army);
    EXPECT_TRUE(army->windowOpen());

    // The back key closes the army window first, then leaves the map.
    gameWindow->Key(SDLK_ESCAPE);
    EXPECT_FALSE(army->windowOpen());
    gameWindow->Key(SDLK_ESCAPE);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

}  // namespace
}  // namespace maptest
