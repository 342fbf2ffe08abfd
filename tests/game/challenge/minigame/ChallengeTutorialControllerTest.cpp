// The first visit's tutorial as the scene has it: the touch guide, the two target dummies, the stored
// flag and the closing message before the wave; and the later visits that start the wave at once.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/TimeController.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/challenge/minigame/ChallengeTargetDummySpawn.h"
#include "game/challenge/minigame/ChallengeTutorialController.h"
#include "game/challenge/minigame/ChallengeTutorialTouch.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIGenericDialog.h"

namespace minigametest {
namespace {

using game::ChallengeTutorialController;
using game::ChallengeTutorialTouch;
using game::TutorialState;

class ChallengeTutorialControllerTest : public MiniGameTest {
  protected:
    static ChallengeTutorialController* Tutorial() {
        return engine::FindObjectOfType<ChallengeTutorialController>();
    }
    static ChallengeTutorialTouch* Guide() { return engine::FindObjectOfType<ChallengeTutorialTouch>(); }
    // Inactive until the tutorial ends, so found through the controller until then.
    static engine::GameObject* SpawnerObject() {
        if (ChallengeTutorialController* tutorial = Tutorial()) return tutorial->challengeSpawner.get();
        return engine::GameObject::Find("ChallengeSpawner");
    }
    // The scene opens with the bow reloading: the first draw comes once an arrow is on the string.
    void AwaitArrow() { Seconds(1.05f); }
    // The living target dummies, by their template's name.
    static std::vector<game::ChallengeEnemyBehaviour*> Dummies() {
        std::vector<game::ChallengeEnemyBehaviour*> out;
        for (auto* enemy : engine::FindObjectsOfType<game::ChallengeEnemyBehaviour>())
            if (enemy->gameObject().name().find("TargetDummy") != std::string::npos) out.push_back(enemy);
        return out;
    }
    static bool ZonesActive(game::ChallengeEnemyBehaviour& dummy) {
        for (auto* zone : dummy.gameObject().GetComponentsInChildren<game::ChallengeArrowReciever>(true))
            if (!zone->gameObject().activeSelf()) return false;
        return true;
    }
    static game::TimeController& Clock() { return Service<game::TimeController>(); }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // From the first draw to the first dummy standing hittable: the guide's 5 s, the 0.5 s delay and
    // the 1 s fade.
    void ToFirstDummy() {
        AwaitArrow();
        Press(kFlatShot);
        Frames(1);
        Release(kFlatShot);
        Seconds(5.0f + 0.5f + 1.1f);
    }
    // Full-power flat shots until the dummy is down (each shot waits out the reload).
    void ShootDown(game::ChallengeEnemyBehaviour& dummy) {
        engine::Ref<game::ChallengeEnemyBehaviour> ref(&dummy);
        for (int shot = 0; shot < 10 && ref && ref->alive(); ++shot) Shoot(kFlatShot, 1.0f);
        ASSERT_TRUE(!ref || !ref->alive()) << "ten flat shots did not bring the dummy down";
    }
};

TEST_F(ChallengeTutorialControllerTest, AFirstVisitHoldsTheWaveAndAPlayerWhoNeverTouchesStaysInTouch) {
    EnterMiniGameFirstVisit(0);
    ASSERT_TRUE(Tutorial());
    EXPECT_EQ(Manager().waveTotalUnits, 3);
    EXPECT_EQ(Manager().unitsExpired(), 0);
    EXPECT_FALSE(SpawnerObject()->activeSelf());
    EXPECT_FALSE(game::ZandoltInjector::the().HasInstance<game::ChallengeConfigurableSpawner>());
    ChallengeTutorialTouch* guide = Guide();
    ASSERT_TRUE(guide);
    EXPECT_EQ(&guide->transform().parent()->gameObject(), &Tutorial()->gameObject())
        << "the guide must go with the controller's object";
    EXPECT_EQ(guide->state, TutorialState::TOUCH);
    EXPECT_TRUE(Archer().tutorialPowerOff);
    EXPECT_FALSE(guide->powerArrowHolder->activeSelf());
    // The hand keeps tapping: after several rounds it is still fading in and out.
    Seconds(20);
    ASSERT_EQ(Guide(), guide);
    EXPECT_EQ(guide->state, TutorialState::TOUCH);
    EXPECT_EQ(guide->holdCounter, 0.0f);
    EXPECT_TRUE(Dummies().empty());
    EXPECT_FALSE(SpawnerObject()->activeSelf());
    EXPECT_FALSE(game::ChallengeTutorialController::challengeTutorialDone());
}

TEST_F(ChallengeTutorialControllerTest, TheFirstDrawIsNotCappedAndTheGuideCompletesFiveRealSecondsLater) {
    EnterMiniGameFirstVisit(0);
    ChallengeTutorialTouch* guide = Guide();
    ASSERT_TRUE(guide);
    AwaitArrow();
    Press(0.55f);
    Frames(10);
    EXPECT_EQ(guide->state, TutorialState::HOLD);
    EXPECT_FALSE(Archer().tutorialPowerOff);
    EXPECT_GT(Archer().arrowPower, 0.1f) << "the draw that leaves TOUCH draws the bow";
    EXPECT_TRUE(guide->powerArrowHolder->activeSelf());
    Release(0.55f);
    Frames(1);
    // A frozen game does not hold the guide: it counts real time.
    Clock().FreezeGame();
    Seconds(2.0f);
    EXPECT_NEAR(guide->holdCounter, 12 * kFrame + 2.0f, 2 * kFrame);
    Clock().UnfreezeGame();
    // Drawing again restarts the hint, not the count.
    Press(0.55f);
    Frames(1);
    EXPECT_GT(guide->holdCounter, 2.0f);
    Release(0.55f);
    Seconds(2.3f);
    ASSERT_EQ(Guide(), guide);
    EXPECT_EQ(guide->state, TutorialState::HOLD);
    const auto hold =
        game::ZandoltSignal::SignalCallback::Bind(guide, &ChallengeTutorialTouch::SetTutorialHold);
    ASSERT_TRUE(Archer().onBowStart.HasCallback(hold));
    Seconds(0.4f);
    EXPECT_EQ(Guide(), nullptr) << "the guide completes about 5 s after the first draw";
    EXPECT_FALSE(Archer().tutorialPowerOff);
    EXPECT_FALSE(Archer().onBowStart.HasCallback(hold));
}

TEST_F(ChallengeTutorialControllerTest, EachDummyComesHalfASecondLaterOnGameTimeAndCannotBeHitWhileItFades) {
    EnterMiniGameFirstVisit(0);
    AwaitArrow();
    Press(0.55f);
    Frames(1);
    Release(0.55f);
    Seconds(5.1f);
    ASSERT_EQ(Guide(), nullptr);
    // The delay runs on game time: a frozen game brings no dummy.
    Clock().FreezeGame();
    Seconds(1.0f);
    EXPECT_TRUE(Dummies().empty());
    Clock().UnfreezeGame();
    Seconds(0.3f);
    EXPECT_TRUE(Dummies().empty());
    Seconds(0.3f);
    std::vector<game::ChallengeEnemyBehaviour*> dummies = Dummies();
    ASSERT_EQ(dummies.size(), 1u);
    game::ChallengeEnemyBehaviour& plain = *dummies[0];
    EXPECT_EQ(plain.gameObject().name().find("Simple") != std::string::npos, true);
    EXPECT_EQ(plain.enemyData->speed, 0.0f);
    EXPECT_FALSE(plain.hasShield());
    EXPECT_FALSE(ZonesActive(plain)) << "not hittable while it fades in";
    // The fade runs on game time too.
    Clock().FreezeGame();
    Seconds(2.0f);
    EXPECT_FALSE(ZonesActive(plain));
    EXPECT_TRUE(plain.GetComponent<game::ChallengeTargetDummySpawn>());
    Clock().UnfreezeGame();
    Seconds(1.0f);
    EXPECT_TRUE(ZonesActive(plain));
    EXPECT_EQ(plain.GetComponent<game::ChallengeTargetDummySpawn>(), nullptr) << "the fade removes itself";
    const engine::Vector3 at = plain.transform().position();
    Seconds(3.0f);
    EXPECT_EQ(plain.transform().position().x, at.x) << "a target dummy stands still";

    // The second, with its shield, half a second after the first is down.
    ShootDown(plain);
    ASSERT_EQ(Manager().unitsExpired(), 1);
    EXPECT_FALSE(game::ChallengeTutorialController::challengeTutorialDone());
    for (int i = 0; i < 60 && Dummies().size() != 1; ++i) Frames(1);
    dummies = Dummies();
    ASSERT_EQ(dummies.size(), 1u);
    EXPECT_NE(dummies[0]->gameObject().name().find("Shield"), std::string::npos);
    EXPECT_TRUE(dummies[0]->hasShield());
    EXPECT_EQ(dummies[0]->enemyData->speed, 0.0f);
}

TEST_F(ChallengeTutorialControllerTest,
       ThePlayedTutorialStoresItsFlagAtTheSecondDeathThenTheMessageHoldsTheWave) {
    EnterMiniGameFirstVisit(0);
    ToFirstDummy();
    ASSERT_EQ(Dummies().size(), 1u);
    ShootDown(*Dummies()[0]);
    ASSERT_TRUE(StepUntil([] { return Dummies().size() == 1 && !Dummies()[0]->expired; }, 60));
    Seconds(1.1f);  // its fade
    game::ChallengeEnemyBehaviour& shielded = *Dummies()[0];
    ShootDown(shielded);
    ASSERT_EQ(Manager().unitsExpired(), 2);
    EXPECT_FALSE(Manager().waveFinished) << "two dummies never win the game";
    // Stored the moment the second dummy fell, before any message.
    EXPECT_TRUE(game::ChallengeTutorialController::challengeTutorialDone());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ChallengeTutorialDone"), 1);
    EXPECT_EQ(engine::FindObjectOfType<game::UIGenericDialog>(), nullptr);
    EXPECT_FALSE(SpawnerObject()->activeSelf());

    // One second of game time later: the 500 x 100 message, frozen, and the wave's object on.
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<game::UIGenericDialog>() != nullptr; }, 40));
    auto* message = engine::FindObjectOfType<game::UIGenericDialog>();
    EXPECT_EQ(message->closeTime, 3.0f);
    EXPECT_EQ(message->windowTransform->sizeDelta().x, 500.0f);
    EXPECT_EQ(message->windowTransform->sizeDelta().y, 100.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(SpawnerObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Manager().waveTotalUnits, Spawner().waveConfiguration->unitCount());
    // Nothing spawns while it is open: 3 s of real time.
    Seconds(2.8f);
    ASSERT_TRUE(engine::FindObjectOfType<game::UIGenericDialog>());
    EXPECT_TRUE(Spawner().transform().children().empty());
    Seconds(0.4f);
    EXPECT_EQ(engine::FindObjectOfType<game::UIGenericDialog>(), nullptr);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(StepUntil([] { return !Spawner().transform().children().empty(); }, 300)) << "the wave runs";
}

