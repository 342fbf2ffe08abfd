/*
 * Exercises the ticker that pays colony income in real time: the income and price figures, which
 * ticker each screen keeps, when a payment falls due, and the idle limit that stops payments until
 * a camp button is pressed. Most scene tests start from a shared helper that loads the camp and
 * then overwrites the player state with one colony, no coins and a fresh period. The order
 * matters, because loading the camp reads the saved state. The period counter is static player
 * state and so outlives a scene, while the idle timer belongs to the ticker object. The refresh
 * cases open a window through the camp, let one payment arrive and look at what is then on offer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleSceneFixture.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace {

using game::UIIncomeColonies;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// A free function rather than a fixture member, because the lambdas in the case tables below have
// no fixture object to call it on.
game::UICampPanel& Panel() {
    return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
}

// Adds the ticker lookup and a way to pass real time. Wait rounds to whole frames of half a
// second, so Wait(19.0f) runs 38 frames.
class UIIncomeColoniesTest : public battletest::BattleSceneTest {
  protected:
    static std::vector<UIIncomeColonies*> Tickers() { return engine::FindObjectsOfType<UIIncomeColonies>(); }
    // Insists on exactly one ticker, so each test that calls this also checks that no second one
    // is left alive to pay twice. The throw makes the test fail with the count it found.
    static UIIncomeColonies& Ticker() {
        auto all = Tickers();
        if (all.size() != 1)
            throw std::runtime_error("expected one ticker, found " + std::to_string(all.size()));
        return *all.front();
    }
    // Real seconds in frames of 0.5 s (the ticker counts real time).
    void Wait(float seconds) { Step(static_cast<int>(seconds / 0.5f + 0.5f), 0.5f); }
    // The camp (which loads the saved state), then a first colony, no coins and a fresh period.
    void CampWithOneColony() {
        LoadMainScene(WorldScreen::Upgrade);
        Play(1.1f);
        Player::CitiesConquered[1] = true;
        Player::playerMoneyDirect(0);
        Player::timeIncomeCounter = 0.0f;
        // The colony flag was set behind the ticker's back. Until the income is worked out again
        // the ticker would go on with the figure from the loaded state.
        Ticker().CalculateIncome();
        ASSERT_EQ(Ticker().incomeColonies, 1);
    }
    // Lets the next payment fall due and the frame after it pass.
    void PayOnce() {
        // Starts a quarter of a second short of the period. The first of the two frames of 0.5 s
        // carries the counter 0.25 s past it and pays; the second gives windows a frame to react
        // and is far too early for another payment.
        Player::timeIncomeCounter = game::ConfigPrefsController::colonyIncomeTime - 0.25f;
        Wait(1.0f);
    }
};

// ---- The numbers ----

struct ColonyCase {
    const char* name;
    // Cities count from 1, while the cost index table counts from 0: city 1 reads element 0 and
    // city 120 reads element 119.
    int city;
    int level;
    int income;  // coins a payment
    int cost;    // to the next level; -1 at the top
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const ColonyCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no scene, since the figures come from static functions and a static table.
class ColonyNumbersTest : public ::testing::TestWithParam<ColonyCase> {};

TEST_P(ColonyNumbersTest, IncomeAndUpgradePriceFollowCostIndexAndLevel) {
    const ColonyCase& c = GetParam();
    const int costIndex =
        game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(c.city - 1)];
    EXPECT_EQ(game::ConfigPrefsController::GetColonyIncome(costIndex, c.level), c.income);
    // The top level has no next level to buy, so its case carries -1 and the price function is not
    // called for it.
    if (c.cost >= 0) {
        EXPECT_EQ(game::UIWindowUpgradeColony::UpgradeCost(costIndex, c.level), c.cost);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColonyNumbersTest,
                         ::testing::Values(ColonyCase{"FirstCityLevel0", 1, 0, 1, 18},
                                           ColonyCase{"FirstCityLevel3", 1, 3, 4, 45},
                                           ColonyCase{"LastCityTopLevel", 120, 4, 31, -1}),
                         [](const ::testing::TestParamInfo<ColonyCase>& info) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- Placement ----

TEST_F(UIIncomeColoniesTest, EachScreenKeepsOnlyItsOwnTicker) {
    // The screens are visited in one run, so each check also shows that the ticker of the screen
    // before has gone.
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_TRUE(Ticker().isDefence);
    LoadMainScene(WorldScreen::Attack);
    Step();
    EXPECT_FALSE(Ticker().isDefence);
    EXPECT_FALSE(Ticker().isMapScene);
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
    EXPECT_TRUE(Ticker().isMapScene);
}

// ---- Paying ----

TEST_F(UIIncomeColoniesTest, ThePaymentPeriodRunsOnAcrossAScene) {
    // The waits are chosen around a period of 60 s. After 40 s in the camp and 19 s on the map the
    // total is about 59 s and nothing is paid; 2 s more cross the border and pay 1 coin. The last
    // 30 s reach about 91 s, short of the second payment at 120 s.
    CampWithOneColony();
    Wait(40.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    engine::SceneManager::LoadScene("MapScene");
    Step();
    Wait(19.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    Wait(2.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1.0f);
    Wait(30.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 1.0f);
}

TEST_F(UIIncomeColoniesTest, WithoutColoniesNothingIsPaidAndTheFillStaysEmpty) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    Player::playerMoneyDirect(0);
    Ticker().CalculateIncome();
    // Two full periods, so a ticker that merely paid late would be caught as well.
    Wait(120.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 0.0f);
    EXPECT_EQ(Ticker().imageIncome->fillAmount(), 0.0f);
}

struct IdleCase {
    const char* name;
    float timeScale;
    float expectedTimer;  // after 60 real seconds
};
void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class IdleTimerTest : public UIIncomeColoniesTest, public ::testing::WithParamInterface<IdleCase> {};

// Speeding the game up must not use up the idle allowance faster. In 60 real seconds the timer
// gains 60 at scale 1, 30 at scale 2 and nothing at scale 0.
TEST_P(IdleTimerTest, CountsPlayNotTheClock) {
    CampWithOneColony();
    UIIncomeColonies& ticker = Ticker();
    // Loading and playing the camp has already run the timer for a while, so it starts again from
    // 0 here.
    ticker.ResetHackControl();
    engine::Time::SetTimeScale(GetParam().timeScale);
    Wait(60.0f);
    // The tolerance is a little more than one frame of 0.5 s, enough for a frame counted at either
    // end.
    EXPECT_NEAR(ticker.timeHackLimit, GetParam().expectedTimer, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleTimerTest,
                         ::testing::Values(IdleCase{"NormalSpeed", 1.0f, 60.0f},
                                           IdleCase{"FastSpeed", 2.0f, 30.0f},
                                           IdleCase{"Frozen", 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<IdleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UIIncomeColoniesTest, AfterThreeIdleHoursNothingIsPaidUntilACampButtonIsPressed) {
    CampWithOneColony();
    UIIncomeColonies& ticker = Ticker();
    // Puts the timer straight at its limit instead of stepping through hours of frames. The 120 s
    // that follow would hold two payments if the limit did not stop them.
    ticker.timeHackLimit = ticker.timeHackLimitFlag;
    const float before = Player::playerMoney();
    Wait(120.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before);
    engine::GameObject::Find("MainController")
        ->GetComponent<game::UICampPanel>()
        ->ButtonPressUpgradeGeneral();
    // Checked before another frame runs, while the timer still holds the exact 0 the button gave
    // it.
    EXPECT_EQ(ticker.timeHackLimit, 0.0f);
    Wait(60.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before + 1.0f);
}

// ---- What a payment refreshes ----

template <class T>
T* Open() {
    // Looks up the window that is already open and gives null when there is none; it opens nothing
    // itself.
    engine::Ref<T> window = game::ZandoltInjector::the().InjectInstance<T>();
    return window ? window.get() : nullptr;
}
// Asks for active in the hierarchy, so a button that is switched on under a hidden parent does not
// count as shown.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
}

// What the player looks at in the camp when coins arrive, and whether its next purchase is on offer.
struct RefreshCase {
    const char* name;
    std::function<void(game::UICampPanel&)> open;  // through the camp's own button
    std::function<int()> price;
    std::function<bool()> offered;
};
void PrintTo(const RefreshCase& c, std::ostream* os) {
    *os << c.name;
}

class NewIncomeRefreshTest : public UIIncomeColoniesTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(NewIncomeRefreshTest, APaymentOffersWhatTheCoinsNowReach) {
    const RefreshCase& c = GetParam();
    CampWithOneColony();
    // The tutorial is marked done in both places before the window opens, since the troop case
    // expects the offers made after the tutorial.
    Player::forceTutorialDone = true;
    engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    c.open(Panel());
    Step();
    // If the purchase were on offer already, the check after the payment would prove nothing.
    ASSERT_FALSE(c.offered()) << "opened without coins";
    // One coin short, unseen by the window until the payment brings the last one.
    Player::playerMoneyDirect(static_cast<float>(c.price() - 1));
    // The single colony pays 1 coin, so the purse goes from price - 1 to exactly the price, the
    // smallest amount that should enable the button.
    PayOnce();
    ASSERT_FLOAT_EQ(Player::playerMoney(), static_cast<float>(c.price()));
    EXPECT_TRUE(c.offered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewIncomeRefreshTest,
    ::testing::Values(
        RefreshCase{"CampRows", [](game::UICampPanel&) {},
                    [] { return game::UICampPanel::Price(game::UICampPanel::Wall); },
                    [] { return Panel().upgradeButtons[game::UICampPanel::Wall]->interactable(); }},
        RefreshCase{"BallistaWindow",
                    [](game::UICampPanel& camp) { camp.ButtonPressUpgradeBallistaAmmo(2); },
                    [] { return Open<game::UIBallistaMenu>()->Price(game::UIAmmoMenu::kBig); },
                    [] {
                        auto* window = Open<game::UIBallistaMenu>();
                        // The refresh must also keep the tower the window was opened for. Falling
                        // back to another tower would offer a purchase the player is not looking
                        // at.
                        return window->lastTowerIndexSelected() == 2 &&
                               window->buttonLvl[game::UIAmmoMenu::kBig]->interactable();
                    }},
        RefreshCase{"CatapultWindow",
                    [](game::UICampPanel& camp) { camp.ButtonPressUpgradeCatapultAmmo(1); },
                    [] { return Open<game::UICatapultMenu>()->Price(game::UIAmmoMenu::kSmall); },
                    [] { return Open<game::UICatapultMenu>()->buttonLvl[game::UIAmmoMenu::kSmall]->interactable(); }},
        // After the tutorial a short purse shows the video button; the coin button comes back.
        RefreshCase{"TroopWindow", [](game::UICampPanel& camp) { camp.buttonUnits->Press(); },
                    [] { return game::UIUnitsUpgrade::NextPrice(0); },
                    [] {
                        const auto& melee = Open<game::UIUnitsUpgrade>()->lines[0];
                        // Three things must hold together: the coin button is visible, it can be
                        // pressed, and the video button that stood in for it has gone.
                        return Shown(melee.buttonUpgrade) && melee.buttonUpgrade->interactable() &&
                               !Shown(melee.buttonUpgradeAds);
                    }}),
    [](const ::testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// ---- The idle timer's resets ----

struct ResetCase {
    const char* name;
    std::function<void(game::UICampPanel&)> press;
};
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

class IdleResetTest : public UIIncomeColoniesTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(IdleResetTest, EveryMainCampButtonResetsTheIdleTimer) {
    CampWithOneColony();
    UIIncomeColonies& ticker = Ticker();
    // Any value above 0 would do; it only has to differ from what a reset leaves behind.
    ticker.timeHackLimit = 5000.0f;
    GetParam().press(Panel());
    EXPECT_EQ(ticker.timeHackLimit, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleResetTest,
    ::testing::Values(ResetCase{"Store", [](game::UICampPanel& camp) { camp.buttonStore->Press(); }},
                      ResetCase{"Inventory", [](game::UICampPanel& camp) { camp.buttonInventory->Press(); }},
                      ResetCase{"Units", [](game::UICampPanel& camp) { camp.buttonUnits->Press(); }},
                      ResetCase{"General", [](game::UICampPanel& camp) { camp.buttonGeneral->Press(); }},
                      ResetCase{"NextWave",
                                [](game::UICampPanel&) {
                                    // This button is found by its name in the scene, unlike the
                                    // others in the table, which are fields of the camp panel.
                                    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
                                }}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

}  // namespace
