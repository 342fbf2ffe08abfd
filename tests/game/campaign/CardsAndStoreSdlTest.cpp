// The card window, the fusion, the store's tabs, a chest bought and opened and a mercenary hired, all with
// the mouse through the window backend offscreen, as a player plays them.
#include <gtest/gtest.h>

#include <string>

#include "CardWindowsFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/CardUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIWindowStoreChest.h"
#include "game/campaign/cards/UIWindowStoreMercenary.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/UILayersController.h"

namespace {

using game::CardEffect;
using game::CardGrade;
using game::WorldScreen;
using Player = game::PlayerPrefsController;
using Panel = game::UIStoreMenu::WindowPanel;

using CardsAndStoreSdlTest = cardstest::CardWindowsTest;

// Plays one continuous session in which later checks rest on earlier steps. The 30 gems pay 10 for
// the chest and 10 for the mercenary, leaving 10, and the three Bronze cards become one Silver
// card before the chest adds two more.
TEST_F(CardsAndStoreSdlTest, FuseInTheCampBuyAndOpenAChestAndHireAMercenaryWithTheMouse) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    LoadMainScene(WorldScreen::Upgrade);
    Player::tutorialSteps[26] = true;
    Frames(35);
    Own(CardEffect::TowerDamage, CardGrade::Bronze, 3);
    Player::playerGemsDirect(30);

    Click("ButtonInventory");
    auto* inventory = engine::FindObjectOfType<game::UIInventoryMenu>();
    ASSERT_NE(inventory, nullptr);
    // Three equal cards share a single entry in the list.
    ASSERT_EQ(inventory->cardsScriptArray.size(), 1u);
    Click(inventory->cardsScriptArray[0]->buttonUpgrade->gameObject());
    // The Silver card is owned right after the click, while the fusion animation still has to
    // play. The 160 frames that follow are for the animation, after which the window has moved to
    // the Silver filter.
    EXPECT_EQ(game::UIInventoryMenu::OwnedCount(CardEffect::TowerDamage, CardGrade::Silver), 1);
    Frames(160);
    EXPECT_EQ(inventory->cardGradeFilter, CardGrade::Silver);
    Click("ButtonClose");
    EXPECT_EQ(engine::FindObjectOfType<game::UIInventoryMenu>(), nullptr);

    Click("ButtonStore");
    auto* store = engine::FindObjectOfType<game::UIStoreMenu>();
    ASSERT_NE(store, nullptr);
    // Tab 1 comes last because the chest clicked next is on it, and a click by name needs an
    // active object.
    for (int tab : {0, 3, 1}) {
        Click(store->buttonPanel[static_cast<size_t>(tab)]->gameObject());
        EXPECT_EQ(store->panelSelected, static_cast<Panel>(tab));
    }
    Click("Chest0");
    auto* buy = engine::FindObjectOfType<game::UIWindowStoreChest>();
    ASSERT_NE(buy, nullptr);
    Click(*engine::GameObject::Find("ButtonOk"));
    EXPECT_EQ(Player::playerGems(), 20);
    // Both chest cards are owned as soon as the purchase is confirmed, before the chest has
    // opened.
    EXPECT_EQ(Player::cardGradeArray.size(), 3u);  // the fused Silver card and the chest's two
    // These 50 frames are 1.67 s, just past the 1.6 s the chest needs before its reward window
    // exists. The 60 frames after the lookup let that window settle before the mouse is used on
    // it.
    Frames(50);
    auto* reward = engine::FindObjectOfType<game::ChestUI>();
    ASSERT_NE(reward, nullptr);
    Frames(60);
    Click(reward->imageBackgroundCardLeft->gameObject());
    // The right card ignores a press while the left one is turning, so its click has to wait for
    // that turn to end.
    Frames(25);
    Click(reward->imageBackgroundCardRight->gameObject());
    EXPECT_TRUE(reward->flippedLeft && reward->flippedRight);
    // 125 frames are 4.17 s, past the 4 s after which the opened chest closes by itself.
    Frames(125);
    EXPECT_EQ(engine::FindObjectOfType<game::ChestUI>(), nullptr);
    // The chest's layers are gone and the store's own layer is the one left.
    EXPECT_EQ(engine::FindObjectOfType<game::UILayersController>()->currentLayerIndex(), 1);

    // The capital and a city with three stars each: 1.65 % of the empire, past the first mercenary's 1.6 %.
    Player::CitiesStars[0] = 3;
    // The cities change before the mercenary tab is clicked, so the tab opens with the new share
    // of the empire.
    Player::CitiesConquered[1] = true;
    Player::CitiesStars[1] = 3;
    Click(store->buttonPanel[3]->gameObject());
    Click("Mercenary0");
    ASSERT_NE(engine::FindObjectOfType<game::UIWindowStoreMercenary>(), nullptr);
    Click(*engine::GameObject::Find("ButtonOk"));
    EXPECT_TRUE(Player::UnitsTechMercenary[0]);
    EXPECT_EQ(Player::playerGems(), 10);
    Click("ButtonClose");
    EXPECT_EQ(engine::FindObjectOfType<game::UIStoreMenu>(), nullptr);
}

// Follows one card from the list through the selection to a slot and on to the attack multiplier.
// The window is opened by a direct call, and everything after that goes through the mouse.
TEST_F(CardsAndStoreSdlTest, TheBattleCardWindowTakesACardIntoASlotWithTheMouse) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    LoadMainScene(WorldScreen::Attack);
    Frames(35);
    Own(CardEffect::HeroesDamage, CardGrade::Bronze, 1);
    engine::GameObject::Find("MainController")
        ->GetComponent<game::UICampPanel>()
        ->ButtonPressCardsActivation();
    Frames(2);
    auto* window = engine::FindObjectOfType<game::UIInventoryMenu>();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->cardsScriptArray.size(), 1u);
    Click(window->cardsScriptArray[0]->gameObject());
    EXPECT_EQ(window->cardEffectSelected, CardEffect::HeroesDamage);
    // The second slot is used rather than the first, which shows that the clicked slot's index is
    // the one written to in the player's data.
    Click(window->transformSlot[1]->gameObject());
    EXPECT_EQ(Player::cardEffectActivated[1], CardEffect::HeroesDamage);
    Click("ButtonClose");
    // Read after the window has closed: the multiplier is 1 plus the card's bonus, here 35 percent
    // for a Bronze HeroesDamage card.
    EXPECT_FLOAT_EQ(game::CardsController::Power_Attack_DamageHero, 1.35f);
}

}  // namespace