TEST_F(ChallengeTutorialControllerTest, ALaterVisitStartsTheWaveAtOnceWithNoMessageNoGuideAndNoCap) {
    EnterMiniGame(0);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_TRUE(SpawnerObject()->activeSelf());
    EXPECT_EQ(engine::FindObjectOfType<game::UIGenericDialog>(), nullptr);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(Archer().tutorialPowerOff);
    // A draw begun before anything could reach TOUCH is not capped either.
    Frames(31);
    Press(0.55f);
    Frames(10);
    EXPECT_GT(Archer().arrowPower, 0.1f);
    Release(0.55f);
    // A restart from the pause skips it too.
    Manager().ResetScene();
    Frames(2);
    ASSERT_EQ(ActiveScene(), "DailyMissionScene");
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(SpawnerObject()->activeSelf());
}

struct LeaveCase {
    const char* name;
    float afterFirstDraw;  // seconds after the first draw at which the player leaves
};
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ChallengeTutorialLeaveTest : public ChallengeTutorialControllerTest,
                                   public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ChallengeTutorialLeaveTest, LeavingMidTutorialRunsNothingOnTheDestroyedObjects) {
    EnterMiniGameFirstVisit(0);
    AwaitArrow();
    Press(0.55f);
    Frames(1);
    Release(0.55f);
    Seconds(GetParam().afterFirstDraw);
    Manager().LoadMain();
    ASSERT_TRUE(StepUntil([] { return ActiveScene() == "MainScene"; }, 100));
    // Whatever the guide, the controller or the dummy had pending would have run by now.
    Seconds(3.0f);
    EXPECT_EQ(Tutorial(), nullptr);
    EXPECT_TRUE(Dummies().empty());
    EXPECT_FALSE(game::ChallengeTutorialController::challengeTutorialDone());
}

// In HOLD with the hint's tweens running; with the first dummy's delay pending; during its fade.
const LeaveCase kLeaveCases[] = {{"InHold", 1.0f}, {"DummyDelayPending", 5.2f}, {"DummyFading", 5.8f}};
INSTANTIATE_TEST_SUITE_P(Moments, ChallengeTutorialLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minigametest
