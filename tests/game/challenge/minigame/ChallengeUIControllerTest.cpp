/*
 * Plays the mini-game's display, pause window and camera in the loaded scene and checks what the
 * player would see. Most tests enter the first quest, reach the display through the injector and
 * step frames so that keys, windows and scene loads take effect before the next check. The pause
 * freezes the time scale, and its restart and leave buttons act only once a confirmation dialog is
 * accepted. After a defeat or a win no pause may open. The camera is tested by aspect ratio alone
 * and then in the scene at several screen sizes, which have to be set before the scene is entered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/challenge/minigame/ChallengeCameraHandler.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/challenge/minigame/ChallengeLose.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/challenge/minigame/ChallengeUIPause.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIInteractableDialog.h"
#include "game/ui/UILayersController.h"
#include "support/GameTest.h"

namespace minigametest {
namespace {

using game::ChallengeUIController;
using game::ChallengeUIPause;

// Looks the display and its windows up anew at each call, because windows come and go and a
// restart replaces the scene's objects.
class ChallengeUIControllerTest : public MiniGameTest {
  protected:
    // Throws when there is no display: a helper that returns a reference cannot use ASSERT, which
    // needs a void function, and the exception still fails the test.
    static ChallengeUIController& Hud() {
        auto hud = game::ZandoltInjector::the().InjectInstance<ChallengeUIController>();
        if (!hud) throw std::runtime_error("no heads-up display");
        return *hud;
    }
    // Null while no pause window exists, so the tests use it both to reach the window and to check
    // that it is closed.
    static ChallengeUIPause* Pause() { return engine::FindObjectOfType<ChallengeUIPause>(); }
    static game::UIInteractableDialog* Dialog() {
        return engine::FindObjectOfType<game::UIInteractableDialog>();
    }
    // The press and the release each get a frame of their own, so one call is one complete key
    // stroke and the next call is a new one.
    void PressBack() {
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    // Counts the slots that are set and switched on themselves; an empty reference counts as
    // hidden.
    static int LivesShown() {
        int n = 0;
        for (const auto& slot : Hud().lifeSlot) n += slot && slot->activeSelf() ? 1 : 0;
        return n;
    }
};

// Slots go out from the end: with two lives left, index 2 is off while the first two stay on.
TEST_F(ChallengeUIControllerTest, LifeSlotsFollowTheLives) {
    EnterMiniGame(0);
    ASSERT_EQ(Hud().lifeSlot.size(), 3u);
    EXPECT_EQ(LivesShown(), 3);
    Manager().playerLives(2);
    EXPECT_EQ(LivesShown(), 2);
    EXPECT_FALSE(Hud().lifeSlot[2]->activeSelf()) << "the third slot goes first";
    Manager().playerLives(0);
    EXPECT_EQ(LivesShown(), 0);
}

TEST_F(ChallengeUIControllerTest, TheSpawnerIsFoundWhenItRegistersAndTheTimerEmptiesOverTheWave) {
    EnterMiniGame(0);
    ASSERT_TRUE(Hud().challengeConfigurableSpawner) << "taken when the tutorial's end started the wave";
    const float duration = Spawner().waveConfiguration->duration;
    // A quarter of the wave has passed, so three quarters of the fill remain. The tolerance of
    // 0.01 covers the time added by the frame that follows.
    Spawner().waveSpawnCounter = duration / 4;
    Frames(1);
    EXPECT_NEAR(Hud().waveTimerFill->fillAmount(), 0.75f, 0.01f);
    // The marker rides the power fill's end while the bow is drawn.
    Frames(40);  // the first reload
    // Twelve frames draw the bow only part of the way, which puts the marker somewhere along the
    // bar.
    Press(kFlatShot);
    Frames(12);
    const float fill = Hud().archerPowerFill->fillAmount();
    EXPECT_GT(fill, 0.1f);
    const float width = Hud().archerPowerFill->rectTransform().size().x;
    // The marker sits at the filled share of the bar's width less a fixed offset. With a width of
    // 200, a fill of 0.4 and an offset of 10 it would be at 80 - 10 = 70.
    EXPECT_NEAR(Hud().archerPowerFillEffect->anchoredPosition().x, fill * width - Hud().fillEffectOffset,
                0.5f);
    Release(kFlatShot);
}

// The same key opens and closes, so each stroke may be handled only once; a stroke handled twice
// would open the pause and shut it again at once.
TEST_F(ChallengeUIControllerTest, OneBackKeyOpensThePauseAndTheNextClosesIt) {
    EnterMiniGame(0);
    PressBack();
    ASSERT_TRUE(Pause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    PressBack();
    EXPECT_FALSE(Pause());
    EXPECT_EQ(engine::Time::timeScale(), game::ConfigPrefsController::speedNormal)
        << "closing sets the normal speed";
}

// With a dialog above the pause, the back key may reach only the dialog. If the pause took it too,
// the game would run on behind a cancelled question.
TEST_F(ChallengeUIControllerTest, ACancelledConfirmationLeavesThePauseOpenAndFrozen) {
    EnterMiniGame(0);
    Hud().OpenPauseMenu();
    Frames(1);
    ASSERT_TRUE(Pause());
    Pause()->ButtonResetPause();
    Frames(1);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->windowTransform->sizeDelta().x, 350.0f);
    EXPECT_EQ(Dialog()->windowTransform->sizeDelta().y, 250.0f);
    PressBack();  // the dialog takes the key: it cancels
    EXPECT_FALSE(Dialog());
    ASSERT_TRUE(Pause());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ChallengeUIControllerTest, AnAcceptedRestartClosesThePauseAtNormalSpeedAndRestarts) {
    EnterMiniGame(0);
    Hud().OpenPauseMenu();
    Frames(1);
    Pause()->ButtonResetPause();
    Frames(1);
    ASSERT_TRUE(Dialog());
    // A weak reference that turns false when the manager is destroyed. It proves a real reload,
    // since the scene's name is the same before and after.
    engine::Ref<game::ChallengeGameManager> before(&Manager());
    Dialog()->ButtonAccept();
    // Checked before any frame runs: accepting restores the speed at once, so the new scene does
    // not start frozen.
    EXPECT_EQ(engine::Time::timeScale(), game::ConfigPrefsController::speedNormal);
    Frames(3);
    EXPECT_FALSE(before) << "the scene was loaded anew";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, game::ChallengeGameManager::SCENE_NAME);
    EXPECT_FALSE(Pause());
}

TEST_F(ChallengeUIControllerTest, AnAcceptedLeaveGoesBackToTheCamp) {
    EnterMiniGame(0);
    Hud().OpenPauseMenu();
    Frames(1);
    Pause()->ButtonBackPause();
    Frames(1);
    ASSERT_TRUE(Dialog());
    Dialog()->ButtonAccept();
    // The camp does not load in the same frame, so this waits for it, for 100 frames at most.
    for (int i = 0; i < 100 && engine::SceneManager::GetActiveScene().name != "MainScene"; ++i) Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

TEST_F(ChallengeUIControllerTest, TheInversionSwitchStoresTheChoice) {
    EnterMiniGame(0);
    Hud().OpenPauseMenu();
    Frames(1);
    ASSERT_TRUE(Pause());
    EXPECT_EQ(Pause()->invertToggle->isOn(), game::ChallengeGameManager::invertInput());
    // Switches off and then on, so both directions are checked whatever value was stored at the
    // start.
    Pause()->invertToggle->SetIsOn(false);
    EXPECT_FALSE(game::ChallengeGameManager::invertInput());
    Pause()->invertToggle->SetIsOn(true);
    EXPECT_TRUE(game::ChallengeGameManager::invertInput());
}

TEST_F(ChallengeUIControllerTest, AfterADefeatThePauseButtonIsHiddenAndNoPauseOpensAboveTheDefeatWindow) {
    EnterMiniGame(0);
    // Setting the lives to zero is enough to cause the defeat; no enemy has to reach the barrier.
    Manager().playerLives(0);
    Frames(2);
    ASSERT_TRUE(engine::FindObjectOfType<game::ChallengeLose>());
    EXPECT_FALSE(Hud().pauseButton->activeSelf());
    EXPECT_NE(engine::Time::timeScale(), 0.0f) << "the defeat window does not freeze";
    PressBack();
    // Tries the direct call as well as the back key, because hiding the button stops neither of
    // them.
    Hud().OpenPauseMenu();
    Frames(1);
    EXPECT_FALSE(Pause());
    EXPECT_TRUE(engine::FindObjectOfType<game::ChallengeLose>());
}

// The win window is not on the window stack: neither the back key nor the pause opens a pause over it,
// and nothing that would replay the quest runs.
TEST_F(ChallengeUIControllerTest, AfterAWinNoPauseOpensAndTheQuestIsNotPlayedAgain) {
    EnterMiniGame(0);
    Manager().SetVictory();  // as the developer command wins it
    Frames(2);
    PressBack();
    Hud().OpenPauseMenu();
    Frames(1);
    EXPECT_FALSE(Pause());
    // The count starts at 0, so 1 means that the win was paid and that nothing since has paid it
    // again.
    EXPECT_EQ(game::TavernController::challengesCompleted(), 1);
    // Whatever still asks for a restart after the win goes to the camp, not into the quest again.
    Manager().ResetScene();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: minigameRestart | Value names: questNumber,currentWave | "
                    "Values: 1,0"),
              0);
}

// As a player does it: the pause button, the switch and the leave confirmation by taps.
TEST_F(ChallengeUIControllerTest, ThePauseWindowPlayedWithTaps) {
    EnterMiniGame(0);
    TapOn(*Hud().pauseButton);
    Frames(3);
    ASSERT_TRUE(Pause());
    // Read before the tap, since the check is that the tap flips the stored choice, whichever way
    // it stood.
    const bool inverted = game::ChallengeGameManager::invertInput();
    TapOn(Pause()->invertToggle->gameObject());
    Frames(3);
    EXPECT_NE(game::ChallengeGameManager::invertInput(), inverted);
    engine::GameObject* back = engine::GameObject::Find("ButtonBack");
    ASSERT_TRUE(back);
    TapOn(*back);
    Frames(3);
    ASSERT_TRUE(Dialog());
    engine::GameObject* accept = engine::GameObject::Find("ButtonAccept");
    ASSERT_TRUE(accept);
    TapOn(*accept);
    // Three frames a round, so the wait lasts up to 300 frames.
    for (int i = 0; i < 100 && engine::SceneManager::GetActiveScene().name != "MainScene"; ++i) Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

// One screen shape and the field of view expected for it; the name becomes part of the test's
// name.
struct FovCase {
    const char* name;
    float aspect, fov;
};
// GoogleTest finds this overload by the parameter's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const FovCase& c, std::ostream* os) {
    *os << c.name;
}
// Needs no mini-game scene, because the angle is worked out from the aspect alone.
class ChallengeCameraHandlerTest : public testsupport::GameTest,
                                   public ::testing::WithParamInterface<FovCase> {};

TEST_P(ChallengeCameraHandlerTest, FieldOfViewByAspect) {
    auto* handler = engine::GameObject::Create("Camera")->AddComponent<game::ChallengeCameraHandler>();
    EXPECT_NEAR(handler->FieldOfViewFor(GetParam().aspect), GetParam().fov, 1e-4f);
}
// Narrow screens get the wider angle: 10 up to 4:3, 8 at 16:9 and 7 from 2:1 on. The first and
// last rows check that the value stays put at both ends, as 1.25 still gives 10 and 21:9 still
// gives 7.
const FovCase kFov[] = {
    {"five_by_four", 1.25f, 10.0f},
    {"four_by_three", 4.0f / 3.0f, 10.0f},
    {"sixteen_by_nine", 16.0f / 9.0f, 8.0f},
    {"two_by_one", 2.0f, 7.0f},
    {"twenty_one_by_nine", 21.0f / 9.0f, 7.0f},
};
// The case names use only letters and underscores because GoogleTest accepts no spaces or
// punctuation such as "16:9" in a test name.
INSTANTIATE_TEST_SUITE_P(Aspects, ChallengeCameraHandlerTest, ::testing::ValuesIn(kFov),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the scene's camera with the handler's own answer for its current aspect, so the test
// holds at any screen size and checks only that the angle was applied.
TEST_F(ChallengeUIControllerTest, TheScenesCameraTakesItsFieldOfViewAtStart) {
    EnterMiniGame(0);
    auto* handler = engine::FindObjectOfType<game::ChallengeCameraHandler>();
    ASSERT_TRUE(handler && handler->camera);
    EXPECT_NEAR(handler->camera->fieldOfView, handler->FieldOfViewFor(handler->camera->aspect()), 1e-4f);
}

// The scene as the player's screen shows it: every piece of the archer, the barrier and the ground under
// them inside the view, at the narrowest and widest screens the game meets.
struct ScreenCase {
    const char* name;
    int width, height;
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name << " (" << c.width << "x" << c.height << ")";
}
// Replaces the current graphics with one of a chosen size, so that the camera sees that screen's
// aspect.
class ChallengeCameraOnScreenTest : public MiniGameTest, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        MiniGameTest::SetUp();
        // The size is set before the graphics become current and before a test enters the scene,
        // because the camera takes its field of view at the start.
        screen.SetSize(GetParam().width, GetParam().height);
        engine::Graphics::SetCurrent(&screen);
    }
    void TearDown() override {
        // The graphics are a member of this fixture, so the global pointer is cleared before the
        // member is destroyed.
        engine::Graphics::SetCurrent(nullptr);
        MiniGameTest::TearDown();
    }
    engine::NullGraphics screen;
};

TEST_P(ChallengeCameraOnScreenTest, TheArcherAndTheBarrierAreWholeOnScreen) {
    EnterMiniGame(0);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    for (const char* name : {"ChallengeArcher", "ChallengeBarrier"}) {
        engine::GameObject* root = engine::GameObject::Find(name);
        ASSERT_TRUE(root) << name;
        for (auto* shape : root->GetComponentsInChildren<engine::ShapeRenderer>()) {
            engine::Vector3 centre;
            float radius = 0;
            // A shape that reports no bounds has nothing to measure and is passed over.
            if (!shape->WorldBounds(centre, radius)) continue;
            // Takes the square around the shape's bounding circle, lower left corner here and
            // upper right below. The viewport runs from 0 to 1 on both axes, so the shape is
            // inside when the low corner is at least 0 and the high one at most 1.
            const engine::Vector3 low = camera->WorldToViewportPoint(centre - engine::Vector3{radius, radius, 0});
            const engine::Vector3 high = camera->WorldToViewportPoint(centre + engine::Vector3{radius, radius, 0});
            EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= 1 && high.y <= 1)
                << name << "/" << shape->gameObject().name() << " reaches out of the view: " << low.x << ","
                << low.y << " to " << high.x << "," << high.y;
        }
    }
    // The field runs to the right edge, where the enemies walk in.
    const engine::Vector3 spawn = engine::GameObject::Find("ChallengeSpawner")->transform().position();
    // Together the two checks place the spawn point beyond the right edge by less than two units:
    // new enemies are out of sight, but walk into view soon.
    EXPECT_GT(camera->WorldToViewportPoint(spawn).x, 1.0f) << "the enemies walk in from off the screen";
    EXPECT_LT(camera->WorldToViewportPoint(spawn - engine::Vector3{2, 0, 0}).x, 1.0f);
}
// The aspects 4:3, 16:9 and 2:1 match the table above, so each of its three angles, 10, 8 and 7,
// is tried in the scene.
const ScreenCase kScreens[] = {
    {"four_by_three", 1024, 768},
    {"sixteen_by_nine", 1280, 720},
    {"two_by_one", 1440, 720},
};
INSTANTIATE_TEST_SUITE_P(Screens, ChallengeCameraOnScreenTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minigametest
