#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleSceneFixture.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::UIIncomeColonies;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

class UIIncomeColoniesTest : public battletest::BattleSceneTest {
  protected:
    static std::vector<UIIncomeColonies*> Tickers() { return engine::FindObjectsOfType<UIIncomeColonies>(); }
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
        Ticker().CalculateIncome();
        ASSERT_EQ(Ticker().incomeColonies, 1);
    }
};

// ---- The numbers ----

struct ColonyCase {
    const char* name;
    int city;
    int level;
    int income;  // coins a payment
    int cost;    // to the next level; -1 at the top
};
void PrintTo(const ColonyCase& c, std::ostream* os) {
    *os << c.name;
}

class ColonyNumbersTest : public ::testing::TestWithParam<ColonyCase> {};

TEST_P(ColonyNumbersTest, IncomeAndUpgradePriceFollowCostIndexAndLevel) {
    const ColonyCase& c = GetParam();
    const int costIndex =
        game::ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(c.city - 1)];
    EXPECT_EQ(game::ConfigPrefsController::GetColonyIncome(costIndex, c.level), c.income);
    if (c.cost >= 0) {
        EXPECT_EQ(game::UIWindowUpgradeColony::UpgradeCost(costIndex, c.level), c.cost);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColonyNumbersTest,
                         ::testing::Values(ColonyCase{"FirstCityLevel0", 1, 0, 1, 18},
                                           ColonyCase{"FirstCityLevel3", 1, 3, 4, 45},
                                           ColonyCase{"LastCityTopLevel", 120, 4, 31, -1}),
                         [](const ::testing::TestParamInfo<ColonyCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Placement ----

TEST_F(UIIncomeColoniesTest, EachScreenKeepsOnlyItsOwnTicker) {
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

class IdleTimerTest : public UIIncomeColoniesTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleTimerTest, CountsPlayNotTheClock) {
    CampWithOneColony();
    UIIncomeColonies& ticker = Ticker();
    ticker.ResetHackControl();
    engine::Time::SetTimeScale(GetParam().timeScale);
    Wait(60.0f);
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
    ticker.timeHackLimit = ticker.timeHackLimitFlag;
    const float before = Player::playerMoney();
    Wait(120.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before);
    engine::GameObject::Find("MainController")
        ->GetComponent<game::UICampPanel>()
        ->ButtonPressUpgradeGeneral();
    EXPECT_EQ(ticker.timeHackLimit, 0.0f);
    Wait(60.0f);
    EXPECT_FLOAT_EQ(Player::playerMoney(), before + 1.0f);
}

}  // namespace
