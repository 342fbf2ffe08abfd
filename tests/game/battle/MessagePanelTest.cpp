/*
 * Opens the win and lose banners by path in the loaded main scene and steps simulated frames to
 * check their lifetime, their pictures, their close button and the global time scale. The fixture
 * reports the tutorial as unfinished, so banners open in the form that goes by itself; the test of
 * the frozen form stores "IsOverTutorial" before it opens its panel. A log listener gathers
 * message texts for the whole test, and the count of interstitial requests is read from them.
 * Panels that may vanish are held through engine::Ref, which tests false once its object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/TimeController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"

namespace {

using game::MessageLose;
using game::MessageWin;

class MessagePanelTest : public battletest::BattleSceneTest {
  protected:
    // A player still in the tutorial; a test past it stores the end mark itself.
    bool TutorialFinished() const override { return false; }
    void SetUp() override {
        BattleSceneTest::SetUp();
        // Added before the scene loads, so messages logged while loading are kept too. The
        // callback captures this, so it must not outlive the fixture; TearDown removes it by the
        // number kept here.
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        LoadMainScene();
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    // Matches by substring, so a caller passes just the stable part of a message, and a text
    // holding it twice still counts once.
    int Logged(const std::string& part) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    // Looks for the component on the root object alone. A path that gives no object yields an
    // empty Ref, so callers assert on the Ref before using it.
    template <class P>
    engine::Ref<P> Open(const char* path) {
        engine::GameObject* root = engine::InstantiatePath(path);
        return root ? engine::Ref<P>(root->GetComponent<P>()) : engine::Ref<P>();
    }
    std::vector<std::string> log;

  private:
    int listener_ = 0;
};

TEST_F(MessagePanelTest, BeforeTheTutorialIsOverTheBannerGoesByItselfWithoutFreezing) {
    for (const char* path : {MessageWin::PANEL_PATH, MessageLose::PANEL_PATH}) {
        engine::GameObject* root = engine::InstantiatePath(path);
        ASSERT_NE(root, nullptr) << path;
        // The raw root pointer is of no use once the panel removes itself; the checks on its
        // lifetime go through this Ref.
        engine::Ref<engine::GameObject> panel(root);
        Step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(root->GetComponent<game::MessagePanel>()->closeButton->activeInHierarchy());
        // Thirteen frames of 0.1 s end at 1.3 s and four more at 1.7 s, so the two checks stand on
        // either side of the 1.5 s life with room for frame rounding.
        Step(13, 0.1f);  // 1.3 s: still fading out
        EXPECT_TRUE(panel) << path;
        Step(4, 0.1f);
        EXPECT_FALSE(panel) << path << " removes itself after 1.5 s";
    }
}

// The banner's fade-in starts the rays behind it on the trigger "StartAnimation": they stand still
// before and turn on real time after, so they turn in a frozen game too.
TEST_F(MessagePanelTest, TheWinBannersFadeInSetsItsBackgroundTurning) {
    engine::GameObject* root = engine::InstantiatePath(MessageWin::PANEL_PATH);
    ASSERT_NE(root, nullptr);
    auto* win = root->GetComponent<MessageWin>();
    ASSERT_TRUE(win->animatorBackground);
    engine::Animator& rays = *win->animatorBackground;
    Step();
    EXPECT_EQ(rays.currentStateName(), "Turning");
    const float before = rays.transform().localEulerAngles().z;
    // The starting angle is read before the freeze, and the five frames give 0.5 s of real time.
    // Rays driven by scaled time would stay at that angle and miss the 5 degrees asked for.
    engine::Time::SetTimeScale(0.0f);
    Step(5, 0.1f);
    EXPECT_GT(std::fabs(rays.transform().localEulerAngles().z - before), 5.0f);
    engine::Time::SetTimeScale(1.0f);
}

// Each picture the banners and the edition's panels are made of is drawn, none a bare colour.
TEST_F(MessagePanelTest, EveryPictureOfBothFormsIsDrawn) {
    struct Picture {
        const char* path;
        const char* object;
    };
    // Object paths are relative to the panel's root, because they are looked up with Find on its
    // transform. Renaming a child in either window breaks its row here.
    const Picture pictures[] = {
        {MessageWin::PANEL_PATH, "LastWindow/ImageBackground"},
        {MessageWin::PANEL_PATH, "LastWindow/ImageBackgroundAnimation"},
        {MessageWin::PANEL_PATH, "LastWindow/ImageSwordA"},
        {MessageWin::PANEL_PATH, "LastWindow/ImageSwordB"},
        {MessageWin::PANEL_PATH, "NewWindow/ImageSwordA"},
        {MessageWin::PANEL_PATH, "NewWindow/ImageSwordB"},
        {MessageWin::PANEL_PATH, "NewWindow/ImageLaurel"},
        {MessageLose::PANEL_PATH, "LastWindow/ImageBackground"},
        {MessageLose::PANEL_PATH, "LastWindow/ImageSkull"},
        {MessageLose::PANEL_PATH, "LastWindow/ImageBow"},
        {MessageLose::PANEL_PATH, "NewWindow/ImageSkull"},
        {MessageLose::PANEL_PATH, "NewWindow/ImageBow"},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(std::string(p.path) + " " + p.object);
        engine::GameObject* root = engine::InstantiatePath(p.path);
        ASSERT_NE(root, nullptr);
        engine::Transform* t = root->transform().Find(p.object);
        ASSERT_NE(t, nullptr);
        auto* image = t->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_NE(image->sprite(), nullptr);
        // Each row opens a panel of its own, so the old one is removed and a frame stepped before
        // the next row begins.
        engine::Destroy(root);
        Step();
    }
}

TEST_F(MessagePanelTest, PastTheTutorialThePanelFreezesShowsItsButtonAndAsksForOneInterstitial) {
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    game::PlayerPrefsManager::isFighting = true;
    // Starting from 2 tells a reset to normal speed apart from a return to the earlier speed:
    // after the close the scale must be 1, not 2.
    engine::Time::SetTimeScale(2.0f);  // a fast-forwarded battle
    engine::Ref<MessageWin> win = Open<MessageWin>(MessageWin::PANEL_PATH);
    ASSERT_TRUE(win);
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(game::PlayerPrefsManager::isPause);
    EXPECT_FALSE(game::PlayerPrefsManager::isFighting);
    // The scale is 0 here, so the panel's timing has to run on real time: at 1.8 s the button is
    // hidden, at 2.2 s it is active while isShow is still false, and at 3.2 s isShow is true.
    Step(18, 0.1f);
    EXPECT_FALSE(win->closeButton->activeSelf()) << "hidden during the first 2 s";
    Step(4, 0.1f);
    EXPECT_TRUE(win->closeButton->activeSelf());
    EXPECT_FALSE(win->isShow);
    Step(10, 0.1f);
    EXPECT_TRUE(win->isShow);
    // The count is taken after isShow is set and compared with the count 300 s later, so a request
    // repeated on a timer would raise it.
    const int asked = Logged("插屏游戏失败");
    Step(300, 1.0f);  // five minutes more
    EXPECT_EQ(Logged("插屏游戏失败"), asked) << "asked once per panel";
    win->closeButton->GetComponent<engine::Button>()->Press();
    Step();
    EXPECT_FALSE(win);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "whatever speed was chosen before";
    EXPECT_FALSE(game::PlayerPrefsManager::isPause);
}

}  // namespace
