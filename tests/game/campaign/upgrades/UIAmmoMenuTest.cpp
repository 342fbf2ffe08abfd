// The ballista and catapult ammunition windows, opened by the camp's slot icons in the real main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/upgrades/UIAmmoMenu.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"
#include "support/LogLines.h"

namespace {

using game::UIAmmoMenu;
using Player = game::PlayerPrefsController;

// Picks the window a test runs against. The flag drives the fixture's helpers, and the name ends
// up in the test's name.
struct Kind {
    const char* name;
    bool ballista;
};
// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as Kind.
// Without it a failure would print the parameter's raw bytes.
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// Runs the same tests against both windows. The helpers choose between tower and catapult data by
// the parameter, so a test body stays free of most such choices.
class UIAmmoMenuTest : public battletest::BattleSceneTest, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        log.Listen();
    }
    // Looks the panel up on each call, so it can be used only after the main scene is loaded.
    game::UICampPanel& Panel() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    // The camp with two towers and a catapult built, the tutorial done.
    void LoadCamp() {
        // Order matters: the scene comes first, then the levels are written straight into the
        // player's fields, then the structures are rebuilt from them. The final panel update
        // brings out the icons of the slots that now exist, which Open relies on.
        LoadMainScene(game::WorldScreen::Upgrade);
        Play(1.1f);
        Player::tutorialSteps.fill(true);
        Player::WallLvl = 21;
        Player::TowerLvl = 2;
        Player::CatapultLvl = 1;
        Upgrades().SetInitialStructure(false);
        Step();
        Panel().UpdateUIUpgrade();
    }
    bool Ballista() const { return GetParam().ballista; }
    // Returns the button itself, so tests can press it or reach the icon image that sits on the
    // same object.
    engine::Button& SlotIcon(int slot) const {
        return Ballista() ? *Panel().buttonUpgradeTower[static_cast<std::size_t>(slot)]
                          : *Panel().buttonUpgradeCatapult[static_cast<std::size_t>(slot)];
    }
    // Opens slot 0's window with its camp icon.
    UIAmmoMenu& Open(int slot = 0) {
        EXPECT_TRUE(SlotIcon(slot).gameObject().activeInHierarchy()) << "the built slot's icon shows";
        SlotIcon(slot).Press();
        // Gives the press a frame to bring the window up before the injector is asked for it.
        Step();
        UIAmmoMenu* menu = nullptr;
        if (Ballista()) {
            auto w = game::ZandoltInjector::the().InjectInstance<game::UIBallistaMenu>();
            menu = w.get();
        } else {
            auto w = game::ZandoltInjector::the().InjectInstance<game::UICatapultMenu>();
            menu = w.get();
        }
        // ASSERT macros work only in functions that return void, so this one has to be an EXPECT.
        // The reference returned is good only while the window exists, which is why the test that
        // closes it keeps an engine::Ref.
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // The price for leaving level n is at index n - 1: at level 1 the first entry applies, at
    // level 99 the entry at 98.
    const std::vector<int>& SmallPrices() const {
        return Ballista() ? game::BalancePrefsController::price_TowerAmmoSmall
                          : game::BalancePrefsController::price_CatapultAmmoSmall;
    }
    // Hands out a reference to the player's own field, so tests both set the level and read what a
    // purchase made of it.
    int& SmallLevel() const { return Ballista() ? Player::TowerAmmoSmallLvl : Player::CatapultAmmoSmallLvl; }
    bool LoggedPart(const std::string& part) const { return log.HasPart(part); }
    testsupport::LogLines log;
};

