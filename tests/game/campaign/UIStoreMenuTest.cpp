// The store and its purchase windows over the real main scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/UIStoreChests.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/cards/UIStoreMercenaries.h"
#include "game/campaign/cards/UIWindowStoreChest.h"
#include "game/campaign/cards/UIWindowStoreHero.h"
#include "game/campaign/cards/UIWindowStoreMercenary.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UILayersController.h"

namespace {

using game::UIStoreMenu;
using Panel = game::UIStoreMenu::WindowPanel;
using Player = game::PlayerPrefsController;

// Opens the store from the camp with a chosen balance and tab, then works its buttons and windows
// directly. Tab 1 holds the chests, 2 the heroes and 3 the mercenaries.
class UIStoreMenuTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // The language is fixed before the scene loads, because some checks compare literal
        // English such as "Empire 40%".
        engine::GameObject::Create("TranslationsController")
            ->AddComponent<game::TranslationsController>()
            ->ChangeLanguageByKey("en");
        LoadMainScene();
        Play(1.1f);
    }
    // The store as the camp's store button opens it, at a tab.
    UIStoreMenu& Store(int tab, int gems) {
        // The balance is set before the store opens, so the store is built with it.
        Player::playerGemsDirect(gems);
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->ButtonPressStore(tab);
        Step();
        auto* store = engine::FindObjectOfType<UIStoreMenu>();
        if (!store) throw std::runtime_error("the store did not open");
        return *store;
    }
    // Empire completion in 1/484 steps of 100 %: the capital and cities held with stars.
    static void EmpireUnits(int units) {
        // Both arrays are cleared first, so a second call replaces the earlier state instead of
        // adding to it. A city is worth up to 4 units, one for holding it and one for each of
        // three stars: 193 units make 48 full cities (192) and one city without stars.
        Player::CitiesConquered.fill(false);
        Player::CitiesStars.fill(0);
        for (size_t city = 0; units > 0; ++city) {
            const int here = std::min(units, 4);
            Player::CitiesConquered[city] = true;
            Player::CitiesStars[city] = here - 1;
            units -= here;
        }
    }
    // A button that isn't there counts as inactive. Only the button's own flag is read, not that
    // of its parents.
    static bool Active(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
    // Depth of the window stack: 0 for the bare camp, 1 with the store open, 2 with a window or
    // the unlock animation above it.
    static int Layer() { return engine::FindObjectOfType<game::UILayersController>()->currentLayerIndex(); }
    // Calls the layer controller directly, so no key event or frame is needed; closing still takes
    // a Step before a lookup misses the window.
    static void BackKey() { engine::FindObjectOfType<game::UILayersController>()->RouteBackKey(); }
};

TEST_F(UIStoreMenuTest, TooFewGemsForAChestLeadToTheGemPacksAndAChestBoughtOpensAtOnce) {
    UIStoreMenu& store = Store(1, 9);
    ASSERT_TRUE(store.uiStoreChests);
    EXPECT_EQ(store.uiStoreChests->textPriceChest[2]->text(), "20");
    // With 9 gems the press opens no purchase window but moves the store to its gem packs.
    store.uiStoreChests->ButtonBuyChest(0);
    EXPECT_EQ(store.panelSelected, Panel::Crystals);
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowStoreChest>(), nullptr);
    EXPECT_TRUE(store.imageGlowSubtitle->enabled());
    EXPECT_EQ(store.textTitle->text(), engine::Translations::Get("STORE/title_iap"));
    // A stale OK is refused by the buy itself.
    store.BuyChest(0);
    EXPECT_EQ(Player::playerGems(), 9);
    EXPECT_TRUE(Player::cardEffectArray.empty());

    Player::playerGemsDirect(25);
    // The failed purchase left the store on the gem packs, so the chests tab has to be selected
    // again before its panel is used.
    store.ButtonPanel(1);
    store.uiStoreChests->ButtonBuyChest(2);
    auto* window = engine::FindObjectOfType<game::UIWindowStoreChest>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textTitle->text(), engine::Translations::Get("STORE/chest_gold_title"));
    EXPECT_EQ(window->textPrice->text(), "20");
    window->ButtonOk();
    Step();
    // 25 gems less the price of 20.
    EXPECT_EQ(Player::playerGems(), 5);
    // The two cards already belong to the player one frame after OK, while the chest is still on
    // screen.
    EXPECT_EQ(Player::cardGradeArray.size(), 2u);
    EXPECT_NE(engine::FindObjectOfType<game::ChestController>(), nullptr);
    // Both the store's own counter and the camp display behind it must follow the purchase.
    EXPECT_EQ(store.textCrystals->text(), "5");
    EXPECT_EQ(engine::GameObject::Find("MainController")->GetComponent<game::UIController>()->lastPlayerGems,
              5);
}

