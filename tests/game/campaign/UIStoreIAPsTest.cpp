// The store's gem tab over the real camp, with the desktop SDK answering the videos.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/UIStoreIAPs.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DesktopVyrPlugin.h"

namespace {

using game::UIStoreIAPs;
using Player = game::PlayerPrefsController;

// Brings up the real main scene for each test and records the text of the log messages sent while
// it runs. The listener captures this, so it has to be gone before the fixture is destroyed.
class UIStoreIAPsTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // Registered before the scene loads, so messages from loading land in the log too.
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        LoadMainScene();
        Play(1.1f);
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    // The store opened on its gem tab from the camp, as the heads-up display's gem button does.
    UIStoreIAPs& OpenGemTab() {
        // Goes through the camp panel's own button, so the store is built on the same path as in
        // play. The panel is looked up only after one frame.
        engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->ButtonPressStore(0);
        Step();
        auto* panel = engine::FindObjectOfType<UIStoreIAPs>();
        // A fatal gtest assertion can't be used in a function that returns a value, so a missing
        // panel ends the test by an exception.
        if (!panel) throw std::runtime_error("the gem tab did not open");
        return *panel;
    }
    // 90 frames at 30 a second give the desktop plugin 3 s to answer the video just asked for.
    void AnswerVideo() { Step(3 * 30); }
    static std::string Progress(const UIStoreIAPs& panel, int pack) {
        return panel.textPriceIAP[static_cast<std::size_t>(pack)]->text();
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

TEST_F(UIStoreIAPsTest, AFreshGameShowsNoVideoOfAnyPackAndThePacksGems) {
    UIStoreIAPs& panel = OpenGemTab();
    EXPECT_EQ(Progress(panel, 0), "0/1");
    EXPECT_EQ(Progress(panel, 1), "0/3");
    EXPECT_EQ(Progress(panel, 2), "0/4");
    EXPECT_EQ(panel.textRewardIAP[0]->text(), "40");
    EXPECT_EQ(panel.textRewardIAP[1]->text(), "205");
    EXPECT_EQ(panel.textRewardIAP[2]->text(), "420");
}

// One press on a pack: the count stored before it, then the gems, the stored count and the label
// expected after the video.
struct PackCase {
    const char* name;
    int pack;
    int storedBefore;
    int gemsGained;
    int storedAfter;
    const char* shown;
};
// gtest finds this overload by the parameter's type and prints the case's name in messages instead
// of its raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.name;
}

class PackTable : public UIStoreIAPsTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackTable, TheLastVideoOfAPackGrantsItAndStartsAgainOthersOnlyCount) {
    const PackCase& c = GetParam();
    engine::PlayerPrefs::SetInt(UIStoreIAPs::keys[static_cast<std::size_t>(c.pack)], c.storedBefore);
    // Starting from 10 shows that gems are added to the balance: pack 1 must end at 10 + 205 =
    // 215.
    Player::playerGems(10);
    UIStoreIAPs& panel = OpenGemTab();
    panel.ButtonBuyIAP(c.pack);
    AnswerVideo();
    EXPECT_EQ(Player::playerGems(), 10 + c.gemsGained);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIStoreIAPs::keys[static_cast<std::size_t>(c.pack)]),
              c.storedAfter);
    EXPECT_EQ(Progress(panel, c.pack), c.shown);
}

// Pack 1 with 2 stored reaches 3 of 3, pays 205 and goes back to 0. Pack 2 with 1 stored only
// reaches 2 of 4, so it pays nothing and keeps the 2.
INSTANTIATE_TEST_SUITE_P(UIStoreIAPs, PackTable,
                         ::testing::Values(PackCase{"Pack0EveryVideoPays", 0, 0, 40, 0, "0/1"},
                                           PackCase{"Pack1AtTwoPays", 1, 2, 205, 0, "0/3"},
                                           PackCase{"Pack2AtOneCounts", 2, 1, 0, 2, "2/4"},
                                           PackCase{"Pack2AtThreePays", 2, 3, 420, 0, "0/4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIStoreIAPsTest, TheCountIsReadWhenTheVideoEndsAndAClosedPanelStillCounts) {
    Player::playerGems(0);
    UIStoreIAPs& panel = OpenGemTab();
    // Pressed at 0 of 3; by the answer another video has brought the count to 2: this one pays.
    panel.ButtonBuyIAP(1);
    // Had the 0 from the moment of the press been used, the video would leave a count of 1 and no
    // gems.
    engine::PlayerPrefs::SetInt("IAP_1", 2);
    AnswerVideo();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IAP_1"), 0);
    EXPECT_EQ(Player::playerGems(), 205);
    // The first store is closed and given a frame to go, so that the next lookup finds the new
    // panel.
    game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>()->ButtonClose();
    Step();

    // The store is closed while the next video plays: the video counts all the same.
    OpenGemTab().ButtonBuyIAP(2);
    game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>()->ButtonClose();
    Step();
    // The panel must be gone before the answer comes, or this would not test a closed store.
    EXPECT_EQ(engine::FindObjectOfType<UIStoreIAPs>(), nullptr);
    AnswerVideo();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IAP_2"), 1);
}

TEST_F(UIStoreIAPsTest, OpeningTheTabQueuesItsInterstitialAndNoVideoChangesNothing) {
    game::CallAdsMgr::Create();
    Step();
    ASSERT_TRUE(game::CallAdsMgr::_Instance);
    // Pressed directly instead of through OpenGemTab, so the ad queue is read before another frame
    // runs.
    engine::GameObject::Find("MainController")->GetComponent<game::UICampPanel>()->ButtonPressStore(0);
    const auto& queued = game::CallAdsMgr::_Instance->stackAdsId;
    EXPECT_NE(std::find(queued.begin(), queued.end(), "123"), queued.end());

    Step();
    game::ZandoltInjector::the().InjectInstance<game::UIStoreMenu>()->ButtonClose();
    Step();
    // After this state is set, the same press leaves 0 gems and 0/1, although one video is enough
    // for pack 0 to pay its 40.
    game::DesktopVyrPlugin::SetState("50", "0");
    Player::playerGems(0);
    UIStoreIAPs& panel = OpenGemTab();
    panel.ButtonBuyIAP(0);
    AnswerVideo();
    EXPECT_EQ(Player::playerGems(), 0);
    EXPECT_EQ(Progress(panel, 0), "0/1");
}

}  // namespace
