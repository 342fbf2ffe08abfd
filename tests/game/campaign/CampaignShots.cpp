/*
 * Runs the main scene in an offscreen SDL window with real fonts, so that tests can take pictures
 * and click. SetUp installs the text measurer and draws the interface as a render overlay, and
 * TearDown undoes both. Open must succeed before Frames, Shot or Click are used, and Click itself
 * runs on Frames.
 */
#include "CampaignShots.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/TranslationsController.h"

namespace campaigntest {

void CampaignShotTest::SetUp() {
    BattleSceneTest::SetUp();
    // SDL reads these variables when it starts its drivers, so they are set before Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
    // The overlay below draws the interface instead; with automatic drawing left on it would be
    // drawn twice.
    engine::UiSystem::Install()->SetAutoDraw(false);
    overlay_ =
        engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
    translations =
        engine::GameObject::Create("TranslationsController")->AddComponent<game::TranslationsController>();
}

void CampaignShotTest::TearDown() {
    engine::RenderSystem::Get().RemoveOverlay(overlay_);
    engine::UiSystem::Install()->SetAutoDraw(true);
    engine::TextMeasurer::SetCurrent(nullptr);
    backend.Close();
    BattleSceneTest::TearDown();
}

bool CampaignShotTest::Open() {
    return backend.Open("Castra", 1280, 720);
}

void CampaignShotTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(backend.PollEvents());
        Step(1, dt);
        backend.Present();
    }
}

void CampaignShotTest::Shot(const std::string& name) {
    const std::string file = dataDir() + "/campaign-" + name + ".png";
    EXPECT_TRUE(backend.SaveScreenshot(file)) << file;
    // The extra copy is optional: its errors go into `ec` and never fail the test.
    if (const char* keep = std::getenv("CASTRA_SHOTS_DIR"); keep && *keep) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(file, std::string(keep) + "/campaign-" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0);
}

void CampaignShotTest::Click(const engine::GameObject& object) {
    engine::Vector3 corners[4];
    engine::RectTransform::Of(const_cast<engine::GameObject&>(object)).GetWorldCorners(corners);
    // Canvas units from the bottom-left; SDL counts window pixels from the top-left.
    const int x = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
    // Flips the vertical axis of the 720-pixel window: corners at 100 and 140 have their middle at
    // 120, which becomes 600.
    const int y = static_cast<int>(720.0f - (corners[0].y + corners[2].y) * 0.5f);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        // Press and release fall into separate frames, as with a real mouse.
        Frames(1);
    }
    Frames(1);
}

void CampaignShotTest::Language(const std::string& code) {
    translations->ChangeLanguageByKey(code);
}

}  // namespace campaigntest
