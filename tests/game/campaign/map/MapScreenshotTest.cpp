// The campaign map as a player reaches it, by the camp's map button, drawn offscreen in both
// languages and both modes; the pictures are kept for review.
#include <gtest/gtest.h>

#include <string>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/campaign/map/MapController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"

namespace maptest {
namespace {

class MapScreenshotTest : public MapWindowTest {
  protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        engine::GameObject* t = engine::GameObject::Create("TranslationsController");
        t->DontDestroyOnLoad();
        translations = t->AddComponent<game::TranslationsController>();
    }
    static void Press(const std::string& button) {
        engine::GameObject* b = engine::GameObject::Find(button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<engine::Button>()->Press();
    }

    game::TranslationsController* translations = nullptr;
};

TEST_F(MapScreenshotTest, BothModesFromTheCampsMapButtonInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    // Eight colonies of all levels and stars around the capital, so both modes have something to show.
    for (int city : {1, 2, 3, 4, 5, 6, 7, 8}) Conquer({city}, city % 5, city % 4);
    game::PlayerPrefsController::SaveCitiesConquered();  // the camp loads the saved state
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        translations->ChangeLanguageByKey(language);
        game::MapController::mapMode = game::MapMode::Invasion;
        LoadMainScene(game::WorldScreen::Upgrade);
        Frames(10);
        Press("ButtonMap");
        Frames(40);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
        Shot("invasion-" + tag);
        Press("ButtonDefendColony");
        Frames(40);
        EXPECT_EQ(game::MapController::mapMode, game::MapMode::DefendColony);
        Shot("defence-" + tag);
    }
}

}  // namespace
}  // namespace maptest
