// The map played with the mouse in the window backend offscreen, as on the desktop: from the camp's
// map button, a drag, a wheel zoom, the mode switch, a tap on a city and Escape back to the camp.
#include <SDL.h>
#include <gtest/gtest.h>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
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
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Mouse events at screen points from the bottom-left.
    static void Mouse(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x), y = static_cast<int>(720 - at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Click(engine::Vector2 at) {
        Mouse(SDL_MOUSEMOTION, at);
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        Mouse(SDL_MOUSEBUTTONUP, at);
        Frames(2);
    }
    void ClickOn(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        engine::ScreenQuad quad{};
        ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(*button), quad));
        Click(quad.FromUnit({0.5f, 0.5f}));
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
};

TEST_F(UIMapControllerSdlTest, FromTheCampToACityAndBack) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << backend.openError();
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
    Mouse(SDL_MOUSEBUTTONDOWN, {700, 360});
    Frames(1);
    for (float x : {650.0f, 600.0f, 550.0f}) {
        Mouse(SDL_MOUSEMOTION, {x, 360});
        Frames(1);
    }
    Mouse(SDL_MOUSEBUTTONUP, {550, 360});
    Frames(2);
    EXPECT_GT(camera.transform().position().x, 10.0f);

    // The wheel brings the map nearer.
    const float size = camera.orthographicSize;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.0f;
    Push(wheel);
    Frames(2);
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
    for (int press = 0; press < 2; ++press) {
        Key(SDLK_ESCAPE, true);
        Frames(1);
        Key(SDLK_ESCAPE, false);
        Frames(3);
        if (press == 0) {
            EXPECT_FALSE(army->windowOpen());
        }
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

}  // namespace
}  // namespace maptest
