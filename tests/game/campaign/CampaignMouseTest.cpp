// The hero window, the gem tab and the card strip played with the mouse in the window backend, as a
// player plays them on the desktop.
#include <gtest/gtest.h>

#include "CampaignShots.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/CardMiniUI.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/PanelCardUI.h"
#include "game/campaign/cards/UIInventoryMenu.h"
#include "game/campaign/economy/UIStoreIAPs.h"
#include "game/campaign/upgrades/UIHeroSelector.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Plays with clicks on the drawn objects instead of calling their handlers, so a button that is
// covered or misplaced fails the test.
class CampaignMouseTest : public campaigntest::CampaignShotTest {};

TEST_F(CampaignMouseTest, HeroSlotToHeroWindowChooseRaiseThenTheGemTabsVideo) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver";
    LoadMainScene(WorldScreen::Upgrade);
    // Selector 0 stands at level 3 and selector 2 at level 7; the rest are at 0.
    Player::heroeLvl = {3, 0, 7, 0, 0, 0, 0};
    Player::heroeSelected = {game::HeroeType::None, game::HeroeType::None};
    // Exactly the price of one raise: the first takes level 3 to 4 and leaves no gem for the
    // second.
    Player::playerGems(1);
    Frames(35);
    auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    // Levels and selection were written directly, so the slot icons are refreshed before the first
    // one is clicked.
    camp->UpdateHeroeIcons();
    Frames(1);
    Click(camp->buttonHeroSlots[0]->gameObject());
    auto window = game::ZandoltInjector::the().InjectInstance<game::UIHeroesMenu>();
    ASSERT_TRUE(window);

    Click(window->heroSelectors[2]->buttonSelect->gameObject());
    // The window was opened from slot 0, so the chosen hero lands there.
    EXPECT_EQ(Player::heroeSelected[0], game::HeroeType::Arcani);
    Click(window->heroSelectors[0]->upgradeButton->gameObject());
    EXPECT_EQ(Player::heroeLvl[0], 4);
    EXPECT_EQ(Player::playerGems(), 0);

    // No gem left: the next raise opens the store's gem tab, whose first pack pays for one video.
    Click(window->heroSelectors[0]->upgradeButton->gameObject());
    // The raise was refused for want of gems, so the level stays at 4 while the store opens.
    EXPECT_EQ(Player::heroeLvl[0], 4);
    auto* gems = engine::FindObjectOfType<game::UIStoreIAPs>();
    ASSERT_NE(gems, nullptr);
    // The button has no field of its own here, so it is looked up by name beside the first pack's
    // price. The lookup gives null if it is missing, which the next assertion reports.
    engine::GameObject* watch =
        gems->textPriceIAP[0]->transform().parent()->Find("ButtonBuyIAP")
            ? &gems->textPriceIAP[0]->transform().parent()->Find("ButtonBuyIAP")->gameObject()
            : nullptr;
    ASSERT_NE(watch, nullptr);
    Click(*watch);
    // The gems arrive only after the video, so 90 frames pass before the balance is read: 0 + 40.
    Frames(3 * 30);
    EXPECT_EQ(Player::playerGems(), 40);
}

TEST_F(CampaignMouseTest, BeforeAnInvasionAMiniCardOpensTheCardWindowAndTheStartUsesTheCards) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver";
    LoadMainScene(WorldScreen::Attack);
    Player::tutorialSteps.fill(true);
    // The player owns a single bronze card. The two arrays run in parallel, so effect and grade at
    // the same index describe one card.
    Player::cardEffectArray = {game::CardEffect::SpearDamage};
    Player::cardGradeArray = {game::CardGrade::Bronze};
    Frames(3);
    auto strip = game::ZandoltInjector::the().InjectInstance<game::PanelCardUI>();
    ASSERT_TRUE(strip);
    // The strip is refreshed after the cards were written, so that its first mini card can be
    // clicked.
    strip->UpdateMiniCards();
    engine::GameObject::Find("MainController")->GetComponent<game::UIController>()->ShowLevelUI();
    Frames(20);
    Click(strip->cardsActive[0]->myButton->gameObject());
    auto* cards = engine::FindObjectOfType<game::UIInventoryMenu>();
    ASSERT_NE(cards, nullptr);
    // The player puts the card into the first slot and closes the window: the strip shows it.
    game::ZandoltInjector::the().InjectInstance<game::CardsController>()->ActivateCard(
        game::CardEffect::SpearDamage, game::CardGrade::Bronze, 0);
    Click(*engine::GameObject::Find("ButtonClose"));
    ASSERT_TRUE(strip->cardsActive[0] && strip->cardsActive[0]->imageEffect);
    Click(*engine::GameObject::Find("ButtonStartInvasion"));
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
    // The bronze card lifts the spear damage factor to 1.25. Starting the invasion also uses the
    // card up, so the player's list ends empty.
    EXPECT_FLOAT_EQ(game::CardsController::Power_Attack_DamageSpear, 1.25f);
    EXPECT_TRUE(Player::cardEffectArray.empty());
}

}  // namespace