// Works at the upper end of the price table, where the last purchase leads to level 100 and no
// entry is left for another.
TEST_P(UIAmmoMenuTest, AtLevelNinetyNineALineIsBoughtOnceThenShowsItsMaximum) {
    LoadCamp();
    const int prices = static_cast<int>(SmallPrices().size());
    // Pins the table's length, so that index 98 below is its last entry.
    ASSERT_EQ(prices, 99);
    SmallLevel() = 99;
    const int last = SmallPrices()[98];
    // The window opens with one coin too few, which puts the first check right at the limit.
    Player::playerMoneyDirect(static_cast<float>(last) - 1);
    UIAmmoMenu& w = Open();
    EXPECT_FALSE(w.buttonLvl[UIAmmoMenu::kSmall]->interactable()) << "one coin short";
    Player::playerMoneyDirect(static_cast<float>(last) + 10);
    // The money was written directly, so the open window is refreshed by hand before its button
    // can follow the new amount.
    w.Refresh(0);
    ASSERT_TRUE(w.buttonLvl[UIAmmoMenu::kSmall]->interactable());
    w.buttonLvl[UIAmmoMenu::kSmall]->Press();
    EXPECT_EQ(SmallLevel(), 100);
    // The balance was the price plus ten, so exactly one price has been taken.
    EXPECT_FLOAT_EQ(Player::playerMoney(), 10.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Ballista() ? "towerAmmoSmallLvl" : "catapultAmmoSmallLvl", -1), 100)
        << "the levels are saved";
    const std::string max = engine::Translations::Get("NORMAL/max_big");
    EXPECT_EQ(w.textDamageNew[UIAmmoMenu::kSmall]->text(), max);
    EXPECT_EQ(w.textPrice[UIAmmoMenu::kSmall]->text(), max);
    EXPECT_FALSE(w.buttonLvl[UIAmmoMenu::kSmall]->interactable());

    // A press the stale button lets through reads no price past the table and takes no coins.
    Player::playerMoneyDirect(1e9f);
    // Calls the purchase directly, past the locked button. With a billion coins at hand, a refusal
    // can come only from the missing price.
    w.BuyLevel(UIAmmoMenu::kSmall);
    EXPECT_EQ(SmallLevel(), 100);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1e9f);
}