// Steps over the 40 % threshold by the smallest unit: 193/484 is 39.88 % and 194/484 is 40.08 %.
// The label shows a rounded figure, so only the exact share may decide.
TEST_F(UIStoreMenuTest, AMercenaryStaysLockedJustBelowItsRequirement) {
    EmpireUnits(193);  // 39.88 %
    UIStoreMenu& store = Store(3, 500);
    game::UIStoreMercenaries& panel = *store.uiStoreMercenaries;
    EXPECT_TRUE(panel.textRequirementMercenary[5]->gameObject().activeSelf());
    EXPECT_EQ(panel.textRequirementMercenary[5]->text(), "Empire 40%");
    // A whole percentage is written without decimals, a fraction with one.
    EXPECT_EQ(game::UIStoreMercenaries::RequirementText(0), "Empire 1.6%");
    EXPECT_FALSE(panel.mercenaryUnlockedHide[5]->activeSelf());
    // At the same 39.88 % mercenary 4 has its object active and 5 has not, so each slot is judged
    // by its own requirement.
    EXPECT_TRUE(panel.mercenaryUnlockedHide[4]->activeSelf());
    panel.ButtonBuyMercenary(5);
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowStoreMercenary>(), nullptr);
    store.BuyMercenary(5);  // nor does a stale OK hire it
    EXPECT_FALSE(Player::UnitsTechMercenary[5]);

    EmpireUnits(194);  // 40.08 %
    // Completion changed underneath the open store, so its panel is told to refresh. From here the
    // panel is reached through the store again, not through the reference taken before the
    // refresh.
    store.UpdatePanel();
    store.uiStoreMercenaries->ButtonBuyMercenary(5);
    auto* window = engine::FindObjectOfType<game::UIWindowStoreMercenary>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textPrice->text(), "80");
    window->ButtonOk();
    Step();
    EXPECT_TRUE(Player::UnitsTechMercenary[5]);
    // 500 gems less 80, in memory and in the saved preferences alike.
    EXPECT_EQ(Player::playerGems(), 420);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems"), 420);
    EXPECT_TRUE(store.uiStoreMercenaries->mercenaryUnlockedShow[5]->activeSelf());
    // The unlock animation stands over the store for its 3 s, then the store is on top again.
    EXPECT_EQ(Layer(), 2);
    // 100 frames at 30 a second are 3.3 s, just past the animation's 3 s.
    Step(100);
    EXPECT_EQ(Layer(), 1);
}

// While the tutorial flag is set the player can't leave: the close button and the gem tab are
// hidden and the back key does nothing. Buying hero 2, which is free, clears the flag and gives
// the buttons back.
TEST_F(UIStoreMenuTest, TheHeroTutorialKeepsTheStoreOnItsHeroUntilHeroTwoIsBought) {
    Player::heroeLvl.fill(0);
    // The flag is static and must be set before the store opens, since the store chooses its
    // visible buttons from it.
    game::UIStoreHeroes::IsUnlockingTutorial = true;
    UIStoreMenu& store = Store(2, 0);
    EXPECT_FALSE(Active(store.buttonClose));
    EXPECT_FALSE(Active(store.buttonPanel[0]));
    EXPECT_TRUE(Active(store.buttonPanel[2]));
    BackKey();
    Step();
    // Comparing addresses shows that the same store survived the back key, not a new one in its
    // place.
    ASSERT_EQ(engine::FindObjectOfType<UIStoreMenu>(), &store);
    game::UIStoreHeroes& heroes = *store.uiStoreHeroes;
    // Cheapest first, each slot buying the hero it shows.
    EXPECT_EQ(
        (std::vector<int>{heroes.SlotHero(0), heroes.SlotHero(1), heroes.SlotHero(2), heroes.SlotHero(3)}),
        (std::vector<int>{2, 3, 1, 0}));
    EXPECT_EQ(heroes.textPriceHero[0]->text(), engine::Translations::Get("BANK/free"));
    EXPECT_EQ(heroes.textPriceHero[3]->text(), "400");
    // The argument is a hero's index, not a slot: hero 1 stands in slot 2.
    heroes.ButtonBuyHero(1);  // not the tutorial's hero
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowStoreHero>(), nullptr);
    heroes.ButtonBuyHero(heroes.SlotHero(0));
    auto* window = engine::FindObjectOfType<game::UIWindowStoreHero>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textPrice->text(), engine::Translations::Get("BANK/free"));
    // The title names the hero, as its store slot and its unlock popup do.
    EXPECT_EQ(window->textTitle->text(), engine::Translations::Get("MAP/invasion_unit_hero2"));
    // If a missing term came back as its own key, the comparison above would hold for two
    // untranslated texts; this rules that out.
    EXPECT_NE(window->textTitle->text(), "MAP/invasion_unit_hero2") << "the term is in the table";
    window->ButtonOk();
    Step();
    // Buying sets the hero to level 1, and the balance of 0 is untouched.
    EXPECT_EQ(Player::heroeLvl[2], 1);
    EXPECT_EQ(Player::playerGems(), 0);
    EXPECT_FALSE(game::UIStoreHeroes::IsUnlockingTutorial);
    for (const auto& tab : store.buttonPanel) EXPECT_TRUE(Active(tab));
    EXPECT_TRUE(Active(store.buttonClose));
    EXPECT_TRUE(store.uiStoreHeroes->heroUnlockedShow[0]->activeSelf());
}

