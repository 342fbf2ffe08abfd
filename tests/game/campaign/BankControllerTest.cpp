/*
 * Checks the bank that gathers coins while the player is away. Initialize reads a stored stamp of
 * time, level and income, adds the share for the minutes since then to the pending reward, caps it
 * and writes a new stamp; PayReward moves the pending coins to the player. The tests set the clock
 * through a hook and write the stored values themselves. The pending reward and the calculated
 * flag are static, so a test that initializes the bank again must reset the flag first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/economy/BankController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsBalanceStateReader.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameTest.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A whole number of seconds, so the integer text that Stamp writes loses nothing.
constexpr double kStamp = 1700000000.0;

class BankControllerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ConfigPrefsController::SetBalanceStateReader(std::make_shared<PlayerPrefsBalanceStateReader>());
        // Colonies that pay 20 coins together.
        for (size_t city = 1; city < PlayerPrefsController::CitiesConquered.size(); ++city) {
            // The income is checked before each conquest, so the loop stops at the first city that
            // brings it to 20. The ASSERT below then refuses a sum that jumped past it, as the
            // expected rewards are built on exactly 20.
            if (ConfigPrefsController::GetColoniesIncome() >= 20) break;
            PlayerPrefsController::CitiesConquered[city] = true;
        }
        ASSERT_EQ(ConfigPrefsController::GetColoniesIncome(), 20);
        // The bank asks this hook for the time, so a test moves the clock by assigning to now.
        ServiceLinks::timeStamp = [this] { return now; };
        ServiceLinks::sendCustomAnalitic = [this](const std::string& name, const std::vector<std::string>&,
                                                  const std::vector<std::string>& values) {
            // Only the first and third values are kept, which gives entries such as
            // earnSoft:Bank:900.
            events.push_back(name + ":" + values.at(0) + ":" + values.at(2));
        };
        ServiceLinks::getRangeSoft = [](float amount) { return std::to_string(static_cast<int>(amount)); };
        ServiceLinks::showReward = [this](const std::string& path, const std::string& text) {
            rewards.push_back(path + " " + text);
        };
        // The bank is created last, when the hooks it calls and the colonies it counts are in
        // place.
        bank = engine::GameObject::Create("Bank")->AddComponent<BankController>();
    }
    // A stamp made `minutesAgo` before now by a bank of the given level with the given income.
    void Stamp(double minutesAgo, int level, float income) {
        PlayerPrefs::SetString("bankCheckTimeStamp", std::to_string(static_cast<long long>(kStamp)));
        PlayerPrefs::SetInt("bankCheckLevel", level);
        PlayerPrefs::SetFloat("bankCheckColoniesIncome", income);
        now = kStamp + minutesAgo * 60.0;
    }

    double now = kStamp;
    BankController* bank = nullptr;
    std::vector<std::string> events, rewards;
};

TEST_F(BankControllerTest, AddsTheStampedShareForEachMinuteAwayUpToTheCap) {
    struct Case {
        double minutes;
        int level;
        float income;
        int pendingBefore;
        int expected;
    };
    const Case cases[] = {
        {100.0, 0, 20.0f, 0, 200},    // 100 × 20 × 0.1
        {500.0, 0, 20.0f, 0, 720},    // counted as 360 minutes: the cap
        {100.0, 0, 20.0f, 600, 720},  // added to what waits, capped
        {0.5, 0, 20.0f, 0, 0},        // less than a minute
        {100.0, -1, 20.0f, 0, 0},     // stamped before the bank was built
        {100.0, 0, -5.0f, 0, 0},      // a negative income counts as 0
        {-30.0, 0, 20.0f, 0, 0},      // a stamp in the future adds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        // Both flags are cleared so that Initialize calculates again for this case. The pending
        // reward goes into the prefs because Initialize loads it from there, over what the
        // previous case left.
        BankController::rewardCalculated = false;
        bank->isInitialized = false;
        PlayerPrefs::SetFloat("bankCheckPendingReward", static_cast<float>(c.pendingBefore));
        Stamp(c.minutes, c.level, c.income);
        bank->Initialize();
        EXPECT_TRUE(bank->IsReady());
        EXPECT_EQ(PlayerPrefsController::pendingBankReward(), c.expected);
        // With nothing waiting the bank answers -1, not 0.
        EXPECT_EQ(bank->GetRewardAccumulated(), c.expected > 0 ? c.expected : -1);
        // A new stamp follows at once.
        EXPECT_EQ(PlayerPrefs::GetString("bankCheckTimeStamp", ""), engine::FormatNumber(now, "R"));
    }
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<BankController>(), engine::Ref<BankController>(bank));
}

TEST_F(BankControllerTest, PaysThePendingRewardWithTheExtraShareAfterAVideo) {
    BankController::bankLevel(0);
    Stamp(500.0, 0, 20.0f);
    bank->Initialize();
    ASSERT_EQ(PlayerPrefsController::pendingBankReward(), 720);
    PlayerPrefsController::playerMoneyDirect(100.0f);
    PlayerPrefsController::_playerWave = 9;

    bank->PayReward(true);
    // The player had 100. The 500 minutes count as 360 and give 720, the video adds a quarter of
    // that, 180, and the sum is 1000.
    EXPECT_EQ(PlayerPrefsController::playerMoney(), 1000.0f);  // 720 + 180
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 0);
    // The stored copy is cleared along with the one in memory; otherwise the next start would load
    // the reward and pay it again.
    EXPECT_EQ(PlayerPrefs::GetFloat("bankCheckPendingReward", -1.0f), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"earnSoft:Bank:900"}));
    EXPECT_EQ(rewards, (std::vector<std::string>{"Canvas/CanvasMoneyReward 900"}));

    // Nothing pending: only a new stamp.
    now += 60.0;
    bank->PayReward(false);
    EXPECT_EQ(PlayerPrefsController::playerMoney(), 1000.0f);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("bankCheckTimeStamp", ""), engine::FormatNumber(now, "R"));
}

TEST_F(BankControllerTest, StampsEveryTenSecondsOfGameTimeWithTheCurrentLevelAndIncome) {
    bank->Initialize();
    BankController::bankLevel(3);
    // The clock must differ from the time of the first stamp, or the test could not tell an old
    // stamp from a new one.
    now = kStamp + 5.0;
    Step(20, 0.25f);  // 5 s
    EXPECT_NE(PlayerPrefs::GetString("bankCheckTimeStamp", ""), engine::FormatNumber(now, "R"));
    // 21 more steps bring the game time to 10.25 s, just past the ten.
    Step(21, 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("bankCheckTimeStamp", ""), engine::FormatNumber(now, "R"));
    EXPECT_EQ(PlayerPrefs::GetInt("bankCheckLevel", -9), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("bankCheckColoniesIncome", -1.0f), 20.0f);
    // With -1 the current level is used, here 3 with a share of 0.19. The cap is 0.19 × 20 × 360 =
    // 1368, and both sides cut the same float product to an int.
    EXPECT_EQ(BankController::GetMaxReward(-1), static_cast<int>(0.19f * 20.0f * 360.0f));
}

TEST_F(BankControllerTest, SchedulesTheReminderOnlyWhenWantedAndBuilt) {
    std::vector<std::string> calls;
    ServiceLinks::cancelNotification = [&](int id) { calls.push_back("cancel " + std::to_string(id)); };
    ServiceLinks::setRepeatNotification = [&](int seconds, int repeat, const std::string& title,
                                              const std::string& body, int id) {
        calls.push_back(std::to_string(seconds) + " " + std::to_string(repeat) + " " + title + " " + body +
                        " " + std::to_string(id));
    };
    BankController::bankLevel(0);
    bank->SetNotification();  // "bankNotification" absent
    PlayerPrefs::SetInt("bankNotification", 0);
    bank->SetNotification();
    EXPECT_TRUE(calls.empty());
    PlayerPrefs::SetInt("bankNotification", 1);
    // The reminder is wanted now, but level -1 means the bank is not built, so nothing is
    // scheduled.
    BankController::bankLevel(-1);
    bank->SetNotification();
    EXPECT_TRUE(calls.empty());
    BankController::bankLevel(2);
    bank->SetNotification();
    // The old reminder is cancelled first under the same id, 3, so repeated calls do not pile up.
    // The 21600 seconds are 360 minutes, the time the bank takes to reach its cap.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "cancel 3", "21600 43200 " + engine::Translations::Get("BANK/notification_title") +
                                         " " + engine::Translations::Get("BANK/notification_body") + " 3"}));
}

TEST_F(BankControllerTest, AStoredStampOrLevelThatMakesNoSenseAddsNothing) {
    engine::Log::SetEchoToStderr(false);
    for (const char* text : {"yesterday", "", "1e999"}) {
        BankController::rewardCalculated = false;
        bank->isInitialized = false;
        Stamp(100.0, 0, 20.0f);
        // Only the time is spoilt. The level and income from Stamp stay good and would have paid
        // 200 for the 100 minutes. 1e999 looks like a number but is too large for a double.
        PlayerPrefs::SetString("bankCheckTimeStamp", text);
        bank->Initialize();
        EXPECT_TRUE(bank->IsReady());
        EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 0) << text;
    }
    BankController::rewardCalculated = false;
    Stamp(100.0, 99, 20.0f);
    bank->Initialize();
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 0);
    EXPECT_EQ(BankController::GetMaxReward(40), 0);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 5);
}

TEST_F(BankControllerTest, StoredValuesTooLargeForTheCoinsSaturate) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A pending reward beyond the int range loads as the largest count, and its extra share does not
    // overflow it.
    PlayerPrefs::SetFloat("bankCheckPendingReward", 1e30f);
    bank->Initialize();
    ASSERT_EQ(PlayerPrefsController::pendingBankReward(), kMax);
    PlayerPrefsController::playerMoneyDirect(0.0f);
    bank->PayReward(true);
    // A float cannot hold 2,147,483,647 and rounds it to 2,147,483,648, so the expected value goes
    // through the same cast. The reward text below shows the exact int.
    EXPECT_EQ(PlayerPrefsController::playerMoney(), static_cast<float>(kMax));
    EXPECT_EQ(rewards, (std::vector<std::string>{"Canvas/CanvasMoneyReward 2,147,483,647"}));

    // A stamped income too large for the coins fills the bank to its cap.
    BankController::rewardCalculated = false;
    bank->isInitialized = false;
    PlayerPrefs::SetFloat("bankCheckPendingReward", 0.0f);
    Stamp(100.0, 0, 3e38f);
    bank->Initialize();
    // The cap comes from the 20 coins the colonies pay now, not from the stamped income, so it
    // stays 0.1 × 20 × 360 = 720.
    EXPECT_EQ(PlayerPrefsController::pendingBankReward(), 720);

    // Colonies whose stored level makes their income saturate give the largest cap.
    PlayerPrefsController::CitiesLevel[1] = kMax;
    // City 1 is the first that SetUp conquers, so its level counts towards the income. Level 20 is
    // a valid bank level here, unlike the 40 that gives 0 in the test above.
    EXPECT_EQ(BankController::GetMaxReward(20), kMax);
}

}  // namespace
}  // namespace game