// Empties the purse behind the open window's back. The button still accepts the press, so the
// purchase itself has to check the money again.
TEST_P(UIAmmoMenuTest, AStaleLevelButtonTakesNoCoinsItDoesNotHave) {
    LoadCamp();
    Player::playerMoneyDirect(1e6f);
    UIAmmoMenu& w = Open();
    ASSERT_TRUE(w.buttonLvl[UIAmmoMenu::kBig]->interactable());
    Player::playerMoneyDirect(0);
    w.buttonLvl[UIAmmoMenu::kBig]->Press();
    EXPECT_EQ(Ballista() ? Player::TowerAmmoBigLvl : Player::CatapultAmmoBigLvl, 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    // The test asks for no refresh, so the refused press must have updated the button.
    EXPECT_FALSE(w.buttonLvl[UIAmmoMenu::kBig]->interactable());
}

// A slot uses one line at a time, so choosing the small one has to move the lock and the banner
// over from the big one.
TEST_P(UIAmmoMenuTest, ChoosingALineSwitchesTheSlotAndItsIconAndTheChosenLineCannotBeChosenAgain) {
    LoadCamp();
    UIAmmoMenu& w = Open();
    EXPECT_FALSE(w.buttonSelect[UIAmmoMenu::kBig]->interactable()) << "slot 0 starts on the big line";
    EXPECT_TRUE(w.buttonSelect[UIAmmoMenu::kSmall]->interactable());
    EXPECT_TRUE(w.imageBannerSelected[UIAmmoMenu::kBig]->gameObject().activeSelf());
    // Read before the press, since the later check asks only that the colour differs, not which
    // one it becomes.
    const engine::Color before = SlotIcon(0).GetComponent<engine::Image>()->color();
    w.buttonSelect[UIAmmoMenu::kSmall]->Press();
    EXPECT_EQ(w.SlotLine(0), UIAmmoMenu::kSmall);
    EXPECT_TRUE(w.buttonSelect[UIAmmoMenu::kBig]->interactable());
    EXPECT_FALSE(w.buttonSelect[UIAmmoMenu::kSmall]->interactable());
    EXPECT_TRUE(w.imageBannerSelected[UIAmmoMenu::kSmall]->gameObject().activeSelf());
    EXPECT_FALSE(w.imageBannerSelected[UIAmmoMenu::kBig]->gameObject().activeSelf());
    EXPECT_NE(SlotIcon(0).GetComponent<engine::Image>()->color(), before)
        << "the camp's icon shows the new line";
}

// Opens the window twice and closes it a different way each time. The second opening also shows
// that the camp's icon still works after the first close.
TEST_P(UIAmmoMenuTest, TheWindowClosesByItsButtonAndTheBackKeyBackToTheCamp) {
    LoadCamp();
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    // The reference turns false once its object is destroyed, which lets the test ask about a
    // window that no longer exists.
    engine::Ref<UIAmmoMenu> w(&Open());
    EXPECT_FALSE(stack->onBaseLayer());
    stack->RouteBackKey();
    Step();
    EXPECT_FALSE(w);
    EXPECT_TRUE(stack->onBaseLayer());
    engine::Ref<UIAmmoMenu> again(&Open());
    again->ButtonClose();
    Step();
    EXPECT_FALSE(again);
    EXPECT_TRUE(stack->onBaseLayer());
}

TEST_P(UIAmmoMenuTest, InAColonyDefenceOnlyTheColonysLineShowsWithoutChoiceAndCanBeBought) {
    LoadCamp();
    // Slot 0 of the player's own camp starts on the big line, so a small panel can come only from
    // this colony data. Both it and the screen are set before the window opens.
    game::EnemyPrefsController::TowerAmmo.assign(6, game::TowerAmmoType::Small);
    game::EnemyPrefsController::CatapultAmmo.assign(2, game::CatapultAmmoType::Small);
    game::MainController::worldScreen = game::WorldScreen::Defend;
    Player::playerMoneyDirect(1e6f);
    UIAmmoMenu& w = Open();
    EXPECT_FALSE(w.transformPanel[UIAmmoMenu::kBig]->gameObject().activeSelf());
    ASSERT_TRUE(w.transformPanel[UIAmmoMenu::kSmall]->gameObject().activeSelf());
    // With one line left, its panel is anchored up to the far corner and takes the room that two
    // panels otherwise share.
    EXPECT_EQ(w.transformPanel[UIAmmoMenu::kSmall]->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(w.transformPanel[UIAmmoMenu::kSmall]->offsetMin(), (engine::Vector2{10, 20}));
    EXPECT_FALSE(w.buttonSelect[UIAmmoMenu::kBig]->gameObject().activeSelf());
    EXPECT_FALSE(w.buttonSelect[UIAmmoMenu::kSmall]->gameObject().activeSelf());
    EXPECT_EQ(w.transformMainWindow->offsetMax(), (engine::Vector2{-10, -181}));
    w.buttonLvl[UIAmmoMenu::kSmall]->Press();
    // The purchase raises the player's own level from 1 to 2, although the line shown was chosen
    // by the colony.
    EXPECT_EQ(SmallLevel(), 2);
}

// The names become the last part of each test's name, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Windows, UIAmmoMenuTest,
                         ::testing::Values(Kind{"Ballista", true}, Kind{"Catapult", false}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return std::string(info.param.name);
                         });

// Runs with TEST_F and therefore has no parameter. Helpers that call Ballista(), such as Open and
// SlotIcon, would stop the run, so the test below creates its window itself.
class UIBallistaMenuTest : public UIAmmoMenuTest {};

TEST_F(UIBallistaMenuTest, TheTowerTechnologyRaisesTheShownDamage) {
    LoadMainScene(game::WorldScreen::Upgrade);
    // Ten levels give a factor of 1.1. For the big bolts 4.4 x 1.1 = 4.84, shown in full, while
    // the small ones are cut to one decimal.
    Player::GeneralTechBase_TowerDamage = 10;
    Player::TowerAmmoSmallLvl = 1;
    Player::TowerAmmoBigLvl = 1;
    auto* root = engine::InstantiatePath(game::UIBallistaMenu::WINDOW_PATH);
    ASSERT_NE(root, nullptr);
    auto* w = root->GetComponent<game::UIBallistaMenu>();
    w->Initialize(3, {}, {}, {});
    EXPECT_EQ(w->textDamageOld[UIAmmoMenu::kSmall]->text(), "2.4") << "2.2 x 1.1 = 2.42";
    EXPECT_EQ(w->textDamageOld[UIAmmoMenu::kBig]->text(), "4.84") << "two decimals for the big bolts";
    EXPECT_EQ(w->lastTowerIndexSelected(), 3);
}

}  // namespace
