/*
 * Runs the camp panel inside the real main scene and checks its rows, bank, supplies, technology,
 * slot and hero buttons against chosen saved state. A test loads the scene, writes static player,
 * enemy, bank or strip state, refreshes the panel or presses a button, and reads back widgets,
 * that state or the log. For the camp's rows the order is load, write, UpdateUIUpgrade, press,
 * since writing a static value does not redraw them. Tests about a colony's defence or the bank
 * button's visibility write their state before the load, because the scene is laid out from it.
 * Parameterised suites hold the thresholds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowPause.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/ui/UIGenericDialog.h"
#include "support/GameWindow.h"
#include "support/LogLines.h"

namespace {

using game::UICampPanel;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

class UICampPanelTest : public battletest::BattleSceneTest {
  protected:
    // The log starts listening before a test loads its scene, so lines written during loading are
    // heard too.
    void SetUp() override {
        BattleSceneTest::SetUp();
        log.Listen();
    }
    // Looked up afresh on each call, because a test may load the scene twice and a kept reference
    // would point into the old one. A main scene must be loaded first: the result of Find is used
    // without a check.
    UICampPanel& Panel() const { return *engine::GameObject::Find("MainController")->GetComponent<UICampPanel>(); }
    // The camp, its first second over, with the tutorial at `step` (-1: done).
    void LoadCamp(int step = -1) {
        LoadMainScene(WorldScreen::Upgrade);
        // Passes the first second, during which the next-wave button refuses presses; without it a
        // test could not start a wave right after LoadCamp.
        Play(1.1f);
        // Runs after the load, so the scene itself starts with the tutorial state that was there
        // before; tests that need the new step shown on the rows refresh the panel afterwards.
        SetTutorialStep(step);
    }
    static void SetTutorialStep(int step) {
        // Every step done is how the game keeps a finished tutorial; one under way has no end marks.
        if (step >= 0)
            for (const char* mark : {UICampPanel::FINISH_TUTORIAL_KEY, UICampPanel::IS_OVER_TUTORIAL_KEY})
                engine::PlayerPrefs::DeleteKey(mark);
        // Filling first wipes what an earlier call set. With step 5 all flags become false and the
        // loop then sets 0 to 4, leaving 5 as the first open step. With -1 all flags become true,
        // the loop does nothing, and the end marks are left as they are.
        Player::tutorialSteps.fill(step < 0);
        for (int i = 0; i < step; ++i) Player::tutorialSteps[static_cast<std::size_t>(i)] = true;
    }
    bool Logged(const std::string& text) const { return log.Has(text); }
    bool LoggedPart(const std::string& part) const { return log.HasPart(part); }
    // The index is the row's number: 0 is the wall and 1 the archers, while the tower and catapult
    // rows are reached through the panel's own constants. Video and PriceText take the same index,
    // so one number addresses a whole row.
    engine::Button& Coin(int upgrade) const { return *Panel().upgradeButtons[static_cast<std::size_t>(upgrade)]; }
    engine::Button& Video(int upgrade) const { return *Panel().upgradeButtonsAds[static_cast<std::size_t>(upgrade)]; }
    std::string PriceText(int upgrade) const { return Panel().upgradeTextPrice[static_cast<std::size_t>(upgrade)]->text(); }

    testsupport::LogLines log;
};

// ---- The rows ----

struct RowCase {
    // Also becomes the test's suffix, so it must be unique within the suite and made of letters
    // and digits, as googletest requires.
    const char* name;
    // Also the index of the next level's price in price_Walls; not used when atMaximum is set.
    int wallLvl;
    int coinsShort;  // coins below the price (negative: more than the price)
    bool tutorialFinished;
    bool atMaximum;
    // What one refresh must produce. In the four cases below exactly one of the two buttons is
    // shown: the coin button, pressable or not, or the video button in its place.
    bool coinShown, coinInteractable, videoShown;
};
// googletest finds this overload through the argument's namespace and prints the case's name in
// failures instead of its raw bytes. It has to stay beside the struct; the other case types below
// do the same.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class WallRowTest : public UICampPanelTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(WallRowTest, TheWallsButtonsFollowCoinsTutorialAndMaximum) {
    const RowCase& c = GetParam();
    LoadCamp();
    // A tutorial still under way has no end mark.
    if (c.tutorialFinished)
        engine::PlayerPrefs::SetInt(UICampPanel::FINISH_TUTORIAL_KEY, 1);
    else
        engine::PlayerPrefs::DeleteKey(UICampPanel::FINISH_TUTORIAL_KEY);
    // The price at index L buys the step from level L to L + 1, so a level equal to the number of
    // prices has nothing left to buy.
    const int levels = static_cast<int>(game::BalancePrefsController::price_Walls.size());
    Player::WallLvl = c.atMaximum ? levels : c.wallLvl;
    // At the maximum the index would lie one past the last price, so the lookup is skipped and the
    // price counts as 0.
    const int price = c.atMaximum ? 0 : game::BalancePrefsController::price_Walls[static_cast<std::size_t>(c.wallLvl)];
    // With coinsShort 1 the player holds price - 1; with -1000000 at the maximum, 0 + 1000000
    // coins, which shows that the disabled button there is not due to a lack of money. The max
    // keeps the purse from going below zero.
    Player::playerMoneyDirect(static_cast<float>(std::max(0, price - c.coinsShort)));
    Panel().UpdateUIUpgrade();

    EXPECT_EQ(Coin(0).gameObject().activeSelf(), c.coinShown);
    EXPECT_EQ(Coin(0).interactable(), c.coinInteractable);
    EXPECT_EQ(Video(0).gameObject().activeSelf(), c.videoShown);
    // Affordable or not, the text names the next level's price; at the maximum, the translated mark.
    EXPECT_EQ(PriceText(0), c.atMaximum ? engine::Translations::Get("NORMAL/max_big")
                                        : engine::FormatNumber(static_cast<float>(price), "###,###,##0"));
}

// The two OneShort cases differ in the end mark alone: after the tutorial the video button
// replaces the coin button, during it the coin button stays visible but cannot be pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallRowTest,
    ::testing::Values(RowCase{"Affordable", 2, 0, true, false, true, true, false},
                      RowCase{"OneShortAfterTheTutorial", 2, 1, true, false, false, false, true},
                      RowCase{"OneShortDuringTheTutorial", 2, 1, false, false, true, false, false},
                      RowCase{"AtTheMaximum", 0, -1000000, true, true, true, false, false}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(UICampPanelTest, PriceTextFollowsTheLevelEvenWhenUnaffordable) {
    LoadCamp();
    Player::WallLvl = 1;
    Player::playerMoneyDirect(1000000);
    Panel().UpdateUIUpgrade();
    // The first refresh wrote the price at index 1. If the unaffordable branch left the text
    // alone, that old price would still stand after the second refresh and differ from the one at
    // index 2.
    Player::WallLvl = 2;
    Player::playerMoneyDirect(0);
    Panel().UpdateUIUpgrade();
    EXPECT_EQ(PriceText(0), engine::FormatNumber(static_cast<float>(game::BalancePrefsController::price_Walls[2]),
                                                 "###,###,##0"));
}

// Pins the tower row to wall level 3 exactly, by testing 2 and 3. For the catapult row it fixes
// just two points: hidden at 3, shown at 21.
TEST_F(UICampPanelTest, TowerAndCatapultRowsAppearWithTheWall) {
    LoadCamp();
    Player::WallLvl = 2;
    Panel().UpdateUIUpgrade();
    EXPECT_FALSE(Panel().subCanvasTowers->activeSelf());
    Player::WallLvl = 3;
    Panel().UpdateUIUpgrade();
    EXPECT_TRUE(Panel().subCanvasTowers->activeSelf());
    EXPECT_FALSE(Panel().subCanvasCatapults->activeSelf());
    Player::WallLvl = 21;
    Panel().UpdateUIUpgrade();
    EXPECT_TRUE(Panel().subCanvasCatapults->activeSelf());
}

// ---- Buying ----

TEST_F(UICampPanelTest, BuyingTheWallTakesItsPriceAndRaisesTheLevel) {
    LoadCamp();
    Player::WallLvl = 1;
    const int price = game::BalancePrefsController::price_Walls[1];
    // The five coins on top make the remainder exact: a balance of 5 afterwards means that the
    // price, no more and no less, was taken.
    Player::playerMoneyDirect(static_cast<float>(price + 5));
    Panel().UpdateUIUpgrade();
    Coin(0).Press();
    EXPECT_EQ(Player::WallLvl, 2);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 5.0f);
    // The default of -1 separates a key that was never written from a saved level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("wallLvl", -1), 2) << "the buildings are saved";
}

TEST_F(UICampPanelTest, AStaleCoinButtonNeverDrivesCoinsBelowZeroNorReadsPastThePrices) {
    LoadCamp();
    Player::ArchersLvl = 0;
    Player::playerMoneyDirect(static_cast<float>(game::BalancePrefsController::price_Archers[0]));
    Panel().UpdateUIUpgrade();
    ASSERT_TRUE(Coin(1).interactable());
    Player::playerMoneyDirect(0);  // spent elsewhere; the button was not refreshed
    // Calls the handler directly, past the button's stale interactable state, so the refusal has
    // to come from the handler's own look at the coins.
    Panel().ButtonPressUpgradeArcher();
    EXPECT_EQ(Player::ArchersLvl, 0);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    EXPECT_FALSE(Coin(1).interactable()) << "the refused press refreshes the row";

    // The level now equals the number of prices, so reading the next price would run past the end.
    // The huge purse below rules out a shortage of coins as the reason for the refusal.
    Player::ArchersLvl = static_cast<int>(game::BalancePrefsController::price_Archers.size());
    Player::playerMoneyDirect(1e9f);
    Panel().ButtonPressUpgradeArcher();
    EXPECT_EQ(Player::ArchersLvl, static_cast<int>(game::BalancePrefsController::price_Archers.size()));
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1e9f);
}

TEST_F(UICampPanelTest, TheVictoriesStripBlocksCoinAndVideoPresses) {
    LoadCamp();
    // With the tutorial marked finished and plenty of coins, the waiting strip is the one thing
    // left that can stop the two presses.
    engine::PlayerPrefs::SetInt(UICampPanel::FINISH_TUTORIAL_KEY, 1);
    Player::playerMoneyDirect(1e9f);
    game::VictoriesUI::IsRequiredIdleScreen = true;
    Panel().ButtonPressUpgradeWall();
    Panel().ButtonPressUpgradeWallAds();
    // Long enough for a video to have played and paid, had one started; checking right after the
    // press would miss a late reward.
    Step(60);
    EXPECT_EQ(Player::WallLvl, 0);
    EXPECT_FALSE(LoggedPart("VyrCallIOS(50")) << "no video is played while the strip waits";
}

TEST_F(UICampPanelTest, AWatchedVideoRaisesTheLevelWithoutTakingCoins) {
    LoadCamp();
    engine::PlayerPrefs::SetInt(UICampPanel::FINISH_TUTORIAL_KEY, 1);
    // Three coins do not buy the first wall level, so the row offers the video. The same three
    // must still be there after the reward.
    Player::playerMoneyDirect(3);
    Panel().UpdateUIUpgrade();
    ASSERT_TRUE(Video(0).gameObject().activeSelf());
    Video(0).Press();
    Step(60);  // the desktop publisher pays after the video's 1.5 s
    EXPECT_EQ(Player::WallLvl, 1);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 3.0f);

    // The strip that appears while the video plays takes the reward.
    Video(0).Press();
    // Raised after the press, so the press itself meets no strip and the video starts. The level
    // staying at 1 shows that the flag counts again when the reward falls due.
    game::VictoriesUI::IsRequiredIdleScreen = true;
    Step(60);
    EXPECT_EQ(Player::WallLvl, 1);
}

// ---- The tutorial ----

TEST_F(UICampPanelTest, AtStepFiveBothBuildingsLeadToStepSix) {
    // Steps 0 to 4 are done and 5 is open, so the purchases below count as moves of the tutorial.
    LoadCamp(5);
    Player::WallLvl = 0;
    Player::ArchersLvl = 0;
    Player::playerMoneyDirect(1e6f);
    Panel().ButtonPressUpgradeWall();
    auto* tutorial = engine::GameObject::Find("MainController")->GetComponent<game::TutorialController>();
    EXPECT_TRUE(tutorial->glowUpgrade_archers->enabled()) << "the archers glow after the wall";
    EXPECT_FALSE(tutorial->glowUpgrade_walls->enabled());
    // The wall alone must not move the tutorial on; the line for step 6 may appear once the
    // archers are bought as well.
    EXPECT_FALSE(Logged("TutorialController: step 6"));
    Panel().ButtonPressUpgradeArcher();
    EXPECT_TRUE(Logged("TutorialController: step 6"));
}

TEST_F(UICampPanelTest, AtStepFifteenTheArchersWaitForTheWall) {
    LoadCamp(15);
    // Coins are plentiful, so the archers' button depends on the wall's level alone: refused at 4,
    // allowed at 5.
    Player::playerMoneyDirect(1e6f);
    Player::WallLvl = 4;
    Panel().UpdateUIUpgrade();
    EXPECT_FALSE(Coin(1).interactable());
    Player::WallLvl = 5;
    Panel().UpdateUIUpgrade();
    EXPECT_TRUE(Coin(1).interactable());
}

TEST_F(UICampPanelTest, AtStepFifteenTheThirdWallLevelLeadsToStepSixteen) {
    LoadCamp(15);
    Player::playerMoneyDirect(1e6f);
    // From level 1 the first press gives 2 and the second gives 3, so the log is checked on both
    // sides of the level that ends the step.
    Player::WallLvl = 1;
    Panel().ButtonPressUpgradeWall();
    EXPECT_FALSE(Logged("TutorialController: step 16"));
    Panel().ButtonPressUpgradeWall();
    EXPECT_TRUE(Logged("TutorialController: step 16"));
}

// ---- Next wave and supplies ----

TEST_F(UICampPanelTest, ANextWavePressInTheFirstSecondIsRefused) {
    // Loads the scene directly, because LoadCamp would already play past the second under test.
    LoadMainScene(WorldScreen::Upgrade);
    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
    // Half a second later the camp must still stand, so the early press was dropped and not merely
    // delayed by a few frames.
    Play(0.5f);
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::Upgrade);
    EXPECT_FALSE(game::PlayerPrefsManager::isFighting) << "no supply timer";
    // 0.5 + 0.6 = 1.1 seconds since the load, which is past the first second, so the same press
    // now starts the wave.
    Play(0.6f);
    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    EXPECT_TRUE(game::PlayerPrefsManager::isFighting);
    // The panel is checked one frame after the press, which gives its update the chance to hide
    // the rows.
    Step();
    EXPECT_FALSE(Panel().panelUpgrade->activeSelf()) << "the camp's rows go with the camp";
}

struct SupplyCase {
    const char* name;
    int isOverTutorial;
    // Lowers isFighting between the two waits of the test, as an end window during the wave would.
    bool endWindowMeanwhile;
    bool shown;
};
void PrintTo(const SupplyCase& c, std::ostream* os) {
    *os << c.name;
}

class SupplyPanelTest : public UICampPanelTest, public ::testing::WithParamInterface<SupplyCase> {};

TEST_P(SupplyPanelTest, ShownTenSecondsIntoTheWaveOnlyPastTheTutorialAndStillFighting) {
    const SupplyCase& c = GetParam();
    LoadCamp();
    // Written in each case, since LoadCamp without a step leaves this mark untouched and a stored
    // value would otherwise decide the result.
    engine::PlayerPrefs::SetInt(UICampPanel::IS_OVER_TUTORIAL_KEY, c.isOverTutorial);
    Panel().ButtonPressNextWave();
    // The waits bracket the ten seconds: at 9.5 the supplies must still be hidden, and at 9.5 +
    // 1.0 = 10.5 the case decides. The wave itself starts because LoadCamp has used up the first
    // second.
    Play(9.5f);
    EXPECT_FALSE(Panel().canvasSupply->activeSelf());
    if (c.endWindowMeanwhile) game::PlayerPrefsManager::isFighting = false;
    Play(1.0f);
    EXPECT_EQ(Panel().canvasSupply->activeSelf(), c.shown);
}

// The first case meets both conditions; each of the other two takes one away, so a failure names
// the condition that is no longer checked.
INSTANTIATE_TEST_SUITE_P(Cases, SupplyPanelTest,
                         ::testing::Values(SupplyCase{"PastTheTutorial", 1, false, true},
                                           SupplyCase{"DuringTheTutorial", 0, false, false},
                                           SupplyCase{"AfterAnEndWindow", 1, true, false}),
                         [](const ::testing::TestParamInfo<SupplyCase>& info) { return std::string(info.param.name); });

// ---- The bank ----

struct BankCase {
    const char* name;
    float share;  // of the bank's maximum
    // True when the press should open the window with the video offer, false when it should pay
    // straight into the purse.
    bool doubleWindow;
};
void PrintTo(const BankCase& c, std::ostream* os) {
    *os << c.name;
}

class BankButtonTest : public UICampPanelTest, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankButtonTest, BelowFortyPercentPaysAtOnceFromFortyTheDoubleBankOpens) {
    const BankCase& c = GetParam();
    LoadCamp();
    // Conquers three colonies, the number the bank button needs. It starts at 1 because city 0 is
    // the home city and does not count.
    for (int city = 1; city <= 3; ++city) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
    game::BankController::bankLevel(0);
    const int maximum = game::BankController::GetMaxReward(0);
    // Above 100 coins, rounding up to a whole coin adds less than one percent, so the 39 percent
    // case cannot reach 40.
    ASSERT_GT(maximum, 100);
    // Rounding up keeps the 40 percent case from slipping under the limit. With a maximum of 101,
    // 40.4 becomes 41, or 40.6 percent, where cutting off would give 40, or 39.6 percent.
    const int held = static_cast<int>(std::ceil(c.share * static_cast<float>(maximum)));
    Player::pendingBankReward(held);
    // Without this the bank counts as not ready, and the press brings up the offline notice
    // instead of either outcome tested here.
    game::BankController::rewardCalculated = true;
    Player::playerMoneyDirect(0);
    Panel().ButtonPressUpgradeBank();
    Step();
    const bool opened = !engine::FindObjectsOfType<game::BankVideo>().empty();
    EXPECT_EQ(opened, c.doubleWindow);
    // If the window opened, nothing is paid yet; otherwise the whole amount held arrives with the
    // press. The purse was set to 0, so the balance is the payment itself.
    EXPECT_FLOAT_EQ(Player::playerMoney(), c.doubleWindow ? 0.0f : static_cast<float>(held));
}

INSTANTIATE_TEST_SUITE_P(Cases, BankButtonTest,
                         ::testing::Values(BankCase{"ThirtyNinePercent", 0.39f, false},
                                           BankCase{"FortyPercent", 0.40f, true},
                                           BankCase{"Full", 1.0f, true}),
                         [](const ::testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

// A bank still counting its reward answers with a notice; closing it brings the camp back, the
// offer's button with it.
TEST_F(UICampPanelTest, ClosingTheBanksOfflineNoticeShowsTheOfferAgain) {
    LoadCamp();
    auto offers = game::ZandoltInjector::the().InjectInstance<game::OfferController>();
    ASSERT_TRUE(offers);
    offers->CreateOfferInstance();
    Step();
    auto* button = engine::FindObjectOfType<game::UIShowOfferController>();
    ASSERT_NE(button, nullptr);
    // Reads the position anew on each call, so the same lambda serves before, during and after the
    // notice.
    auto where = [button] { return button->mainTransform->anchoredPosition().x; };
    // Lets the button finish sliding in; a position taken during the slide would be a wrong
    // reference for the comparison at the end.
    Play(1.6f);
    const float shown = where();
    // Back from the background the bank counts its reward again; until it has, it is not ready.
    game::BankController::rewardCalculated = false;
    Panel().ButtonPressUpgradeBank();
    Play(1.0f);
    ASSERT_LT(where(), shown - 100.0f) << "the notice hides the offer";
    auto* notice = engine::FindObjectOfType<game::UIGenericDialog>();
    ASSERT_NE(notice, nullptr) << "the offline notice";
    notice->ButtonClose();
    Play(1.6f);
    // Compared exactly: the button has to return to the place it left, not just near it.
    EXPECT_EQ(where(), shown);
}

// A first run whose tutorial ends while a wave runs: the wave's end shows the marks it now earns.
class UICampPanelFirstRunTest : public UICampPanelTest {
  protected:
    // Tells the base fixture to prepare a player whose tutorial is still open, unlike the other
    // suites here.
    bool TutorialFinished() const override { return false; }
};

TEST_F(UICampPanelFirstRunTest, AWavesEndRefreshesTheExclamationMarks) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        // LoadCamp removes this mark too, but only after the scene has loaded. The first round
        // stores it, so without this line the second load would begin with a finished tutorial.
        engine::PlayerPrefs::DeleteKey(UICampPanel::FINISH_TUTORIAL_KEY);
        LoadCamp(20);
        ASSERT_TRUE(Panel().upgradeUnitsExclamation && Panel().upgradeHeroExclamation);
        ASSERT_FALSE(Panel().upgradeUnitsExclamation->activeSelf());
        Main().StartWave(WorldScreen::Upgrade);
        Play(1.0f);
        // What the tutorial's last step stores.
        engine::PlayerPrefs::SetInt(UICampPanel::FINISH_TUTORIAL_KEY, 1);
        if (won)
            Display().WinWave();
        else
            Display().LoseWave();
        // The test never refreshes the panel after storing the mark, so the signs can appear only
        // if the end of the wave updates them, whether won or lost.
        EXPECT_TRUE(Panel().upgradeUnitsExclamation->activeSelf());
        EXPECT_TRUE(Panel().upgradeHeroExclamation->activeSelf());
    }
}

struct BankShownCase {
    const char* name;
    std::vector<int> cities;  // conquered and saved before the camp loads
    bool shown;
};
void PrintTo(const BankShownCase& c, std::ostream* os) {
    *os << c.name;
}

class BankButtonShownTest : public UICampPanelTest, public ::testing::WithParamInterface<BankShownCase> {};

TEST_P(BankButtonShownTest, TheBankButtonWaitsForThreeColoniesAndGoesWithTheCamp) {
    const BankShownCase& c = GetParam();
    for (int city : c.cities) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
    // Written to the saved data before the load, so the conquests are in place both in memory and
    // in storage when the scene decides on the button.
    Player::SaveCitiesConquered();
    LoadCamp();
    ASSERT_TRUE(Panel().canvasUpgradeBank);
    EXPECT_EQ(Panel().canvasUpgradeBank->activeInHierarchy(), c.shown);
    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    // Reads the button's own switch here, not activeInHierarchy, so a hidden parent alone would
    // not satisfy the check.
    EXPECT_FALSE(Panel().canvasUpgradeBank->activeSelf()) << "no bank during a wave";
}

// The number of conquered colonies decides, not which ones: 5, 60 and 120 are enough, while 0, 1
// and 2 make just two colonies because the home city is left out.
INSTANTIATE_TEST_SUITE_P(Cases, BankButtonShownTest,
                         ::testing::Values(BankShownCase{"NoColony", {}, false},
                                           BankShownCase{"TwoColonies", {1, 2}, false},
                                           BankShownCase{"ThreeColonies", {1, 2, 3}, true},
                                           BankShownCase{"TheLastCityCounts", {5, 60, 120}, true},
                                           BankShownCase{"TheHomeCityIsNoColony", {0, 1, 2}, false}),
                         [](const ::testing::TestParamInfo<BankShownCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UICampPanelTest, ABankNotYetCountedShowsTheOfflineMessage) {
    LoadCamp();
    game::BankController::rewardCalculated = false;
    Panel().ButtonPressUpgradeBank();
    Step();
    EXPECT_FALSE(engine::FindObjectsOfType<game::UIGenericDialog>().empty());
}

// ---- The technology windows ----

TEST_F(UICampPanelTest, TechnologyButtonsDoNothingWhileAWindowIsAboveTheCamp) {
    // Counts how often either tree's template is built. The registered builders do nothing else,
    // so the test needs no real technology window.
    int opened = 0;
    for (const char* path : {UICampPanel::GENERAL_TREE_PATH, UICampPanel::UNITS_TREE_PATH})
        engine::Resources::RegisterTemplate(path, [&opened](engine::GameObject&) { ++opened; });
    LoadCamp();
    ASSERT_TRUE(game::UIWindowPause::Open());
    Panel().ButtonPressUpgradeGeneral();
    Panel().ButtonPressUpgradeUnits();
    EXPECT_EQ(opened, 0);
    // Closes the pause window the way a player would; the frame after it lets the closing finish
    // before the buttons are tried again.
    engine::GameObject::Find("ButtonResume")->GetComponent<engine::Button>()->Press();
    Step();
    Panel().ButtonPressUpgradeGeneral();
    Panel().ButtonPressUpgradeUnits();
    // One for each tree, so the earlier presses were dropped and not kept until the window closed.
    EXPECT_EQ(opened, 2);
}

// ---- Slots, heroes and the campaign's windows ----

TEST_F(UICampPanelTest, TowerAndCatapultCoinsWaitForTheirFirstSlotAndTheSlotIconsFollowTheBuiltSlots) {
    LoadCamp();
    // The rows show with the wall's level; the camp has not been rebuilt with it yet, so no slot holds
    // a tower or a catapult.
    Player::WallLvl = 21;
    Player::TowerLvl = 1;
    Player::CatapultLvl = 1;
    // Rules out a lack of coins, so the missing slots are what disables the two buttons.
    Player::playerMoneyDirect(1e9f);
    Panel().UpdateUIUpgrade();
    ASSERT_TRUE(Panel().subCanvasCatapults->activeSelf());
    EXPECT_FALSE(Coin(UICampPanel::Towers).interactable());
    EXPECT_FALSE(Coin(UICampPanel::Catapults).interactable());
    EXPECT_FALSE(Panel().buttonUpgradeTower[0]->gameObject().activeSelf());
    // Rebuilds the camp from the levels written above. The panel is refreshed again after it, and
    // only then do the buttons open and the icons of the built places appear.
    Upgrades().SetInitialStructure(false);
    Step();
    Panel().UpdateUIUpgrade();
    EXPECT_TRUE(Coin(UICampPanel::Towers).interactable());
    EXPECT_TRUE(Coin(UICampPanel::Catapults).interactable());
    EXPECT_TRUE(Panel().buttonUpgradeTower[0]->gameObject().activeSelf());
    EXPECT_FALSE(Panel().buttonUpgradeTower[5]->gameObject().activeSelf());
    EXPECT_TRUE(Panel().buttonUpgradeCatapult[0]->gameObject().activeSelf());
    EXPECT_FALSE(Panel().buttonUpgradeCatapult[1]->gameObject().activeSelf());
}

TEST_F(UICampPanelTest, OnAColonysSetUpTheSlotAndHeroIconsTakeTheColonysLayout) {
    using Tower = game::TowerAmmoType;
    game::EnemyPrefsController::FactionSelected = game::Faction::Gallic;
    game::EnemyPrefsController::WallLvl = 10;
    // Two towers and one catapult fix the counts below: tower icons 0 and 1, catapult icon 0,
    // three in all. The differing tower types let the colours show which icon belongs to which
    // tower.
    game::EnemyPrefsController::TowerAmmo = {Tower::Small, Tower::Big};
    game::EnemyPrefsController::CatapultAmmo = {game::CatapultAmmoType::Big};
    LoadMainScene(WorldScreen::Defend);
    Play(1.1f);
    UICampPanel& camp = Panel();
    ASSERT_TRUE(camp.canvasUpgradeTower->activeInHierarchy());
    EXPECT_TRUE(camp.canvasUpgradeCatapult->activeInHierarchy());
    EXPECT_TRUE(camp.canvasUpgradeHeroes->activeInHierarchy());
    EXPECT_FALSE(camp.menuUpgrades->activeInHierarchy()) << "the building rows stay the camp's";
    // The colony's own towers and catapult, with the colony's lines.
    EXPECT_TRUE(camp.buttonUpgradeTower[0]->gameObject().activeSelf());
    EXPECT_TRUE(camp.buttonUpgradeTower[1]->gameObject().activeSelf());
    EXPECT_FALSE(camp.buttonUpgradeTower[2]->gameObject().activeSelf());
    EXPECT_TRUE(camp.buttonUpgradeCatapult[0]->gameObject().activeSelf());
    EXPECT_FALSE(camp.buttonUpgradeCatapult[1]->gameObject().activeSelf());
    // The face colours are indexed 0 for big and 1 for small, so a first tower with small
    // ammunition wears index 1 and the second, big one index 0.
    EXPECT_EQ(camp.buttonUpgradeTower[0]->GetComponent<engine::Image>()->color(), camp.spriteTowerAmmo[1]);
    EXPECT_EQ(camp.buttonUpgradeTower[1]->GetComponent<engine::Image>()->color(), camp.spriteTowerAmmo[0]);

    // Each shown icon stands clear of the others and of every other button, its frame turned.
    std::vector<engine::GameObject*> icons;
    // Walks two parallel lists: the frame's turn is checked at each index, hidden icons included,
    // while just the visible buttons are collected for the overlap check.
    auto shown = [&icons](const auto& buttons, const auto& frames, const std::string& what) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_NEAR(frames[i]->transform().localEulerAngles().y, 20.0f, 1e-3f) << what << " " << i;
            if (buttons[i]->gameObject().activeInHierarchy()) icons.push_back(&buttons[i]->gameObject());
        }
    };
    shown(camp.buttonUpgradeTower, camp.buttonTransformMainUpgradeTower, "tower");
    shown(camp.buttonUpgradeCatapult, camp.buttonTransformMainUpgradeCatapult, "catapult");
    shown(camp.buttonHeroSlots, camp.buttonTransformMainUpgradeHeroe, "hero place");
    // Two towers and a catapult already make three, so no hero place is shown although the heroes'
    // canvas is active.
    EXPECT_EQ(icons.size(), 3u);
    for (const std::string& overlap : testsupport::CoveredIcons(icons)) ADD_FAILURE() << overlap;

    camp.buttonUpgradeTower[1]->Press();
    Step();
    auto ballista = game::ZandoltInjector::the().InjectInstance<game::UIBallistaMenu>();
    ASSERT_TRUE(ballista) << "a colony's tower icon opens its ammunition window";
    // Slots count from zero, so the second icon must open the window for slot 1.
    EXPECT_EQ(ballista->towerSlotSelected(), 1);
    ballista->ButtonClose();
    Step();
    camp.buttonStartDefend->Press();
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::DefendStarted);
    EXPECT_FALSE(camp.canvasUpgradeTower->activeSelf()) << "no slot icons during the battle";
    EXPECT_FALSE(camp.canvasUpgradeCatapult->activeSelf());
    EXPECT_FALSE(camp.canvasUpgradeHeroes->activeSelf());
}

TEST_F(UICampPanelTest, TheCampKeepsItsOwnIconLayout) {
    LoadCamp();
    const engine::Vector3 at = Panel().buttonTransformUpgradeTower[4]->anchoredPosition3D();
    EXPECT_NE(at.x, 590.5f);
    EXPECT_EQ(at.z, 0.0f);
    // The camp's frames lie flat, where a colony's are turned by 20 degrees; this shows the
    // colony's layout is not applied here.
    EXPECT_NEAR(Panel().buttonTransformMainUpgradeTower[4]->transform().localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(Panel().canvasUpgradeTower->activeInHierarchy());
}

TEST_F(UICampPanelTest, TheHeroWindowOpensAloneAndTheStripHoldsItBack) {
    LoadCamp();
    auto open = [] { return engine::FindObjectsOfType<game::UIHeroesMenu>().size(); };
    game::VictoriesUI::IsRequiredIdleScreen = true;
    // The handler is called directly with the strip's flag up, so the refusal comes from the
    // handler and not from the state of a button.
    Panel().ButtonPressUpgradeHeroe(0);
    Step();
    EXPECT_EQ(open(), 0u);
    game::VictoriesUI::IsRequiredIdleScreen = false;
    // The hero window closes whatever was open first.
    ASSERT_TRUE(game::UIWindowPause::Open());
    Step();
    Panel().ButtonPressUpgradeHeroe(1);
    Step();
    EXPECT_EQ(open(), 1u);
    EXPECT_TRUE(engine::FindObjectsOfType<game::UIWindowPause>().empty());
}

TEST_F(UICampPanelTest, TheStartButtonsStartTheirBattleOnlyOnTheirScreen) {
    LoadMainScene(WorldScreen::Attack);
    Play(1.1f);
    // Calls the defence's handler on the attack screen, where it has to leave the screen
    // unchanged; the invasion's own button then starts its battle.
    Panel().ButtonPressStartDefend();
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::Attack);
    ASSERT_TRUE(Panel().buttonStartInvasion->gameObject().activeInHierarchy());
    Panel().buttonStartInvasion->Press();
    EXPECT_EQ(game::MainController::worldScreen, WorldScreen::AttackStarted);
}

// The catapult buttons wear the ammunition of the catapults about to fight: the colony's when its
// defence starts, the player's when a home wave starts. The defence has one start button: the camp's.
TEST_F(UICampPanelTest, TheCatapultButtonsTakeTheAmmunitionOfTheBattleTheStartButtonStarts) {
    using Ammo = game::CatapultAmmoType;
    // Returns copies of the button colours and of the sprite list, so the values stay usable after
    // the scene is loaded again below.
    auto faces = [] {
        game::UIController& display = *engine::GameObject::Find("MainController")->GetComponent<game::UIController>();
        std::vector<engine::Color> colours;
        for (const auto& button : display.buttonDefenceCatapult)
            colours.push_back(button->GetComponent<engine::Image>()->color());
        return std::make_pair(colours, display.spriteCatapultAmmoButton);
    };
    auto starts = [](const char* name) {
        int found = 0;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            found += button->gameObject().name() == name ? 1 : 0;
        return found;
    };

    game::EnemyPrefsController::FactionSelected = game::Faction::Gallic;
    game::EnemyPrefsController::WallLvl = 10;
    // The colony's order is the reverse of the player's, so the faces reveal whose ammunition was
    // used. If both were equal, taking the wrong side's list would go unnoticed.
    game::EnemyPrefsController::CatapultAmmo = {Ammo::Small, Ammo::Big};
    Player::CatapultAmmo = {Ammo::Big, Ammo::Small};
    LoadMainScene(WorldScreen::Defend);
    Play(1.1f);
    EXPECT_EQ(starts("ButtonStartDefend"), 1);
    Panel().buttonStartDefend->Press();
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::DefendStarted);
    auto [colony, sprites] = faces();
    EXPECT_EQ(colony[0], sprites[1]) << "the colony's first catapult throws small stones";
    EXPECT_EQ(colony[1], sprites[0]);

    LoadCamp();
    game::EnemyPrefsController::CatapultAmmo.clear();
    // The player's first catapult becomes small and the colony's list is emptied, so the faces
    // expected after the wave starts can come from the player's list alone.
    Player::CatapultAmmo = {Ammo::Small, Ammo::Big};
    // Looked up again, since LoadCamp has replaced the scene the first display belonged to.
    game::UIController& display = *engine::GameObject::Find("MainController")->GetComponent<game::UIController>();
    // An invasion's screen keeps whatever the faces were.
    const engine::Color marker = engine::Color::FromBytes(1, 2, 3);
    display.buttonDefenceCatapult[0]->GetComponent<engine::Image>()->SetColor(marker);
    game::MainController::worldScreen = WorldScreen::Attack;
    display.UpdateCatapultsImage();
    EXPECT_EQ(faces().first[0], marker);
    // Put back by hand, because the next-wave button starts a wave from the camp's screen and the
    // line above had moved the game off it.
    game::MainController::worldScreen = WorldScreen::Upgrade;
    Panel().ButtonPressNextWave();
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    EXPECT_EQ(faces().first[0], sprites[1]) << "the player's first catapult throws small stones";
    EXPECT_EQ(faces().first[1], sprites[0]);
}

}  // namespace