// Asks for tab 2 while hero 2 is not owned and no tutorial is set: the tab stays hidden and can't
// be pressed. The purchase windows are therefore created directly.
TEST_F(UIStoreMenuTest, TheHeroesTabWaitsForHeroTwoAndTooFewGemsForAHeroSpendNothing) {
    Player::heroeLvl.fill(0);
    UIStoreMenu& store = Store(2, 150);
    EXPECT_FALSE(Active(store.buttonPanel[2]));
    EXPECT_TRUE(Active(store.buttonPanel[3]));
    EXPECT_FALSE(store.buttonPanel[2]->interactable());
    auto hero = game::UIWindowStoreHero::Create(engine::Ref<UIStoreMenu>(&store), {}, 1);
    ASSERT_TRUE(hero);
    // With 150 gems, too few for hero 1, OK closes the window and moves the store to the gem packs
    // without spending or unlocking.
    hero->ButtonOk();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowStoreHero>(), nullptr);
    EXPECT_EQ(store.panelSelected, Panel::Crystals);
    EXPECT_EQ(Player::playerGems(), 150);
    EXPECT_EQ(Player::heroeLvl[1], 0);
    store.BuyHero(1);  // and the buy refuses it too
    EXPECT_EQ(Player::heroeLvl[1], 0);

    auto roman = game::UIWindowStoreHero::Create(engine::Ref<UIStoreMenu>(&store), {}, 0);
    EXPECT_EQ(roman->textPrice->text(), "400");
    EXPECT_NE(roman->textHeroDescription->text().find("attack"), std::string::npos)
        << roman->textHeroDescription->text();
    // The hero is still at level 0, but the window shows his level 1 figures, the level a purchase
    // gives.
    EXPECT_EQ(roman->textStatsHp->text(),
              engine::FormatNumber(store.configHeroesData->heroes[0]->GetHeroHealth(1), "###,###,##0"));
    const auto& heroes = store.configHeroesData->heroes;
    EXPECT_EQ(roman->textStatsAttack->text(),
              engine::FormatNumber(heroes[0]->GetHeroAttack(1), "###,###,##0"));
    // Arcani is an archer: his window shows the attack he fights with.
    ASSERT_TRUE(heroes[2]->rangedHero);
    // The two attacks must differ, or the check below would pass whichever of them the window
    // showed.
    ASSERT_NE(heroes[2]->GetHeroRangedAttack(1), heroes[2]->GetHeroAttack(1));
    auto arcani = game::UIWindowStoreHero::Create(engine::Ref<UIStoreMenu>(&store), {}, 2);
    EXPECT_EQ(arcani->textStatsAttack->text(),
              engine::FormatNumber(heroes[2]->GetHeroRangedAttack(1), "###,###,##0"));
}

// Each back key takes only the topmost layer, so the depth goes from 2 to 1 to 0. Leaving the
// purchase window this way costs nothing.
TEST_F(UIStoreMenuTest, TheBackKeyClosesThePurchaseWindowOnlyThenTheStore) {
    UIStoreMenu& store = Store(1, 100);
    store.uiStoreChests->ButtonBuyChest(0);
    ASSERT_NE(engine::FindObjectOfType<game::UIWindowStoreChest>(), nullptr);
    EXPECT_EQ(Layer(), 2);
    BackKey();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::UIWindowStoreChest>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<UIStoreMenu>(), &store);
    EXPECT_EQ(Player::playerGems(), 100);
    store.ButtonPanel(1);  // the selected tab again does nothing
    EXPECT_TRUE(store.uiStoreChests);
    BackKey();
    Step();
    EXPECT_EQ(engine::FindObjectOfType<UIStoreMenu>(), nullptr);
    EXPECT_EQ(Layer(), 0);
}

}  // namespace
