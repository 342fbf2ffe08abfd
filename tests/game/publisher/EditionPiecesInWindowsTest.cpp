// The edition's small pieces where a player meets them, through the desktop SDK that the game registers:
// the age notice and the privacy button on the start screen's about window, the icon advertisement on
// the camp, and the battle's win-by-video button with one face for a home wave and one for a map battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "../battle/SdlSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/app/GameSetup.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/publisher/About.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

using game::DesktopVyrPlugin;
using game::WorldScreen;

// How many times the desktop SDK was asked to fire `id`.
int Fired(const std::string& id) {
    const auto& calls = DesktopVyrPlugin::calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        return c.rfind("VyrCallIOS(" + id + ",", 0) == 0 || c == "VyrCallIOS(" + id + ")";
    }));
}

engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) return b;
    return nullptr;
}

// ---- The start screen's about window ----

class AboutFromTheStartScreen : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::HoldWebAnswers();
        game::RegisterGame();
    }
};

TEST_F(AboutFromTheStartScreen, TheAgeNoticeLivesWithTheWindowAndItsPrivacyButtonOpensThePolicy) {
    engine::SceneManager::LoadScene(0);
    engine::Button* about = nullptr;
    for (int i = 0; i < 480 && !about; ++i) {
        Step(1, 0.125f);
        about = ButtonNamed("ButtonAbout");
    }
    ASSERT_NE(about, nullptr) << "the start screen's about button";
    about->Press();
    Step(2);
    ASSERT_FALSE(engine::FindObjectsOfType<game::About>().empty());
    EXPECT_EQ(Fired("904"), 1);
    EXPECT_EQ(Fired("905"), 0);

    engine::Button* privacy = ButtonNamed("ButtonPrivacyPolicy");
    ASSERT_NE(privacy, nullptr);
    EXPECT_NEAR(privacy->transform().localEulerAngles().y, 0.0f, 0.01f) << "mirrored only after an invasion";
    privacy->Press();
    Step();
    EXPECT_NE(engine::GameObject::Find(std::string(game::ZandoltEnginePrivacy::POST_AGREEMENT_WINDOW_PATH) + "(Clone)"),
              nullptr);

    engine::Button* close = nullptr;
    for (engine::Button* b : engine::FindObjectsOfType<game::About>().front()->gameObject()
                                 .GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == "ButtonClose") close = b;
    ASSERT_NE(close, nullptr);
    close->Press();
    Step(2);
    EXPECT_TRUE(engine::FindObjectsOfType<game::About>().empty());
    EXPECT_EQ(Fired("905"), 1) << "the notice goes with the window";
}

// The about window is on the start screen's window stack: the back key closes it, and the age notice
// goes with it.
TEST_F(AboutFromTheStartScreen, TheBackKeyClosesTheWindow) {
    engine::SceneManager::LoadScene(0);
    engine::Button* about = nullptr;
    for (int i = 0; i < 480 && !about; ++i) {
        Step(1, 0.125f);
        about = ButtonNamed("ButtonAbout");
    }
    ASSERT_NE(about, nullptr);
    about->Press();
    Step(2);
    ASSERT_FALSE(engine::FindObjectsOfType<game::About>().empty());
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Step(2);
    EXPECT_TRUE(engine::FindObjectsOfType<game::About>().empty());
    EXPECT_EQ(Fired("905"), 1);
    EXPECT_TRUE(ButtonNamed("ButtonAbout")) << "the start screen stays";
}

// ---- The camp and the battles ----

struct BattleKind {
    const char* name;
    WorldScreen setUp;
    int modeId;  // as the map's windows leave it for an away battle; the camp's next-wave button sets 0
    const char* face;
    const char* hidden;
    bool gateFalls;  // the invasion's reward; a home wave and a colony defence win at their next end test
};
void PrintTo(const BattleKind& c, std::ostream* os) {
    *os << c.name;
}

class WinByVideoFace : public battletest::BattleSceneTest, public ::testing::WithParamInterface<BattleKind> {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    }
    game::UICampPanel& Camp() const { return *Display().GetComponent<game::UICampPanel>(); }
};

