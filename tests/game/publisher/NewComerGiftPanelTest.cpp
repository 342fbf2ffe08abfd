/*
 * Runs the newcomer gift in the real camp scene: opening the panel, asking for its video, closing
 * it early, and the battle screen's button that leads to it. The fixture loads the camp with the
 * tutorial marked as over and 100 coins, so a paid gift reads 5100. The tests call the panel's
 * handlers directly, step frames until the video's answer is due, and then read the money, the
 * stored keys, the time scale and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/battle/UIController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/publisher/PlayerPrefsManager.h"

namespace {

using game::CanvasStats;
using game::NewComerGiftPanel;
using game::PlayerPrefsManager;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

// The gift in the real camp, paid by the desktop publisher's video (1.5 s of real time).
class NewComerGiftPanelTest : public battletest::BattleSceneTest {
  protected:
    // The tutorial key is written before the scene loads, so the camp finds it set from its first
    // frame. The money is set after the load and one frame, which makes 100 the balance the sums
    // below start from.
    void SetUp() override {
        BattleSceneTest::SetUp();
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        engine::PlayerPrefs::SetInt(NewComerGiftPanel::IS_OVER_TUTORIAL_KEY, 1);
        LoadMainScene(WorldScreen::Upgrade);
        Step();
        Player::playerMoneyDirect(100.0f);
    }
    void TearDown() override {
        // The listener holds this fixture's address and must not outlive it: a later message would
        // be pushed into a vector that is gone.
        engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    static std::vector<NewComerGiftPanel*> Panels() { return engine::FindObjectsOfType<NewComerGiftPanel>(); }
    // On the home wave's battle screen.
    static CanvasStats& Stats() {
        auto hud = game::ZandoltInjector::the().InjectInstance<game::UIController>();
        CanvasStats* stats =
            hud && hud->canvasDefence ? hud->canvasDefence->GetComponent<CanvasStats>() : nullptr;
        // The caller gets a reference, so a missing component cannot be passed on as null; the
        // exception fails the test here with a reason.
        if (!stats) throw std::runtime_error("no gift button on the battle screen");
        return *stats;
    }
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(
            log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

TEST_F(NewComerGiftPanelTest, TheGiftPaysOnceFreezesWhileOpenAndIsStoredAtOnce) {
    const int gems = Player::playerGems();
    const bool fast = Player::isFastForward;
    engine::Ref<NewComerGiftPanel> panel = NewComerGiftPanel::Open();
    ASSERT_TRUE(panel);
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(PlayerPrefsManager::isPause);
    EXPECT_FALSE(panel->closeButton->activeSelf());
    panel->GetGiftCilcked();
    panel->GetGiftCilcked();  // a double press asks twice; the panel pays once
    Step(60);
    EXPECT_FALSE(panel);
    // 100 coins from the set-up plus the gift's 5000; paying for both presses would give 10100.
    EXPECT_FLOAT_EQ(Player::playerMoney(), 5100.0f);
    EXPECT_EQ(Player::playerGems(), gems + 10);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NewComerGiftPanel::GIFT_KEY, 0), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(PlayerPrefsManager::isPause);
    EXPECT_FALSE(PlayerPrefsManager::isNewComerPanelShow);
    EXPECT_EQ(Player::isFastForward, fast);
    EXPECT_FALSE(Stats().newComerGiftButton->activeSelf());

    // A later panel, opened while the key is set, pays nothing.
    engine::Ref<NewComerGiftPanel> again = NewComerGiftPanel::Open();
    ASSERT_TRUE(again);
    again->GetGiftCilcked();
    Step(60);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 5100.0f);
}

// The first panel comes from Open, the two presses go through the battle screen's button, and the
// count of live panels must stay at one.
TEST_F(NewComerGiftPanelTest, TheTutorialsPanelKeepsTheButtonFromOpeningASecond) {
    ASSERT_TRUE(NewComerGiftPanel::Open());
    EXPECT_TRUE(PlayerPrefsManager::isNewComerPanelShow);
    Stats().NewComerGiftPanelClicked();
    Stats().NewComerGiftPanelClicked();
    Step();
    EXPECT_EQ(Panels().size(), 1u);
}

TEST_F(NewComerGiftPanelTest, AnAnswerAfterThePanelClosedPaysNothing) {
    engine::Ref<NewComerGiftPanel> panel = NewComerGiftPanel::Open();
    panel->GetGiftCilcked();
    // The panel closes before the video ends, so the answer arrives during the steps below with no
    // panel to pay it.
    panel->BackButtonClicked();
    Step(60);
    EXPECT_FLOAT_EQ(Player::playerMoney(), 100.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(NewComerGiftPanel::GIFT_KEY, 0), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Stats().newComerGiftButton->activeSelf());
}

// The open panel holds the time scale at 0, so only unscaled time can move it on. 19 steps make
// 1.9 s, 21 make 2.1 s, 41 make 4.1 s and 71 make 7.1 s.
TEST_F(NewComerGiftPanelTest, TheCloseButtonAndTheInterstitialWaitForRealTime) {
    engine::Ref<NewComerGiftPanel> panel = NewComerGiftPanel::Open();
    Step(19, 0.1f);  // 1.9 s
    EXPECT_FALSE(panel->closeButton->activeSelf());
    Step(2, 0.1f);
    EXPECT_TRUE(panel->closeButton->activeSelf());
    EXPECT_EQ(Logged("插屏进入新手礼包界面"), 0);
    Step(20, 0.1f);
    // The text may stand in more than one log line for a single offer, so the last check compares
    // with this count and not with 1.
    const int offered = Logged("插屏进入新手礼包界面");
    EXPECT_GT(offered, 0);
    Step(30, 0.1f);
    EXPECT_EQ(Logged("插屏进入新手礼包界面"), offered) << "the interstitial is offered once";
}

struct ButtonCase {
    const char* name;
    int overTutorial;
    int claimed;
    bool shown;
};
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class GiftButton : public NewComerGiftPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

// Both keys are written before the screen is switched on, and no frame is stepped afterwards: the
// button has to be right at once. The tutorial key replaces the 1 from the set-up.
TEST_P(GiftButton, ShowsOnlyAfterTheTutorialUntilTheGiftIsClaimed) {
    const ButtonCase& c = GetParam();
    engine::PlayerPrefs::SetInt(NewComerGiftPanel::IS_OVER_TUTORIAL_KEY, c.overTutorial);
    engine::PlayerPrefs::SetInt(NewComerGiftPanel::GIFT_KEY, c.claimed);
    // The home wave's battle screen comes up.
    Stats().gameObject().SetActive(true);
    EXPECT_EQ(Stats().newComerGiftButton->activeSelf(), c.shown);
}

// The two keys in all four pairings; only tutorial over (1) with the gift unclaimed (0) shows the
// button.
INSTANTIATE_TEST_SUITE_P(, GiftButton,
                         ::testing::Values(ButtonCase{"TutorialRunning", 0, 0, false},
                                           ButtonCase{"TutorialRunningClaimFlagSet", 0, 1, false},
                                           ButtonCase{"TutorialOver", 1, 0, true},
                                           ButtonCase{"GiftClaimed", 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
