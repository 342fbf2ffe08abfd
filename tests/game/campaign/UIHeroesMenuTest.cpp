// The hero window opened from the camp's hero slot button: its rows, the price bands, the maximum,
// the slot rule, and the rows' callback on the camp's heroes signal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/upgrades/UIHeroSelector.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltFormatter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace {

using game::HeroeType;
using game::UIHeroesMenu;
using game::UIHeroSelector;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// Fixture for tests that write hero levels, gems and slot choices straight into the static player
// state. The camp has to be up before those writes, because loading it reads the saved state, and
// the writes have to come before Open, which lets the rows start from them.
class UIHeroesMenuTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene(WorldScreen::Upgrade);
        Play(1.1f);
    }
    // Looks the panel up by name on each call, so no reference is kept across a scene load. It
    // depends on SetUp having loaded the main scene.
    game::UICampPanel& Camp() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    // Opens the window from the camp's button for the slot, and lets the rows start.
    UIHeroesMenu& Open(int slot) {
        // The tests change heroeLvl without telling the camp, so the slot buttons are brought up
        // to date here. Without this the button for a newly owned hero would still be in the state
        // the scene loaded with.
        Camp().UpdateHeroeIcons();
        engine::Button* button = Camp().buttonHeroSlots[static_cast<std::size_t>(slot)].get();
        // A fatal ASSERT needs a function returning void, so a missing button is recorded here and
        // the throw below ends the test when no window follows.
        EXPECT_TRUE(button && button->gameObject().activeInHierarchy()) << "no button for slot " << slot;
        if (button) button->Press();
        Step();
        auto window = game::ZandoltInjector::the().InjectInstance<UIHeroesMenu>();
        if (!window) throw std::runtime_error("the hero window did not open");
        return *window;
    }
    // The index is the hero's index in heroeLvl, not the place in the visible list. With heroes 0
    // and 2 owned, the second row on screen is Row(window, 2) and Row(window, 1) throws.
    static UIHeroSelector& Row(UIHeroesMenu& window, int heroIndex) {
        UIHeroSelector* row = window.heroSelectors.at(static_cast<std::size_t>(heroIndex)).get();
        if (!row) throw std::runtime_error("no row for hero " + std::to_string(heroIndex));
        return *row;
    }
    // A missing text gives a readable mismatch instead of a null dereference. It is kept distinct
    // from "", which is what a statistic of 0 is expected to show.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
};

TEST_F(UIHeroesMenuTest, NoHeroOwnedGivesNoSlotButtonAndAnEmptyList) {
    Camp().UpdateHeroeIcons();
    EXPECT_FALSE(Camp().buttonHeroSlots[0]->gameObject().activeSelf());
    // Opened anyway (as a tavern hero lost again would leave it), the list is empty and flat.
    Camp().ButtonPressUpgradeHeroe(0);
    Step();
    auto window = game::ZandoltInjector::the().InjectInstance<UIHeroesMenu>();
    ASSERT_TRUE(window);
    // The list keeps one entry per hero index, owned or not, so an unowned hero is an empty
    // reference rather than a shorter list.
    EXPECT_EQ(window->heroSelectors.size(), 7u);
    for (const auto& row : window->heroSelectors) EXPECT_FALSE(row);
    EXPECT_FLOAT_EQ(window->transform_ContentList->sizeDelta().y, 0.0f);
}

// The levels are written for hero 2 first and hero 0 second, so a list in order of acquisition
// would fail the position checks. Two rows of 180 give the content height of 360.
TEST_F(UIHeroesMenuTest, OwnedHeroesAreListedInListOrder180Apart) {
    Player::heroeLvl[2] = 5;
    Player::heroeLvl[0] = 3;
    UIHeroesMenu& window = Open(1);
    EXPECT_TRUE(Camp().buttonHeroSlots[1]->gameObject().activeSelf());
    ASSERT_TRUE(window.heroSelectors[0] && window.heroSelectors[2]);
    for (int i : {1, 3, 4, 5, 6}) EXPECT_FALSE(window.heroSelectors[static_cast<std::size_t>(i)]) << i;
    const engine::RectTransform& first = engine::RectTransform::Of(Row(window, 0).gameObject());
    const engine::RectTransform& second = engine::RectTransform::Of(Row(window, 2).gameObject());
    EXPECT_FLOAT_EQ(first.anchoredPosition().y, 0.0f);
    // Hero 2 sits one step down, not two: the unowned hero 1 leaves no gap.
    EXPECT_FLOAT_EQ(second.anchoredPosition().y, -180.0f);
    EXPECT_FLOAT_EQ(second.offsetMin().x, 8.0f);
    EXPECT_FLOAT_EQ(second.offsetMax().x, -8.0f);
    EXPECT_FLOAT_EQ(window.transform_ContentList->sizeDelta().y, 360.0f);
    // The row carries the slot whose button opened the window, here the 1 given to Open, so that a
    // later choice fills that slot.
    EXPECT_EQ(Row(window, 2).heroSlotSelected, 1);
    EXPECT_EQ(Text(Row(window, 0).currentLevel), "3");
    // Arcani fights at range: the attack texts are its ranged attack.
    const auto arcani = Row(window, 2).heroData();
    // The expected figure is computed at level 5, the level stored above, with the same formatter
    // the game uses.
    EXPECT_EQ(Text(Row(window, 2).currentAttack),
              game::ZandoltFormatter::FormatNumber(arcani->GetHeroRangedAttack(5), "###"));
}

