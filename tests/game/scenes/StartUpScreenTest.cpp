// The loading screen as a player sees it: drawn by the SDL backend offscreen and saved as pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "game/app/GameSetup.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "game/ui/TranslationsController.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

class StartUpScreen : public testsupport::WithGameWindow<testsupport::GameTest> {
  protected:
    void SetUp() override {
        WithGameWindow::SetUp();
        // The location service never answers here: the loading screen waits for its time-out.
        testsupport::HoldWebAnswers();
    }
    void Frames(int n) { ASSERT_TRUE(gameWindow->Frames(n, 0.125f)); }
    // Saves the frame as startup-<name>.png (a copy goes to CASTRA_SHOTS_DIR when it is set) and
    // reads it back.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        return gameWindow->ShotPicture("startup-" + name);
    }
    static engine::Rect ScreenRect(engine::GameObject& object) {
        engine::ScreenQuad quad{};
        EXPECT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(object), quad));
        return quad.Bounds();
    }
    // The share of a screen rectangle's pixels in the loading screen's gold.
    static float Gold(const engine::Texture& shot, engine::Rect r) {
        int gold = 0, all = 0;
        for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.y + r.height) - 1; ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width) - 1; ++x) {
                const int row = shot.height() - 1 - y;
                const uint8_t* p = &shot.pixels()[(static_cast<size_t>(row) * shot.width() + x) * 4];
                gold += std::abs(p[0] - 237) + std::abs(p[1] - 189) + std::abs(p[2] - 82) < 40 ? 1 : 0;
                ++all;
            }
        return all ? static_cast<float>(gold) / all : 0.0f;
    }
    // The bounds of the gold pixels inside a screen rectangle (from the bottom-left); empty when none.
    static engine::Rect GoldBounds(const engine::Texture& shot, engine::Rect r) {
        int x0 = shot.width(), y0 = shot.height(), x1 = -1, y1 = -1;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(shot.height(), static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(shot.width(), static_cast<int>(r.x + r.width)); ++x) {
                const int row = shot.height() - 1 - y;
                const uint8_t* p = &shot.pixels()[(static_cast<size_t>(row) * shot.width() + x) * 4];
                if (std::abs(p[0] - 237) + std::abs(p[1] - 189) + std::abs(p[2] - 82) >= 40) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        if (x1 < 0) return {};
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
    static engine::Rect Grown(engine::Rect r, float by) {
        return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
    }
    static game::ZandoltEngine& Host() {
        return *engine::GameObject::Find("ZandoltEngine")->GetComponent<game::ZandoltEngine>();
    }
};

TEST_F(StartUpScreen, ShowsTheFillingBarThenTheStartButton) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    game::RegisterGame();
    // The publisher's start-up scene has chosen the language (Chinese on a first start).
    engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    engine::SceneManager::LoadScene("SplashScene");
    Frames(6);

    // No country code stored: eight of nine components done, the bar at 89 %.
    game::ZandoltEngineConfiguration& config = *Host().zandoltEngineConfiguration;
    auto loading = Shot("loading");
    ASSERT_TRUE(loading);
    engine::Rect bar = ScreenRect(*config.objectLoadingBar);
    // Gold up to the fill, dark past it (the percentage text sits in the middle).
    EXPECT_GT(Gold(*loading, {bar.x + 12, bar.y + 6, bar.width * 0.3f, bar.height - 12}), 0.9f);
    EXPECT_LT(Gold(*loading, {bar.x + bar.width * 0.92f, bar.y + 6, bar.width * 0.07f, bar.height - 12}),
              0.05f);
    EXPECT_FALSE(Host().startButton->activeSelf());

    // The location times out after 10 s; the top bar goes and the start button shows.
    for (int i = 0; i < 100 && !Host().startButton->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(Host().startButton->activeSelf());
    Frames(1);
    auto start = Shot("start-button");
    ASSERT_TRUE(start);
    EXPECT_GT(Gold(*start, ScreenRect(*Host().startButton)), 0.5f);
    EXPECT_GT(Gold(*start, {bar.x + bar.width * 0.92f, bar.y + 6, 20, bar.height - 12}), 0.5f);
}

// The window resized to 4:3, 16:9 and 2:1, on SDL's software renderer (drawn by the engine's
// rasteriser) and on OpenGL: each frame fills the window, and the start screen scales uniformly by
// the shorter side, so the button keeps its shape and the game's name its proportions.
class StartUpScreenAspect : public StartUpScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartUpScreenAspect, ResizedWindowsShowTheScreenUndistorted) {
    setenv("SDL_RENDER_DRIVER", GetParam(), 1);
    const bool opened = gameWindow->Open();
    unsetenv("SDL_RENDER_DRIVER");
    if (!opened) GTEST_SKIP() << "No " << GetParam() << " renderer offscreen: " << gameWindow->openError();
    ASSERT_EQ(gameWindow->backend().rendererName(), GetParam());
    game::RegisterGame();
    engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
    engine::PlayerPrefs::SetString(game::ZandoltEngineGeoLocation::keySaveCountry, "IT");
    engine::SceneManager::LoadScene("SplashScene");
    Frames(2);
    for (int i = 0; i < 40 && !Host().startButton->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(Host().startButton->activeSelf());

    struct Size {
        const char* name;
        int w, h;
    };
    float titleShape = 0.0f;
    for (Size size : {Size{"16x9", 1280, 720}, Size{"4x3", 960, 720}, Size{"2x1", 1440, 720}, Size{"4x3-small", 640, 480}}) {
        SCOPED_TRACE(size.name);
        gameWindow->Resize(size.w, size.h);
        auto shot = Shot(std::string(GetParam()) + "-" + size.name);
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->width(), size.w);
        ASSERT_EQ(shot->height(), size.h);
        const float scale = std::min(size.w / 1280.0f, size.h / 720.0f);

        engine::Rect button = GoldBounds(*shot, Grown(ScreenRect(*Host().startButton), 4));
        EXPECT_NEAR(button.width, 380 * scale, 2.0f);
        EXPECT_NEAR(button.height, 88 * scale, 2.0f);

        // The game's name stays once the top bar has gone with the loading.
        engine::GameObject* title = engine::GameObject::Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->activeInHierarchy());
        EXPECT_FALSE(Host().topBar->activeSelf());
        engine::Rect letters = GoldBounds(*shot, ScreenRect(*title));
        ASSERT_GT(letters.height, 0.0f);
        const float shape = letters.width / letters.height;
        if (titleShape == 0.0f) titleShape = shape;
        EXPECT_NEAR(shape, titleShape, titleShape * 0.04f) << "the letters are stretched";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, StartUpScreenAspect, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
