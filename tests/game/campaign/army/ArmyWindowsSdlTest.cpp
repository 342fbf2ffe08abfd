// The army window and the troop window played with the mouse in the window backend offscreen, as on
// the desktop: the mouse is the finger.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::ArmyType;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

using ArmyWindowsSdlTest = armytest::ArmyWindowOnScreenTest;

TEST_F(ArmyWindowsSdlTest, AnInvasionChosenWithTheMouseReachesTheBattle) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    Own(1, 0);
    Player::playerMoneyDirect(500);
    LoadMap();
    Open(3);  // as the map's tap on a free city opens it

    Click(Cards().front()->gameObject());  // the melee line, by a tap
    ASSERT_EQ(Window().unitTypeSelected[0], ArmyType::Soldier);
    Click(Window().buttonUnitType[0]->gameObject());
    ASSERT_EQ(Window().scrollViewSelected, ArmyType::Heroe);

    // The hero, held until it lifts and dropped on the second row.
    const engine::Vector2 card = ScreenCentre(Cards().front()->gameObject());
    const engine::Vector2 slot = ScreenCentre(Slot(6).gameObject());
    gameWindow->Press(card);
    Frames(15);
    ASSERT_TRUE(Window().isDragging);
    gameWindow->Drag((card + slot) * 0.5f);
    Frames(1);
    gameWindow->Drag(slot);
    Frames(1);
    gameWindow->Release(slot);
    Frames(2);
    ASSERT_EQ(Window().unitTypeSelected[6], ArmyType::Heroe);
    EXPECT_EQ(Window().totalUnitsCost, 3 + 6);

    Click(Window().buttonAttack->gameObject());
    ASSERT_TRUE(Window().attackStarted());
    EXPECT_FLOAT_EQ(Player::playerMoney(), 491.0f);
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::Attack);

    // The loading screen's work: the main scene on the invasion screen, whose start button sends the
    // chosen army.
    game::EnemyPrefsController::ArmySoldiers.assign(1, game::UnitType::Sword);
    game::EnemyPrefsController::ArmySoldiersPerCohort.assign(1, 1);
    game::EnemyPrefsController::AreArmySoldiersSecondLevel.assign(1, false);
    LoadMainScene(WorldScreen::Attack);
    Frames(2);
    Main().StartWave(WorldScreen::Attack);
    Frames(30);
    auto army = game::ZandoltInjector::the().InjectInstance<game::WaveRoman>();
    ASSERT_TRUE(army) << "the army holder outlives the map";
    EXPECT_EQ(army->UnitTypeSelected()[0], ArmyType::Soldier);
    EXPECT_EQ(army->UnitTypeSelected()[6], ArmyType::Heroe);
    EXPECT_FALSE(Logged("no invasion army registered"));
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
}

TEST_F(ArmyWindowsSdlTest, TroopsBoughtWithTheMouseByCoinsAndByVideo) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    LoadMainScene(WorldScreen::Upgrade);
    Frames(35);
    engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    Player::playerMoneyDirect(static_cast<float>(game::BalancePrefsController::price_Soldiers_Melee[0]));
    engine::GameObject* units = engine::GameObject::Find("ButtonUnits");
    ASSERT_NE(units, nullptr);
    Click(*units);
    auto tree = game::ZandoltInjector::the().InjectInstance<game::UIUnitsUpgrade>();
    ASSERT_TRUE(tree);

    game::UIUnitsUpgrade::LinePanel& melee = tree->lines[0];
    Click(melee.buttonUpgrade->gameObject());
    EXPECT_EQ(Player::UnitsTechMelee[0], 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    ASSERT_TRUE(melee.buttonUpgradeAds->gameObject().activeSelf())
        << "the coins ran out: the video stands in";
    Click(melee.buttonUpgradeAds->gameObject());
    Frames(60);  // the desktop publisher pays after the video's 1.5 s
    EXPECT_EQ(Player::UnitsTechMelee[0], 2);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
}

}  // namespace
