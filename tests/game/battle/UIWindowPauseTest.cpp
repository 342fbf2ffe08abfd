/*
 * Opens the pause window over a loaded main scene, presses buttons by object name, and checks what
 * becomes of the time scale, the stack of UI layers and the stored settings. The screen and the
 * tutorial flag are static state that decides which leave buttons are offered, so tests that need
 * such a button write them before opening the window. Opening and pressing take effect at once,
 * but a step has to pass before closed windows are looked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/battle/MainController.h"
#include "game/battle/UIWindowExit.h"
#include "game/battle/UIWindowPause.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace {

using game::UIWindowExit;
using game::UIWindowPause;
using game::WorldScreen;
using Player = game::PlayerPrefsController;

class UIWindowPauseTest : public battletest::BattleSceneTest {
  protected:
    static game::UILayersController& Stack() {
        return *game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    }
    // Calls the button directly, so nothing is learnt about pointer input or about windows lying
    // on top. A missing object fails the test but leaves only this helper; the caller goes on.
    static void Press(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<engine::Button>()->Press();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
};

// ---- Which leave buttons the window offers ----

struct ButtonsCase {
    const char* name;
    WorldScreen screen;
    bool tutorialDone;
    bool exitBattle, exitWave, language;
};
void PrintTo(const ButtonsCase& c, std::ostream* os) {
    *os << c.name;
}

class PauseButtonsTest : public UIWindowPauseTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(PauseButtonsTest, LeaveButtonsFollowTheScreenAndTheTutorial) {
    const ButtonsCase& c = GetParam();
    LoadMainScene(WorldScreen::Upgrade);
    // Writing the screen over the loaded camp lets one scene serve each case: AttackStarted is
    // tried without an invasion being fought.
    game::MainController::worldScreen = c.screen;
    Player::tutorialSteps[26] = c.tutorialDone;
    engine::Ref<UIWindowPause> pause = UIWindowPause::Open();
    ASSERT_TRUE(pause);
    Step();
    EXPECT_EQ(Shown(pause->buttonObjectExitBattle), c.exitBattle);
    EXPECT_EQ(Shown(pause->buttonObjectExitWave), c.exitWave);
    EXPECT_EQ(Shown(pause->buttonObjectLanguage), c.language);
    EXPECT_FALSE(Shown(pause->buttonObjectExitGame)) << "this edition never offers quitting from here";
    EXPECT_FALSE(pause->buttonReset->interactable()) << "reset needs the game services, never signed in here";
}

// The booleans are, in order: tutorial done, exit battle, exit wave, language. With the tutorial
// done each case expects exactly one button; with it unfinished, the camp and the home wave expect
// none. The names become part of the test names, which gtest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseButtonsTest,
    ::testing::Values(ButtonsCase{"Camp", WorldScreen::Upgrade, true, false, false, true},
                      ButtonsCase{"CampDuringTheTutorial", WorldScreen::Upgrade, false, false, false, false},
                      ButtonsCase{"HomeWave", WorldScreen::UpgradeStarted, true, false, true, false},
                      ButtonsCase{"HomeWaveDuringTheTutorial", WorldScreen::UpgradeStarted, false, false, false, false},
                      ButtonsCase{"Invasion", WorldScreen::AttackStarted, true, true, false, false},
                      ButtonsCase{"DefenceSetUp", WorldScreen::Defend, true, true, false, false}),
    [](const ::testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

// ---- Freezing, resuming and the switches ----

TEST_F(UIWindowPauseTest, PauseFreezesAndResumeOrTheBackKeyUnfreezes) {
    LoadMainScene(WorldScreen::Upgrade);
    Play(1.1f);
    ASSERT_TRUE(UIWindowPause::Open());
    // Read with no step in between: the freeze has to happen inside Open.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Stack().onBaseLayer());
    Press("ButtonResume");
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Stack().onBaseLayer());
    EXPECT_EQ(engine::GameObject::Find("ButtonResume"), nullptr);

    ASSERT_TRUE(UIWindowPause::Open());
    // Key down and key up fall in separate frames, so the press is seen and the key is not left
    // held for later.
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Stack().onBaseLayer());
}

TEST_F(UIWindowPauseTest, SoundAndMusicSwitchesFlipAndAreSaved) {
    LoadMainScene(WorldScreen::Upgrade);
    engine::Ref<UIWindowPause> pause = UIWindowPause::Open();
    ASSERT_TRUE(pause);
    const engine::Color onColour = pause->imageSfx->color();
    Press("ButtonSfx");
    Press("ButtonMusic");
    EXPECT_FALSE(Player::isSfx);
    EXPECT_FALSE(Player::isMusic);
    EXPECT_NE(pause->imageSfx->color().g, onColour.g);
    // Flags are stored as 0 and 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isSfx", 1), 0) << "the switch is stored";
    // A missing key would return the default 1, so only a value really written as 0 passes.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusic", 1), 0);
}

// ---- The confirmations ----

TEST_F(UIWindowPauseTest, NoClosesOnlyTheConfirmation) {
    LoadMainScene(WorldScreen::Upgrade);
    // The exit wave button needs both of the next settings: the screen must be a started home wave
    // and the tutorial step done.
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    Player::tutorialSteps[26] = true;
    ASSERT_TRUE(UIWindowPause::Open());
    Press("ButtonExitWave");
    ASSERT_NE(engine::GameObject::Find("ButtonYes"), nullptr);
    Press("ButtonNo");
    Step();
    EXPECT_EQ(engine::GameObject::Find("ButtonYes"), nullptr);
    EXPECT_NE(engine::GameObject::Find("ButtonResume"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "the pause window still holds the game";
}

TEST_F(UIWindowPauseTest, AbandoningTheWaveEndsItAsLostAndClosesEveryWindow) {
    LoadMainScene(WorldScreen::Upgrade);
    Play(1.1f);
    // The wave is started by its own button, unlike the tests that only set the screen, so that
    // there is a running wave to lose.
    engine::GameObject::Find("ButtonNextWave")->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    Player::tutorialSteps[26] = true;
    ASSERT_TRUE(UIWindowPause::Open());
    Press("ButtonExitWave");
    Press("ButtonYes");
    Step();
    ASSERT_TRUE(CloseResultPanel()) << "the lose panel holds the game until it is closed";
    EXPECT_EQ(engine::GameObject::Find("ButtonResume"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ButtonYes"), nullptr);
    EXPECT_TRUE(Stack().onBaseLayer());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<UIWindowPause>());
}

}  // namespace