// Covers the border between two price bands. The raise from 19 costs 1 gem, so 5 gems become 4,
// and the row then quotes 2 for the raise from 20. No frame is stepped between the press and the
// checks, so the row has to refresh within the press itself.
TEST_F(UIHeroesMenuTest, RaisingAtLevel19Costs1GemThenShowsThePriceOf2) {
    Player::heroeLvl[0] = 19;
    Player::playerGems(5);
    UIHeroesMenu& window = Open(0);
    UIHeroSelector& row = Row(window, 0);
    EXPECT_EQ(Text(row.upgradePrice), "1");
    row.upgradeButton->Press();
    EXPECT_EQ(Player::playerGems(), 4);
    EXPECT_EQ(Player::heroeLvl[0], 20);
    EXPECT_EQ(Text(row.upgradePrice), "2");
    EXPECT_EQ(Text(row.currentLevel), "20");
    // The raise must also reach the stored preferences at once. The default of 0 makes a key that
    // was never written fail here.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroLevel_0", 0), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems", 0), 4);
}

TEST_F(UIHeroesMenuTest, TooFewGemsOpenTheStoresGemTabAndSpendNothing) {
    Player::heroeLvl[3] = 45;  // 3 gems a level
    Player::playerGems(2);
    UIHeroesMenu& window = Open(0);
    Row(window, 3).upgradeButton->Press();
    Step();
    // Both values are checked because a raise has two halves: with 2 gems against a price of 3,
    // neither the purse nor the level may move.
    EXPECT_EQ(Player::playerGems(), 2);
    EXPECT_EQ(Player::heroeLvl[3], 45);
    auto store = game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>();
    ASSERT_TRUE(store);
    EXPECT_EQ(static_cast<int>(store->panelSelected), 0);
}

TEST_F(UIHeroesMenuTest, AtLevel100TheNextValuesShowTheMaximumAndNoPressRaisesIt) {
    Player::heroeLvl[1] = 100;
    // Plenty of gems, so that the refusal below can come from the level limit alone and not from a
    // short purse.
    Player::playerGems(50);
    UIHeroesMenu& window = Open(0);
    UIHeroSelector& row = Row(window, 1);
    const std::string max = engine::Translations::Get("NORMAL/max_big");
    for (const auto* text :
         {&row.nextLevelHP, &row.nextLevelAttack, &row.nextLevelDefence, &row.upgradePrice})
        EXPECT_EQ(Text(*text), max);
    EXPECT_EQ((*row.nextLevelAttack).color(), row.colorTextNormal);
    EXPECT_FALSE(row.upgradeButton->interactable());
    // A press that reaches the row anyway (the button is only switched off) changes nothing.
    row.UpgradeCurrentHero();
    EXPECT_EQ(Player::heroeLvl[1], 100);
    EXPECT_EQ(Player::playerGems(), 50);
}

