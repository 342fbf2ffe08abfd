// The camp's panel, the win and lose panels, the pause window and the three confirmations drawn
// offscreen in both languages, as a player sees them over the real main scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "WindowShotsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIWindowExit.h"
#include "game/battle/UIWindowPause.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"

namespace {

using game::WorldScreen;

using BattleWindowsScreenshotTest = battletest::WindowShotsTest;

// One long pass per language: each window is opened, given some frames, shot, and closed or left
// behind before the next. Overlaps and overflowing texts are reported with ADD_FAILURE, which lets
// the run go on, so one run names the faults of several windows. The ASSERT lines stop the whole
// test, because the steps after them use the object that was just opened.
TEST_F(BattleWindowsScreenshotTest, CampPanelEndPanelsPauseAndConfirmationsInChineseAndEnglish) {
    if (!Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";

        Camp(language);
        // The wall level and the money are written straight to the player's data, so the panel is
        // told to refresh itself before the two frames and the shot.
        game::PlayerPrefsController::WallLvl = 3;
        game::PlayerPrefsController::playerMoneyDirect(200);
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->UpdateUIUpgrade();
        Frames(2);
        Shot("camp-" + tag);
        for (const std::string& pair : testsupport::OverlappingButtons()) ADD_FAILURE() << pair;

        // With this flag at 0 the win and lose messages are shot as banners after 18 frames. The
        // 30 frames that follow each shot give that banner time to finish before the next object
        // is made.
        engine::PlayerPrefs::SetInt("IsOverTutorial", 0);
        ASSERT_NE(engine::InstantiatePath(game::MessageWin::PANEL_PATH), nullptr);
        Frames(18);
        Shot("win-banner-" + tag);
        Frames(30);
        ASSERT_NE(engine::InstantiatePath(game::MessageLose::PANEL_PATH), nullptr);
        Frames(18);
        Shot("lose-banner-" + tag);
        Frames(30);

        // With the flag at 1 the same two templates are shot as full panels, after 75 frames. The
        // win panel is destroyed directly, while the lose panel is closed through its own button
        // handler, so that path is run too.
        engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
        engine::GameObject* win = engine::InstantiatePath(game::MessageWin::PANEL_PATH);
        ASSERT_NE(win, nullptr);
        Frames(75);
        Shot("win-panel-" + tag);
        engine::Destroy(win);
        engine::GameObject* lose = engine::InstantiatePath(game::MessageLose::PANEL_PATH);
        ASSERT_NE(lose, nullptr);
        Frames(75);
        Shot("lose-panel-" + tag);
        lose->GetComponent<game::MessagePanel>()->CloseButtonClicked();
        Frames(2);

        // The level-up banner lands early in its flight, is read over the camp and goes when it ends.
        engine::Ref<engine::GameObject> levelUp(engine::InstantiatePath(game::MainController::LEVEL_UP_PATH));
        ASSERT_TRUE(levelUp);
        Frames(20);
        Shot("level-up-" + tag);
        for (const std::string& text : testsupport::OverflowingTexts()) ADD_FAILURE() << text;
        Frames(50);
        // The reference reads false once its object is destroyed. By now 20 + 50 = 70 frames have
        // passed, so this fails if the banner lasts longer than that.
        EXPECT_FALSE(levelUp) << "the banner goes when its flight ends";

        ASSERT_TRUE(game::UIWindowPause::Open());
        Frames(3);
        Shot("pause-" + tag);
        // Its groups keep their shape and fit at 4:3 and 2:1 too.
        for (const auto& [shape, w, h] : {std::tuple{"4x3", 1024, 768}, std::tuple{"2x1", 1440, 720}}) {
            // The pause window stays open while the size changes, so this tests the new layout of
            // a live window and not only its first one. The three frames come before the shot and
            // the checks.
            gameWindow->Resize(w, h);
            Frames(3);
            Shot(std::string("pause-") + tag + "-" + shape);
            for (const std::string& pair : testsupport::OverlappingButtons()) ADD_FAILURE() << pair;
            for (const std::string& text : testsupport::OverflowingTexts()) ADD_FAILURE() << text;
        }
        // Back to the usual 16:9 size, so that the confirmations are drawn at the same size as the
        // earlier windows.
        gameWindow->Resize(1280, 720);
        Frames(2);
        for (const char* path :
             {game::UIWindowExit::BATTLE_PATH, game::UIWindowExit::WAVE_PATH, game::UIWindowExit::GAME_PATH}) {
            engine::Ref<game::UIWindowExit> exit = game::UIWindowExit::Open(path);
            ASSERT_TRUE(exit) << path;
            Frames(3);
            // The file name is the path without its first 14 characters, "Windows/Canvas". The
            // paths must be at least that long, since substr throws when the start lies beyond the
            // end.
            Shot(std::string(path).substr(std::string("Windows/Canvas").size()) + "-" + tag);
            exit->ButtonPressNo();
            Frames(2);
        }

        // A colony's defence being prepared: its towers' and catapult's icons and the hero places.
        game::EnemyPrefsController::FactionSelected = game::Faction::Gallic;
        game::EnemyPrefsController::WallLvl = 10;
        // Six entries, one for each tower slot up to index 5. Slot 1 is then made small, so that
        // icons for both kinds of ammunition appear in one shot. The assign has to come first,
        // because it gives the vector the size that the index needs.
        game::EnemyPrefsController::TowerAmmo.assign(6, game::TowerAmmoType::Big);
        game::EnemyPrefsController::TowerAmmo[1] = game::TowerAmmoType::Small;
        game::EnemyPrefsController::CatapultAmmo.assign(2, game::CatapultAmmoType::Big);
        LoadMainScene(WorldScreen::Defend);
        Frames(32);
        // The heroes' levels change after the scene has loaded, so the panel needs another refresh
        // to show them.
        game::PlayerPrefsController::heroeLvl[0] = 1;
        game::PlayerPrefsController::heroeLvl[1] = 1;
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->UpdateUIUpgrade();
        Frames(2);
        Shot("defend-" + tag);
        // Every icon stands clear at 16:9 and at 4:3, and a click on the last tower's opens its window.
        game::UICampPanel& camp = *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
        // The buttons' objects are gathered once. Resizing does not load a scene, so the same
        // pointers serve for both window shapes.
        std::vector<engine::GameObject*> icons;
        for (const auto& b : camp.buttonUpgradeTower) icons.push_back(&b->gameObject());
        for (const auto& b : camp.buttonUpgradeCatapult) icons.push_back(&b->gameObject());
        for (const auto& b : camp.buttonHeroSlots) icons.push_back(&b->gameObject());
        for (const auto& [name, width] : {std::pair{"16x9", 1280}, std::pair{"4x3", 960}}) {
            SCOPED_TRACE(name);
            gameWindow->Resize(width, 720);
            Frames(2);
            // The 16:9 picture was already saved as "defend-" plus the tag, so only the 4:3 one is
            // added here.
            if (std::string(name) != "16x9") Shot(std::string("defend-") + name + "-" + tag);
            for (const std::string& overlap : testsupport::CoveredIcons(icons)) ADD_FAILURE() << overlap;
        }
        // The loop ended at 960 by 720, so this click also shows that the last icon can be reached
        // at 4:3. Index 5 must come back as the selected slot below.
        Click(camp.buttonUpgradeTower[5]->gameObject());
        Frames(3);
        auto ballista = game::ZandoltInjector::the().InjectInstance<game::UIBallistaMenu>();
        ASSERT_TRUE(ballista);
        EXPECT_EQ(ballista->towerSlotSelected(), 5);
        ballista->ButtonClose();
        // The next language starts in the same window, so its size is put back.
        gameWindow->Resize(1280, 720);
        Frames(2);
    }
}

}  // namespace
