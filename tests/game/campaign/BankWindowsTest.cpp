/*
 * Drives the bank of the camp through its upgrade window, its pay-out window and its icon. Each
 * test starts with LoadCamp, which loads the main scene, sets the level and leaves no reward
 * pending. The same camp button then opens one of two windows: the upgrade menu while nothing is
 * pending, the pay-out while a reward waits. Level, pending reward and the counted flag are
 * reached through static members shared by the whole game, so a test writes them first and then
 * calls CheckStatus, UpdateIconStatus or the button. Menu and PayOut look the windows up afresh,
 * and null means closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/BattleSceneFixture.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/UIBankIcon.h"
#include "game/campaign/economy/UIBankMenu.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/ui/UILayersController.h"

namespace {

using game::BankController;
using game::UIBankIcon;
using game::UIBankMenu;
using Player = game::PlayerPrefsController;

// Collects the text of logged messages in `log` while a test runs, so that a test can check a
// refusal by its message as well as by the state it left alone.
class BankWindowsTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
    }
    // The listener's callback captures this fixture and writes to its `log`, so it has to be
    // unregistered before the fixture is destroyed. It goes before the base tear-down, so messages
    // logged there are not collected.
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    // The camp with three colonies, a counted bank of the level and nothing pending.
    void LoadCamp(int bankLevel) {
        // Saved before the camp loads, so that the camp shows its bank button.
        for (int city = 1; city <= 3; ++city) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
        Player::SaveCitiesConquered();
        LoadMainScene();
        Play(1.1f);
        // A failed ASSERT returns from this helper only; the test body that called LoadCamp would
        // still go on.
        ASSERT_TRUE(Panel().canvasUpgradeBank->activeInHierarchy());
        // Levels count from 0, and -1 stands for a bank not built yet.
        BankController::bankLevel(bankLevel);
        // Marks the time away as already counted. With false the icon reports Offline, and the
        // next CheckStatus works out a reward for the time away.
        BankController::rewardCalculated = true;
        Player::pendingBankReward(0);
        // The bank stamps the level it now has, as it does every 10 s.
        Panel().GetComponent<BankController>()->CheckStatus();
        Step();
    }
    // Needs the main scene to be loaded: neither the found object nor its component is checked
    // before it is dereferenced.
    game::UICampPanel& Panel() const {
        return *engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>();
    }
    UIBankIcon& Icon() const { return *Panel().uiBankIcon; }
    // Searches the live objects on each call instead of keeping a pointer, so a closed window
    // gives null. Tests let frames pass after a close before they expect that.
    static UIBankMenu* Menu() {
        auto all = engine::FindObjectsOfType<UIBankMenu>();
        return all.empty() ? nullptr : all.front();
    }
    static game::BankVideo* PayOut() {
        auto all = engine::FindObjectsOfType<game::BankVideo>();
        return all.empty() ? nullptr : all.front();
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

// ---- The bank window ----

struct LevelCase {
    const char* name;
    // The stored level, counted from 0. The window shows it one higher, so level 19 reads "20" and
    // its next level "21".
    int level;
    const char* levelActual;
    // The shares in the cases grow by 3 points a level from 10%: level 19 gives 10 + 19 * 3 = 67%,
    // and the next level 70%.
    const char* shareActual;
    const char* levelNext;
    const char* shareNext;
    // The reminder area stays hidden while there is no bank to be reminded of.
    bool reminderShown;
};
// Found by googletest through argument-dependent lookup, so a failure prints the case's name
// instead of its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its parameter through WithParamInterface because the fixture already brings in the test
// base class; TestWithParam would add a second one.
class BankMenuLevelTest : public BankWindowsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BankMenuLevelTest, TheCampsBankButtonOpensTheWindowWithBothColumns) {
    const LevelCase& c = GetParam();
    LoadCamp(c.level);
    Panel().ButtonPressUpgradeBank();
    Step();
    UIBankMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->textLevelActual->text(), c.levelActual);
    EXPECT_EQ(menu->textPercentageActual->text(), c.shareActual);
    EXPECT_EQ(menu->textLevelNext->text(), c.levelNext);
    EXPECT_EQ(menu->textPercentageNext->text(), c.shareNext);
    // The button's label is compared as literal text, so this holds only while the scene runs in
    // Chinese.
    EXPECT_EQ(menu->textPrice->text(), "升级");
    EXPECT_EQ(menu->areaNotification->activeSelf(), c.reminderShown);
    EXPECT_TRUE(menu->buttonUpgrade->interactable());
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIBankMenu::keyBankNotification, -1), 1)
        << "stored on the first opening";
}

INSTANTIATE_TEST_SUITE_P(Cases, BankMenuLevelTest,
                         ::testing::Values(LevelCase{"NotBuilt", -1, "-", "-", "1", "10%", false},
                                           LevelCase{"LevelZero", 0, "1", "10%", "2", "13%", true},
                                           LevelCase{"LevelNineteen", 19, "20", "67%", "21", "70%", true}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the suite and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(BankWindowsTest, TheVideoRaisesTheBankToItsLastLevelAndARepeatedAnswerGivesNothing) {
    // One below the last level, so a single video reaches the end of the scale.
    LoadCamp(19);
    std::vector<std::string> events;
    game::ServiceLinks::sendCustomAnalitic = [&](const std::string& name, const std::vector<std::string>&,
                                                 const std::vector<std::string>& values) {
        // Keeps the event's name and only its last value, which for the upgrade is the new level:
        // "upgradeBank:20".
        events.push_back(name + ":" + values.back());
    };
    Panel().ButtonPressUpgradeBank();
    Step();
    UIBankMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    menu->buttonUpgrade->Press();
    Step(60);  // the desktop publisher answers after its video
    EXPECT_EQ(BankController::bankLevel(), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("bankLvl", -1), 20);
    EXPECT_NE(std::find(events.begin(), events.end(), "upgradeBank:20"), events.end());
    EXPECT_EQ(menu->textPrice->text(), "满级");
    EXPECT_EQ(menu->textLevelNext->text(), engine::Translations::Get("NORMAL/max_big"));
    EXPECT_FALSE(menu->buttonUpgrade->interactable());

    // A late second answer for the same video.
    UIBankMenu::GrantBankLevel(engine::Ref<BankController>(Panel().GetComponent<BankController>()));
    // The button is already disabled at level 20, so the grant was called directly. The level must
    // not move, and the refusal shows in the log.
    EXPECT_EQ(BankController::bankLevel(), 20);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("last level") != std::string::npos; }));
}

TEST_F(BankWindowsTest, AnAnswerAfterTheWindowClosedStillPaysTheLevel) {
    LoadCamp(-1);
    Panel().ButtonPressUpgradeBank();
    Step();
    ASSERT_NE(Menu(), nullptr);
    Menu()->buttonUpgrade->Press();
    // Closing comes before the steps that deliver the video's answer, so the level has to be
    // granted without the window: from -1 to 0.
    Menu()->ButtonClose();
    Step(60);
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(BankController::bankLevel(), 0) << "the first level builds the bank";
}

TEST_F(BankWindowsTest, TheReminderSwitchTogglesTheStoredWishAndTheBackKeyCloses) {
    LoadCamp(0);
    Panel().ButtonPressUpgradeBank();
    Step();
    UIBankMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // The first opening stored the wish as 1, so the tick starts visible; one press on the switch
    // stores 0 and hides it.
    EXPECT_TRUE(menu->objectTickNotification->activeSelf());
    menu->ButtonNotification();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIBankMenu::keyBankNotification, -1), 0);
    EXPECT_FALSE(menu->objectTickNotification->activeSelf());
    game::ZandoltInjector::the().InjectInstance<game::UILayersController>()->RouteBackKey();
    Step();
    EXPECT_EQ(Menu(), nullptr);
}

#if CASTRA_DEV_TOOLS
TEST_F(BankWindowsTest, TheDevelopersClockOffsetLetsTheTimeAwayAccrue) {
    LoadCamp(0);
    // The clock stands still, so the only time that passes is the offset set below: 100 * 60
    // seconds, or 100 minutes.
    game::ServiceLinks::timeStamp = [] { return 1700000000.0; };
    BankController& bank = *Panel().GetComponent<BankController>();
    bank.CheckStatus();  // stamps the level and the income now
    BankController::devClockOffsetSeconds = 100.0 * 60.0;
    // Lets the next CheckStatus count the time away again; LoadCamp had marked it as done.
    BankController::rewardCalculated = false;
    bank.CheckStatus();
    // Minutes away times the colonies' income per minute times the 10% share of level 0, cut to a
    // whole number. An income of 20, for example, would give 100 * 20 * 0.1 = 200.
    EXPECT_EQ(Player::pendingBankReward(),
              static_cast<int>(100.0f * static_cast<float>(game::ConfigPrefsController::GetColoniesIncome()) *
                               0.1f));
}
#endif

// ---- The pay-out window ----

struct PayOutCase {
    const char* name;
    bool video;
    // The player's money afterwards: the pending 720 alone, or 720 * 1.25 = 900 with the video's
    // extra quarter.
    float paid;
};
void PrintTo(const PayOutCase& c, std::ostream* os) {
    *os << c.name;
}

class PayOutTest : public BankWindowsTest, public ::testing::WithParamInterface<PayOutCase> {};

TEST_P(PayOutTest, PaysTheExtraQuarterOnlyAfterTheVideo) {
    LoadCamp(0);
    // Colonies paying 20 a minute: a cap of 720 at level 0.
    for (std::size_t city = 4; city < Player::CitiesConquered.size(); ++city) {
        // Starts at city 4 because LoadCamp already conquered 1 to 3, and stops as soon as the
        // income reaches 20. The assertion below ends the test if that does not lead to the
        // expected cap.
        if (game::ConfigPrefsController::GetColoniesIncome() >= 20) break;
        Player::CitiesConquered[city] = true;
    }
    ASSERT_EQ(BankController::GetMaxReward(0), 720);
    // The engine object's advertising component, as the start-up makes it.
    engine::GameObject* host = engine::GameObject::Create("ZandoltEngineAds");
    host->AddComponent<game::ZandoltEngineAds>();
    game::ZandoltInjector::GetAndSetObjectComponent<game::ZandoltEngineAds>(*host);
    Player::pendingBankReward(720);
    // Starting from zero makes the balance at the end equal to the payment.
    Player::playerMoneyDirect(0);
    Panel().ButtonPressUpgradeBank();
    Step();
    game::BankVideo* window = PayOut();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textReward->text(), "+25%");
    // Both ways out of the window pay and clear the pending reward; they differ only in the extra
    // quarter.
    if (GetParam().video)
        window->ButtonVideo();
    else
        game::ZandoltInjector::the().InjectInstance<game::UILayersController>()->RouteBackKey();
    Step(2);
    EXPECT_FLOAT_EQ(Player::playerMoney(), GetParam().paid);
    EXPECT_EQ(PayOut(), nullptr);
    EXPECT_EQ(Player::pendingBankReward(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PayOutTest,
                         ::testing::Values(PayOutCase{"AfterTheVideo", true, 900.0f},
                                           PayOutCase{"OnTheBackKey", false, 720.0f}),
                         [](const ::testing::TestParamInfo<PayOutCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- The icon ----

TEST_F(BankWindowsTest, TheIconFollowsTheBankAndEmptiesItsFillWhenPaid) {
    LoadCamp(0);
    for (std::size_t city = 4; city < Player::CitiesConquered.size(); ++city) {
        // Brings the cap to 720, as in the pay-out test, so that the 360 set below is exactly
        // half.
        if (game::ConfigPrefsController::GetColoniesIncome() >= 20) break;
        Player::CitiesConquered[city] = true;
    }
    UIBankIcon& icon = Icon();
    icon.UpdateIconStatus();
    EXPECT_EQ(icon.status(), UIBankIcon::Ready);
    EXPECT_FALSE(icon.imageButtonBankFill->enabled());

    Player::pendingBankReward(360);  // half the cap
    icon.UpdateIconStatus();
    EXPECT_EQ(icon.status(), UIBankIcon::Reward);
    EXPECT_FLOAT_EQ(icon.imageButtonBankFill->fillAmount(), 0.5f);
    EXPECT_TRUE(icon.imageGlowCollect->gameObject().activeSelf());
    Step(30, 0.1f);
    // Checks only that the coin has left its resting rotation, not by how much.
    EXPECT_NE(icon.transformBankStatus->transform().localRotation(), engine::Quaternion::identity())
        << "the coin turns";

    // The fill starts at 0.5 and has to drain over several frames: after 0.3 s it lies strictly
    // between 0 and 0.5, and after 0.6 s the glow is off.
    icon.AnimationPayReward();
    Panel().GetComponent<BankController>()->PayReward(false);
    Step(3, 0.1f);
    const float midway = icon.imageButtonBankFill->fillAmount();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    Step(3, 0.1f);
    EXPECT_FALSE(icon.imageGlowCollect->gameObject().activeSelf());

    BankController::rewardCalculated = false;
    icon.UpdateIconStatus();
    EXPECT_EQ(icon.status(), UIBankIcon::Offline);
}

}  // namespace
