#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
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
#include "game/data/ConfigPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIInteractableDialog.h"
#include "game/ui/UILayersController.h"
#include "support/GameTest.h"

namespace minigametest {
namespace {

using game::ChallengeUIController;
using game::ChallengeUIPause;

class ChallengeUIControllerTest : public MiniGameTest {
  protected:
    static ChallengeUIController& Hud() {
        auto hud = game::ZandoltInjector::the().InjectInstance<ChallengeUIController>();
        if (!hud) throw std::runtime_error("no heads-up display");
        return *hud;
    }
    static ChallengeUIPause* Pause() { return engine::FindObjectOfType<ChallengeUIPause>(); }
    static game::UIInteractableDialog* Dialog() {
        return engine::FindObjectOfType<game::UIInteractableDialog>();
    }
    void PressBack() {
        engine::Input::PushKey(engine::KeyCode::Escape, true);
        Frames(1);
        engine::Input::PushKey(engine::KeyCode::Escape, false);
        Frames(1);
    }
    static int LivesShown() {
        int n = 0;
        for (const auto& slot : Hud().lifeSlot) n += slot && slot->activeSelf() ? 1 : 0;
        return n;
    }
};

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
    Spawner().waveSpawnCounter = duration / 4;
    Frames(1);
    EXPECT_NEAR(Hud().waveTimerFill->fillAmount(), 0.75f, 0.01f);
    // The marker rides the power fill's end while the bow is drawn.
    Frames(40);  // the first reload
    Press(kFlatShot);
    Frames(12);
    const float fill = Hud().archerPowerFill->fillAmount();
    EXPECT_GT(fill, 0.1f);
    const float width = Hud().archerPowerFill->rectTransform().size().x;
    EXPECT_NEAR(Hud().archerPowerFillEffect->anchoredPosition().x, fill * width - Hud().fillEffectOffset,
                0.5f);
    Release(kFlatShot);
}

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
    engine::Ref<game::ChallengeGameManager> before(&Manager());
    Dialog()->ButtonAccept();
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
    for (int i = 0; i < 100 && engine::SceneManager::GetActiveScene().name != "MainScene"; ++i) Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

TEST_F(ChallengeUIControllerTest, TheInversionSwitchStoresTheChoice) {
    EnterMiniGame(0);
    Hud().OpenPauseMenu();
    Frames(1);
    ASSERT_TRUE(Pause());
    EXPECT_EQ(Pause()->invertToggle->isOn(), game::ChallengeGameManager::invertInput());
    Pause()->invertToggle->SetIsOn(false);
    EXPECT_FALSE(game::ChallengeGameManager::invertInput());
    Pause()->invertToggle->SetIsOn(true);
    EXPECT_TRUE(game::ChallengeGameManager::invertInput());
}

TEST_F(ChallengeUIControllerTest, AfterADefeatThePauseButtonIsHiddenAndNoPauseOpensAboveTheDefeatWindow) {
    EnterMiniGame(0);
    Manager().playerLives(0);
    Frames(2);
    ASSERT_TRUE(engine::FindObjectOfType<game::ChallengeLose>());
    EXPECT_FALSE(Hud().pauseButton->activeSelf());
    EXPECT_NE(engine::Time::timeScale(), 0.0f) << "the defeat window does not freeze";
    PressBack();
    Hud().OpenPauseMenu();
    Frames(1);
    EXPECT_FALSE(Pause());
    EXPECT_TRUE(engine::FindObjectOfType<game::ChallengeLose>());
}

// As a player does it: the pause button, the switch and the leave confirmation by taps.
TEST_F(ChallengeUIControllerTest, ThePauseWindowPlayedWithTaps) {
    EnterMiniGame(0);
    TapOn(*Hud().pauseButton);
    Frames(3);
    ASSERT_TRUE(Pause());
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
    for (int i = 0; i < 100 && engine::SceneManager::GetActiveScene().name != "MainScene"; ++i) Frames(3);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainScene");
}

struct FovCase {
    const char* name;
    float aspect, fov;
};
void PrintTo(const FovCase& c, std::ostream* os) {
    *os << c.name;
}
class ChallengeCameraHandlerTest : public testsupport::GameTest,
                                   public ::testing::WithParamInterface<FovCase> {};

TEST_P(ChallengeCameraHandlerTest, FieldOfViewByAspect) {
    auto* handler = engine::GameObject::Create("Camera")->AddComponent<game::ChallengeCameraHandler>();
    EXPECT_NEAR(handler->FieldOfViewFor(GetParam().aspect), GetParam().fov, 1e-4f);
}
const FovCase kFov[] = {
    {"five_by_four", 1.25f, 10.0f},
    {"four_by_three", 4.0f / 3.0f, 10.0f},
    {"sixteen_by_nine", 16.0f / 9.0f, 8.0f},
    {"two_by_one", 2.0f, 7.0f},
    {"twenty_one_by_nine", 21.0f / 9.0f, 7.0f},
};
INSTANTIATE_TEST_SUITE_P(Aspects, ChallengeCameraHandlerTest, ::testing::ValuesIn(kFov),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeUIControllerTest, TheScenesCameraTakesItsFieldOfViewAtStart) {
    EnterMiniGame(0);
    auto* handler = engine::FindObjectOfType<game::ChallengeCameraHandler>();
    ASSERT_TRUE(handler && handler->camera);
    EXPECT_NEAR(handler->camera->fieldOfView, handler->FieldOfViewFor(handler->camera->aspect()), 1e-4f);
}

}  // namespace
}  // namespace minigametest