// Hero 0 is RomanCommander and already holds slot 1, so its row is barred while slot 0 is being
// filled. Heroes 2 and 4 are in neither slot and stay open to choice.
TEST_F(UIHeroesMenuTest, OnlyAHeroInNeitherSlotCanBeChosenAndEveryRowFollowsAChoice) {
    Player::heroeLvl[0] = 2;
    Player::heroeLvl[2] = 2;
    Player::heroeLvl[4] = 2;
    Player::heroeSelected = {HeroeType::None, HeroeType::RomanCommander};
    UIHeroesMenu& window = Open(0);
    EXPECT_FALSE(Row(window, 0).buttonSelect->interactable());
    EXPECT_TRUE(Row(window, 2).buttonSelect->interactable());
    EXPECT_TRUE(Row(window, 4).buttonSelect->interactable());

    Row(window, 2).buttonSelect->Press();
    EXPECT_EQ(Player::heroeSelected[0], HeroeType::Arcani);
    // The choice is saved as the enum's integer under a key that ends in the slot number.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("heroSelected_0", 0), static_cast<int>(HeroeType::Arcani));
    EXPECT_FALSE(Row(window, 2).buttonSelect->interactable());
    EXPECT_TRUE(Row(window, 4).buttonSelect->interactable());
    // Another choice for the same slot frees Arcani: the camp's heroes signal refreshes every row.
    Row(window, 4).buttonSelect->Press();
    EXPECT_TRUE(Row(window, 2).buttonSelect->interactable());
    EXPECT_FALSE(Row(window, 4).buttonSelect->interactable());
}

TEST_F(UIHeroesMenuTest, ANextLevelThatReadsTheSameIsNotMarkedBetter) {
    Player::heroeLvl[0] = 1;
    UIHeroesMenu& window = Open(0);
    UIHeroSelector& row = Row(window, 0);
    const game::HeroUnitData& hero = *row.heroData();
    // Uses the row's own number format, so two values compare equal here exactly when the window
    // would print the same text for them.
    auto shown = [](float v) {
        return game::ZandoltFormatter::FormatNumber(v, UIHeroSelector::NUMBER_FORMAT);
    };
    // The first level whose defence rises by less than the figure shows.
    int level = 0;
    // Tries raises from level 1 to level 98 and stops at the first hit, since level leaves 0. A
    // hit needs a real rise in defence whose two figures still print alike.
    for (int l = 1; l < 99 && level == 0; ++l)
        if (hero.GetHeroDefence(l + 1) > hero.GetHeroDefence(l) &&
            shown(hero.GetHeroDefence(l + 1)) == shown(hero.GetHeroDefence(l)))
            level = l;
    ASSERT_GT(level, 0) << "the table has no such level";
    Player::heroeLvl[0] = level;
    // The level was written directly, so the row is told to read it again. Otherwise its texts
    // would still be those of level 1.
    row.RefreshUI();
    EXPECT_EQ(Text(row.currentDefence), Text(row.nextLevelDefence));
    EXPECT_EQ(row.nextLevelDefence->color(), row.colorTextNormal) << "level " << level;
    // HP has to read differently at this level, or the check for the better colour below would
    // have nothing to show.
    ASSERT_NE(Text(row.currentHP), Text(row.nextLevelHP));
    EXPECT_EQ(row.nextLevelHP->color(), row.colorTextBetter);
}

TEST_F(UIHeroesMenuTest, AStatisticOf0ShowsEmpty) {
    Player::heroeLvl[0] = 1;
    UIHeroesMenu& window = Open(0);
    // Works on a copy, so setting the defence to 0 leaves the hero data that other rows and tests
    // read unchanged.
    auto weak = std::make_shared<game::HeroUnitData>(*Row(window, 0).heroData());
    weak->baseDefence = 0;
    Row(window, 0).SetHero(weak);
    EXPECT_EQ(Text(Row(window, 0).currentDefence), "");
    EXPECT_NE(Text(Row(window, 0).currentHP), "");
}

TEST_F(UIHeroesMenuTest, TheBackKeyClosesTheWindowAndTheRowsLeaveTheCampsSignal) {
    Player::heroeLvl[0] = 1;
    Player::heroeLvl[1] = 1;
    // The reference does not keep the row alive: it turns empty once the row is destroyed, which
    // the check after closing relies on.
    engine::Ref<UIHeroSelector> row = Open(0).heroSelectors[1];
    ASSERT_TRUE(row);
    // A freshly bound callback is enough to find the row's subscription, as it names the same
    // object and method.
    EXPECT_TRUE(Upgrades().onHeroesSetted.HasCallback(
        engine::Callback<>::Bind(row.get(), &UIHeroSelector::RefreshUI)));
    auto* stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>().get();
    ASSERT_NE(stack, nullptr);
    EXPECT_FALSE(stack->onBaseLayer());
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Step();
    // The key is released in a frame of its own, so Escape is not left held down for later input.
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Step();
    EXPECT_TRUE(stack->onBaseLayer());
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<UIHeroesMenu>());
    EXPECT_FALSE(row);
    // The camp's controller outlives the window: placing the heroes again reaches no gone row.
    EXPECT_NO_THROW(Upgrades().SetHeroes());
    EXPECT_NO_THROW(Upgrades().onHeroesSetted.Dispatch());
}

}  // namespace
