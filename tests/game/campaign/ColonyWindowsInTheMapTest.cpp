// The colony windows as the player reaches them: a colony tapped on the map, in each of its modes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/MapSceneFixture.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using Player = game::PlayerPrefsController;

class ColonyWindowsInTheMapTest : public maptest::MapSceneTest {};

TEST_F(ColonyWindowsInTheMapTest, ATappedColonyOpensItsUpgradeWindowWhichUpgradesIt) {
    // City 1 is the only colony conquered here, so the tap below can open the window for one known
    // city.
    Conquer({1}, 0, 0);
    game::MapController::mapMode = game::MapMode::Invasion;
    LoadMap();
    Step(2);
    // 100 coins cover the price of 18, so one press leaves 82.
    Player::playerMoneyDirect(100);
    TapCity(1);
    Step();
    auto window = game::ZandoltInjector::the().InjectInstance<game::UIWindowUpgradeColony>();
    // The assertion ends the test on an empty reference, before the lines below read through it.
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->windowObject->activeSelf());
    EXPECT_EQ(window->cityIcon.get(), &City(1));
    // Levels are stored from 0 and shown from 1: the stored 0 reads as "1" here, and the stored
    // value becomes 1 after the press.
    EXPECT_EQ(window->textLevelOld->text(), engine::Translations::Get("NORMAL/level_big") + " 1");
    window->buttonUpgrade->Press();
    EXPECT_EQ(Player::CitiesLevel[1], 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 82.0f);
}

TEST_F(ColonyWindowsInTheMapTest, EightColoniesInDefendModeATapAndDefendStartTheDefence) {
    Conquer({1, 2, 3, 4, 5, 6, 7, 8}, 0, 1);
    game::MapController::mapMode = game::MapMode::DefendColony;
    LoadMap();
    Step(2);
    TapCity(1);
    Step();
    auto menus = engine::FindObjectsOfType<game::UIDefendColonyMenu>();
    // The count is asserted first because menus[0] would read past the end of an empty list.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->cityIcon.get(), &City(1));
    menus[0]->ButtonDefend();
    // The screen changes inside the button call, so no frame is stepped before this check.
    EXPECT_EQ(game::MainController::worldScreen, game::WorldScreen::Defend);
}

}  // namespace
