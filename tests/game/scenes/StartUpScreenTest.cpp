// The loading screen as a player sees it: drawn by the SDL backend offscreen and saved as pictures.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/SdlBackend.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/UiSystem.h"
#include "game/app/GameSetup.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/ui/TranslationsController.h"
#include "support/GameTest.h"

namespace {

class StartUpScreen : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The location service never answers here: the loading screen waits for its time-out.
        testsupport::HoldWebAnswers();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The interface over the world, measured with the real fonts, as the host draws it.
        engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
        engine::UiSystem::Install()->SetAutoDraw(false);
        overlay_ = engine::RenderSystem::Get().AddOverlay(
            100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    }
    void TearDown() override {
        engine::RenderSystem::Get().RemoveOverlay(overlay_);
        engine::UiSystem::Install()->SetAutoDraw(true);
        engine::TextMeasurer::SetCurrent(nullptr);
        backend.Close();
        GameTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(backend.PollEvents());
            Step(1, 0.125f);
            backend.Present();
        }
    }
    // Saves the frame as startup-<name>.png (a copy goes to CASTRA_SHOTS_DIR when it is set) and
    // reads it back.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        const std::string file = "shots/startup-" + name + ".png";
        EXPECT_TRUE(backend.SaveScreenshot(dataDir() + "/" + file));
        if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
            std::error_code ec;
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy_file(dataDir() + "/" + file,
                                       std::string(keep) + "/startup-" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        engine::Paths::SetAssetsDirectory(dataDir());
        auto shot = engine::Texture::Load(file);
        engine::Paths::SetAssetsDirectory("");
        return shot;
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
    static game::ZandoltEngine& Host() {
        return *engine::GameObject::Find("ZandoltEngine")->GetComponent<game::ZandoltEngine>();
    }

    engine::SdlBackend backend;
    int overlay_ = 0;
};

TEST_F(StartUpScreen, ShowsTheFillingBarThenTheStartButton) {
    if (!backend.Open("Castra", 1280, 720))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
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

}  // namespace