TEST_P(WinByVideoFace, TheBattleShowsItsKindsFaceWhoseVideoWinsIt) {
    const BattleKind& c = GetParam();
    engine::Ref<game::VyrelCallSDK> sdk = game::VyrelCallSDK::Instance();
    sdk->modeId = c.modeId;
    LoadMainScene(c.setUp);
    Play(1.1f);
    if (c.setUp == WorldScreen::Upgrade) {
        EXPECT_GE(Fired("200"), 1) << "the camp asks for its icon advertisement";
        sdk->modeId = 7;
        ASSERT_TRUE(Display().buttonNextWave);
        Display().buttonNextWave->GetComponent<engine::Button>()->Press();
    } else {
        engine::Button* start = (c.setUp == WorldScreen::Attack ? Camp().buttonStartInvasion : Camp().buttonStartDefend).get();
        ASSERT_NE(start, nullptr);
        start->Press();
    }
    // The battle's buttons come once its opening is over.
    for (int i = 0; i < 40 && !ButtonNamed("ButtonPause"); ++i) Play(0.1f);
    ASSERT_NE(ButtonNamed("ButtonPause"), nullptr);
    EXPECT_EQ(ButtonNamed(c.hidden), nullptr);
    engine::Button* face = ButtonNamed(c.face);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(sdk->isAmutWin);
    face->Press();
    Step(60);
    EXPECT_EQ(Fired("50"), 1) << "a rewarded video";
    if (c.gateFalls)
        EXPECT_EQ(Main().gateLifeActual, 0.0f);
    else
        EXPECT_TRUE(sdk->isAmutWin || !game::MainController::expectingFinishGame) << "won at the end test";
}

INSTANTIATE_TEST_SUITE_P(
    , WinByVideoFace,
    ::testing::Values(BattleKind{"HomeWave", WorldScreen::Upgrade, 0, "ButtonWinWave", "ButtonWinBattle", false},
                      BattleKind{"Invasion", WorldScreen::Attack, 1, "ButtonWinBattle", "ButtonWinWave", true},
                      BattleKind{"ColonyDefence", WorldScreen::Defend, 2, "ButtonWinBattle", "ButtonWinWave", false}),
    [](const auto& info) { return std::string(info.param.name); });

class WinByVideoHidden : public battletest::BattleSceneTest {
  protected:
    bool TutorialFinished() const override { return false; }
};

TEST_F(WinByVideoHidden, BeforeTheTutorialsEndNoFaceShows) {
    LoadMainScene(WorldScreen::UpgradeStarted);
    Play(3.0f);
    ASSERT_NE(ButtonNamed("ButtonPause"), nullptr);
    EXPECT_EQ(ButtonNamed("ButtonWinWave"), nullptr);
    EXPECT_EQ(ButtonNamed("ButtonWinBattle"), nullptr);
}


// In the window: the home wave's face stands below the pause button, clear of the other buttons, and a
// click of the mouse on it asks for the video.
class WinByVideoSdlTest : public battletest::SdlSceneTest {};

TEST_F(WinByVideoSdlTest, TheHomeWavesFaceIsSeenAndClickedInTheWindow) {
    engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    LoadMainScene(WorldScreen::Upgrade);
    Frames(40);  // the camp holds its next-wave button back in the scene's first second
    ASSERT_TRUE(Display().buttonNextWave);
    Click(*Display().buttonNextWave->GetComponent<engine::Button>());
    engine::Button* face = nullptr;
    for (int i = 0; i < 90 && !(face = ButtonNamed("ButtonWinWave")); ++i) Frames(1);
    ASSERT_NE(face, nullptr) << "the face shows once the wave runs";
    gameWindow->Shot("win-by-video-home");
    EXPECT_EQ(testsupport::OverlappingButtons(), std::vector<std::string>{});
    EXPECT_EQ(testsupport::OverflowingTexts(), std::vector<std::string>{});
    Click(*face);
    Frames(30);
    EXPECT_EQ(Fired("50"), 1) << "a rewarded video";
}

}  // namespace
