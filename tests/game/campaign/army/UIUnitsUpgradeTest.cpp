/*
 * Drives the troop technology window through its own buttons and checks what it shows, what it
 * charges and what it saves. Each test opens it from the camp with OpenFromCamp, which loads the
 * scene, applies the test's saved state and then presses the units button. The levels, coins and
 * tutorial flags are static player data shared with the window, so a change made behind an open
 * window needs one of its update calls before the buttons reflect it. Purchases by coins and by
 * video raise the same levels, with different rules on payment and timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/ui/UILayersController.h"

namespace {

using game::UIUnitsUpgrade;
using Player = game::PlayerPrefsController;
// Positions in UIUnitsUpgrade::lines, also used as the line argument of its press and reward
// methods.
constexpr int kMelee = 0;
constexpr int kSpear = 1;

class UIUnitsUpgradeTest : public armytest::ArmyWindowTest {
  protected:
    // The camp past its first second, the tutorial at `step` (-1: done), the window opened by the
    // camp's units button.
    // `arrange` sets the saved state up after the scene has loaded its own.
    void OpenFromCamp(int step = -1, const std::function<void()>& arrange = {}) {
        LoadMainScene(game::WorldScreen::Upgrade);
        // Created before the button is pressed, because the press queues an advertisement on this
        // instance.
        game::CallAdsMgr::Create();
        AddAnalytics();
        Play(1.1f);
        // The step and the arranged state come after the scene load, which would overwrite them,
        // and before the tutorial component and the window, which start from them.
        SetTutorialStep(step);
        if (arrange) arrange();
        if (step >= 0) engine::GameObject::Create("Tutorial")->AddComponent<game::TutorialController>();
        engine::GameObject* button = engine::GameObject::Find("ButtonUnits");
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(game::CallAdsMgr::_Instance);
        // Copied right after the press, before the next frame can take anything off the queue.
        queued = game::CallAdsMgr::_Instance->stackAdsId;
        // The window is looked up after this frame, which gives it time to open.
        Step();
        ASSERT_TRUE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>());
    }
    static void SetTutorialStep(int step) {
        // Step 8 sets flags 0 to 7 and leaves the rest false. Step -1 sets no flag, as the loop
        // does not run, and relies on the forced flag alone.
        Player::forceTutorialDone = step < 0;
        Player::tutorialSteps.fill(false);
        for (int i = 0; i < step; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    }
    static void FinishTutorial(bool finished) {
        engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, finished ? 1 : 0);
    }
    // Looked up afresh at each call and dereferenced unchecked, so it may be used only while the
    // window is open. Tests that expect it closed ask the injector directly.
    UIUnitsUpgrade& Tree() const { return *game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>(); }
    UIUnitsUpgrade::LinePanel& Line(int i) const { return Tree().lines[static_cast<std::size_t>(i)]; }
    bool Shown(const engine::Ref<engine::Button>& b) const { return b->gameObject().activeSelf(); }
    // Uses the label's number pattern, so 1500 is compared as "1,500".
    static std::string Price(int value) {
        return engine::FormatNumber(static_cast<float>(value), "###,###,##0");
    }

    // The advertisement ids waiting when the units button had just been pressed.
    std::vector<std::string> queued;
};

TEST_F(UIUnitsUpgradeTest, TheUnitsButtonOpensANewGamesTree) {
    OpenFromCamp(-1, [] { Player::playerMoneyDirect(0); });
    EXPECT_NE(std::find(queued.begin(), queued.end(), "119"), queued.end())
        << "the opener queues its interstitial";
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    EXPECT_EQ(stack->currentLayer().instance.get(), &Tree().gameObject());

    UIUnitsUpgrade::LinePanel& melee = Line(kMelee);
    EXPECT_EQ(melee.textNumber->text(), "I");
    EXPECT_EQ(melee.textName->text(), engine::Translations::Get("UNITS/melee0"));
    EXPECT_EQ(melee.textButtonPrice->text(), Price(game::BalancePrefsController::price_Soldiers_Melee[0]));
    // A line with no purchase already shows its first pip, which therefore marks the step on offer
    // and not a step bought.
    EXPECT_TRUE(melee.imageUpgradeLvl[0]->enabled());
    EXPECT_FALSE(melee.imageUpgradeLvl[1]->enabled());
    EXPECT_FALSE(melee.imageUpgradeLvl[2]->enabled());
    // With no coins the first price cannot be paid, so the button is disabled.
    EXPECT_FALSE(melee.buttonUpgrade->interactable());
    // Melee has no lock area. Area 0 belongs to the spear line, so areas are numbered one behind
    // the lines.
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Tree().objectAreaLocked[static_cast<std::size_t>(k)]->activeSelf()) << k;
        EXPECT_FALSE(Tree().objectAreaUnlocked[static_cast<std::size_t>(k)]->activeSelf()) << k;
    }
    // Each line shows its current tier open and the following one locked, and hides the one after
    // that.
    for (int i = 0; i < UIUnitsUpgrade::kLines; ++i) {
        const UIUnitsUpgrade::LinePanel& line = Line(i);
        EXPECT_TRUE(line.imageHistory[0]->gameObject().activeSelf());
        EXPECT_FALSE(line.objectHistoryLock[0]->activeSelf());
        EXPECT_TRUE(line.imageHistory[1]->gameObject().activeSelf()) << "the next tier shows, locked";
        EXPECT_TRUE(line.objectHistoryLock[1]->activeSelf());
        EXPECT_FALSE(line.imageHistory[2]->gameObject().activeSelf());
    }
}

TEST_F(UIUnitsUpgradeTest, TheThirdMeleePurchaseOpensSpearHereAndInTheArmyWindow) {
    // The price tables are read when the scene loads.
    const std::vector<int>& prices = game::BalancePrefsController::price_Soldiers_Melee;
    // The table is held by reference, so the entries loaded with the scene are visible inside the
    // lambda and below. A copy taken earlier would miss them.
    OpenFromCamp(-1, [&] {
        ASSERT_GE(prices.size(), 4u);
        // Coins for four steps while three are bought leave exactly prices[3], so a wrong charge
        // at any step shows in the balance.
        Player::playerMoneyDirect(static_cast<float>(prices[0] + prices[1] + prices[2] + prices[3]));
    });
    // The third press takes tier 0 from 2 to 3, which completes it and opens the spear line.
    for (int i = 0; i < 3; ++i) Line(kMelee).buttonUpgrade->Press();
    EXPECT_FLOAT_EQ(Player::playerMoney(), static_cast<float>(prices[3]));
    EXPECT_EQ(Player::UnitsTechMelee[0], 3);
    EXPECT_TRUE(Tree().objectAreaUnlocked[0]->activeSelf());
    EXPECT_FALSE(Tree().objectAreaLocked[0]->activeSelf());
    // The tier rolled over: numeral, name, price entry and pips start again.
    EXPECT_EQ(Line(kMelee).textNumber->text(), "II");
    EXPECT_EQ(Line(kMelee).textName->text(), engine::Translations::Get("UNITS/melee1"));
    // The price table runs on across tiers with three entries for each full one, so the first step
    // of tier II is entry 3.
    EXPECT_EQ(Line(kMelee).textButtonPrice->text(), Price(prices[3]));
    EXPECT_FALSE(Line(kMelee).imageUpgradeLvl[1]->enabled());
    EXPECT_FALSE(Line(kMelee).objectHistoryLock[1]->activeSelf());
    EXPECT_TRUE(Line(kMelee).objectHistoryLock[2]->activeSelf());
    // The default of -1 tells a key that was not written from a stored zero.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("unitsTechMelee_0", -1), 3) << "each purchase is saved";

    engine::SceneManager::LoadScene("MapScene");
    Step();
    Open(1);
    // Formation index 1 of the soldiers is the spear line, offered because melee tier 0 is
    // complete.
    EXPECT_NE(CardOf(game::ArmyType::Soldier, 1), nullptr) << "the army offers the spear line";
}

TEST_F(UIUnitsUpgradeTest, ALateTierScrollsItsPortraitsIntoView) {
    // Five complete tiers and one step in the sixth make index 5 the current tier, shown as VI.
    OpenFromCamp(-1, [] { Player::UnitsTechMelee = {3, 3, 3, 3, 3, 1, 0, 0, 0, 0}; });
    EXPECT_EQ(Tree().actualIndex[kMelee], 5);
    engine::RectTransform& content = *Line(kMelee).transformContentScroll;
    // The width grows with the current tier: 6 * 50 + 70 gives 370.
    EXPECT_FLOAT_EQ(content.sizeDelta().x, 6 * 50 + 70);
    const float next = Line(kMelee).imageHistory[6]->rectTransform().anchoredPosition().x;
    // The content shifts so that the next tier's portrait sits at 190. Were that portrait at 300,
    // the content would move to -110.
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 190 - next);
    EXPECT_EQ(Line(kMelee).textNumber->text(), "VI");
}

TEST_F(UIUnitsUpgradeTest, AtTheMaximumOnlyTheDisabledCoinButtonShows) {
    // Plenty of coins and a finished tutorial rule out the other reasons for a disabled coin
    // button or a hidden video button, leaving the maximum as the cause.
    OpenFromCamp(-1, [] {
        Player::UnitsTechMelee = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
        Player::playerMoneyDirect(1e6f);
        FinishTutorial(true);
    });
    const UIUnitsUpgrade::LinePanel& melee = Line(kMelee);
    EXPECT_EQ(melee.textButtonPrice->text(), engine::Translations::Get("NORMAL/max_big"));
    EXPECT_EQ(melee.textNumber->text(), "X");
    EXPECT_FALSE(melee.buttonUpgrade->interactable());
    EXPECT_TRUE(Shown(melee.buttonUpgrade));
    EXPECT_FALSE(Shown(melee.buttonUpgradeAds));
    // There is no further step, so no gain is shown, while the current values stay visible.
    for (const auto& gain : melee.textStatsNew) EXPECT_EQ(gain->text(), "");
    EXPECT_NE(melee.textStatsOld[0]->text(), "");

    // Calls the handler directly, past the button's interactable check, to prove that the handler
    // itself refuses a step beyond the maximum.
    Tree().ButtonPressUpgrade(kMelee);  // a press the button would not have let through
    EXPECT_EQ(Player::UnitsTechMelee[9], 2);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1e6f);
}

TEST_F(UIUnitsUpgradeTest, TheVideoButtonStandsInWhileCoinsAreShortAfterTheTutorial) {
    // With no coins but the tutorial unfinished, the coin button stays in view although it cannot
    // be paid.
    OpenFromCamp(-1, [] {
        Player::playerMoneyDirect(0);
        FinishTutorial(false);
    });
    EXPECT_TRUE(Shown(Line(kMelee).buttonUpgrade));
    EXPECT_FALSE(Shown(Line(kMelee).buttonUpgradeAds)) << "no video during the tutorial";

    FinishTutorial(true);
    // Neither the finished flag nor the new coins reach the buttons by themselves. This call makes
    // the window read them again.
    Tree().UpdateWindowExternal();
    EXPECT_FALSE(Shown(Line(kMelee).buttonUpgrade));
    EXPECT_TRUE(Shown(Line(kMelee).buttonUpgradeAds));

    Player::playerMoneyDirect(1e6f);  // colony income arrives
    Tree().UpdateWindowExternal();
    EXPECT_TRUE(Shown(Line(kMelee).buttonUpgrade));
    EXPECT_TRUE(Line(kMelee).buttonUpgrade->interactable());
    EXPECT_FALSE(Shown(Line(kMelee).buttonUpgradeAds));
}

TEST_F(UIUnitsUpgradeTest, AVideoRewardRaisesTheTierCurrentWhenItArrives) {
    // Tier 0 is one step short of complete, so the video and the coins compete for the same last
    // step.
    OpenFromCamp(-1, [] {
        Player::UnitsTechMelee[0] = 2;
        Player::playerMoneyDirect(0);
        FinishTutorial(true);
    });
    Line(kMelee).buttonUpgradeAds->Press();
    // While the video plays, coins arrive and buy the step the video was meant for.
    Player::playerMoneyDirect(1e6f);
    // The coin button was hidden while the player had no coins, and this refresh brings it back
    // before it is pressed.
    Tree().UpdateWindowStatus();
    Line(kMelee).buttonUpgrade->Press();
    ASSERT_EQ(Player::UnitsTechMelee[0], 3);
    // Read after the coin purchase, so the later comparison isolates the effect of the video.
    const float coins = Player::playerMoney();
    Step(60);  // the desktop publisher pays after the video's 1.5 s
    EXPECT_EQ(Player::UnitsTechMelee[0], 3) << "tier 0 does not run past 3";
    // The reward picks its tier on arrival: tier 0 was filled meanwhile, so the step goes to tier
    // 1, from 0 to 1.
    EXPECT_EQ(Player::UnitsTechMelee[1], 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), coins) << "a video costs no coins";
    EXPECT_EQ(Line(kMelee).textNumber->text(), "II");

    // A reward that arrives after the window closed is still given.
    Player::playerMoneyDirect(0);
    Tree().UpdateWindowStatus();
    Line(kMelee).buttonUpgradeAds->Press();
    // The window closes with the video still running. The reward must then take tier 1 from 1 to 2
    // without it.
    Tree().ButtonPressClose();
    Step(60);
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>());
    EXPECT_EQ(Player::UnitsTechMelee[1], 2);

    // A late or repeated reward on a line at its maximum gives nothing.
    Player::UnitsTechMelee = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
    // The grant is static and works on the player data, so it can be called with no window open.
    UIUnitsUpgrade::GrantVideoStep(kMelee);
    EXPECT_EQ(Player::UnitsTechMelee[9], 2);
    EXPECT_TRUE(Logged("at its maximum, nothing given"));
}

TEST_F(UIUnitsUpgradeTest, AStaleCoinPressIsRefused) {
    int price = 0;
    // The price is captured by reference because the table is filled by the scene load inside
    // OpenFromCamp.
    OpenFromCamp(-1, [&] {
        price = game::BalancePrefsController::price_Soldiers_Spear.at(0);
        // A complete first melee tier opens the spear line. Without it the spear button would be
        // locked whatever the coins.
        Player::UnitsTechMelee[0] = 3;
        Player::playerMoneyDirect(static_cast<float>(price));
    });
    ASSERT_TRUE(Line(kSpear).buttonUpgrade->interactable());
    // One coin short and no refresh: the button still looks affordable, so the press reaches the
    // handler, which has to check the coins again.
    Player::playerMoneyDirect(static_cast<float>(price - 1));  // spent elsewhere since the refresh
    Line(kSpear).buttonUpgrade->Press();
    EXPECT_EQ(Player::UnitsTechSpear[0], 0);
    EXPECT_FLOAT_EQ(Player::playerMoney(), static_cast<float>(price - 1));
    // The refused press also refreshes the window, so the button now matches the real balance.
    EXPECT_FALSE(Line(kSpear).buttonUpgrade->interactable());
}

TEST_F(UIUnitsUpgradeTest, TheTutorialStepsOfTheWindowAndItsBackKey) {
    // Starts with steps 0 to 7 done, so buying the first melee step is what moves the tutorial on
    // to step 9.
    OpenFromCamp(8, [] { Player::playerMoneyDirect(1e6f); });
    Line(kMelee).buttonUpgrade->Press();
    EXPECT_TRUE(Logged("TutorialController: step 9"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_11")) << "the once-only event was sent";

    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    // The back key is routed through the layer stack, and the window must ignore it at this stage
    // of the tutorial.
    stack->RouteBackKey();
    Step();
    EXPECT_TRUE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>())
        << "no back key before step 27";

    // Sets the flags up to step 9 by hand, so that closing the window is the action the tutorial
    // waits for.
    SetTutorialStep(10);
    Tree().ButtonPressClose();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_12")) << "the once-only event was sent";
    Step();
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>());
    // Closing must also take the window off the layer stack, or the next back key would be sent to
    // a layer that is gone.
    EXPECT_TRUE(stack->onBaseLayer());

    SetTutorialStep(-1);
    // This has to follow SetTutorialStep(-1), which clears all the flags. The back key looks for
    // its step among them.
    Player::tutorialSteps.fill(true);
    // The tutorial's step 10 hid the camp's troop button; past the tutorial the camp shows it.
    auto* camp = engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    ASSERT_TRUE(camp && camp->buttonUnits);
    camp->buttonUnits->gameObject().SetActive(true);
    camp->buttonUnits->Press();
    Step();
    ASSERT_TRUE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>());
    // The same key that was ignored earlier now closes the window, since all the tutorial steps
    // are done.
    stack->RouteBackKey();
    Step();
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<UIUnitsUpgrade>());
}

}  // namespace
