#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"

namespace {

using engine::Input;
using game::PlayerPrefsController;
using game::UIController;
using game::WorldScreen;

// Screen points of the display's controls (pixels from the bottom-left of the 1280 x 720 screen).
constexpr engine::Vector2 kSwordButton{65, 70};
constexpr engine::Vector2 kBoulderButton{1100, 70};
constexpr engine::Vector2 kPauseButton{1215, 683};
constexpr engine::Vector2 kSpeedButton{1185, 159};
constexpr engine::Vector2 kNextWaveButton{1010, 110};
// On the aimed shots' ground, and above it.
constexpr engine::Vector2 kOnField{640, 200};
constexpr engine::Vector2 kOffField{640, 600};

class UIControllerTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::UiSystem::Install();
        // The pause window is another screen's work: here it only has to be seen opening.
        engine::Resources::RegisterTemplate(UIController::PAUSE_WINDOW_PATH,
                                            [this](engine::GameObject&) { ++pauseWindows; });
    }
    void TearDown() override {
        if (listener_) engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    // The camp (with the saved state it loaded changed by `prepare`), then a home wave started from
    // its button.
    void StartHomeWave(const std::function<void()>& prepare = {}) {
        LoadMainScene(WorldScreen::Upgrade);
        game::CallAdsMgr::Create();
        if (prepare) prepare();
        WaitForTheCamp();
        Tap(kNextWaveButton);
        ASSERT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    }
    // The camp holds its next-wave button back in the scene's first second.
    void WaitForTheCamp() { Step(40); }
    void Tap(engine::Vector2 at) {
        Input::InjectTap(at);
        Step(3);
    }
    // Interstitials the desktop SDK was asked to show for a placement.
    void CountShownAds(const std::string& id) {
        listener_ = engine::Log::AddListener([this, id](const engine::LogMessage& m) {
            if (m.text.find("VyrCallIOS(" + id + ",") != std::string::npos) ++shownAds;
        });
    }
    int pauseWindows = 0;
    int shownAds = 0;
    int listener_ = 0;
};

TEST_F(UIControllerTest, TheFirstFrameWritesEveryTextEvenAtZero) {
    PlayerPrefsController::playerMoneyDirect(0.0f);
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(Display().playerLevelText->text(), std::to_string(PlayerPrefsController::playerLevel));
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "0");
    EXPECT_EQ(Display().playerMoneyTextAttack->text(), "") << "the home screens write the camp's coins";
    const std::string life = Display().gateLifeText->text();
    EXPECT_NE(life.find(" / "), std::string::npos) << life;
}

TEST_F(UIControllerTest, CountersUseTheGroupedNumberFormat) {
    PlayerPrefsController::playerMoneyDirect(1234567.9f);
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "1,234,567") << "coins are floored, never rounded up";
    // Gems granted in the camp: the frame's refresh and a window's call with the pulse.
    PlayerPrefsController::playerGemsDirect(1002003);
    Step();
    EXPECT_EQ(Display().playerGemsDefence->text(), "1,002,003");
    PlayerPrefsController::playerGemsDirect(1000);
    Display().UpdateUIGems(true);
    EXPECT_EQ(Display().playerGemsDefence->text(), "1,000");
}

TEST_F(UIControllerTest, AFrozenGameHoldsTheTimersButStillRefreshesTheTexts) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    auto time = game::ZandoltInjector::the().InjectInstance<game::TimeController>();
    time->FreezeGame();
    auto& camp = *Display().GetComponent<game::UICampPanel>();
    const float lock = camp.timeToEnableButtons;
    PlayerPrefsController::playerMoneyDirect(42.0f);
    Step(5);
    EXPECT_EQ(camp.timeToEnableButtons, lock) << "the next-wave lock stands still";
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "42");
}

struct MeterCase {
    const char* name;
    float meter;
    const char* label;
};
void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << c.name;
}
class SpawnMeterLabel : public ::testing::TestWithParam<MeterCase> {};
TEST_P(SpawnMeterLabel, CountsWholeUnitsOfTheMeter) {
    EXPECT_EQ(UIController::SpawnMeterLabel(GetParam().meter), GetParam().label);
}
INSTANTIATE_TEST_SUITE_P(Meter, SpawnMeterLabel,
                         ::testing::Values(MeterCase{"Empty", 0.0f, "-"}, MeterCase{"JustBelowOne", 0.49f, "-"},
                                           MeterCase{"One", 0.5f, "I"}, MeterCase{"AlmostFull", 0.99f, "I"},
                                           MeterCase{"Full", 1.0f, "II"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIControllerTest, SpawnButtonsFollowTheMeterAndRecheckItWhenPressed) {
    StartHomeWave();
    auto& upgrades = Upgrades();
    upgrades.timeSpawn = 0.99f;
    Step();
    EXPECT_EQ(Display().playerSpawnText->text(), "I");
    ASSERT_TRUE(Display().buttonDefenceUnits[0]->interactable());
    const size_t before = upgrades.cohortsFriendArray.size();
    Tap(kSwordButton);
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    EXPECT_LT(upgrades.timeSpawn, 0.5f) << "the spawner took the meter's share";

    // A press landing after the meter was spent (the button still showed it ready) is refused.
    upgrades.timeSpawn = 0.6f;
    Step();
    upgrades.timeSpawn = 0.1f;
    Display().ButtonPressSpawnDefenceMeelee();
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    // So is a press while a window wants the screen idle.
    upgrades.timeSpawn = 0.9f;
    game::VictoriesUI::IsRequiredIdleScreen = true;
    Display().ButtonPressSpawnDefenceSpear();
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    game::VictoriesUI::IsRequiredIdleScreen = false;
    Step();
    upgrades.timeSpawn = 0.3f;
    Step();
    EXPECT_EQ(Display().playerSpawnText->text(), "-");
    EXPECT_FALSE(Display().buttonDefenceUnits[0]->interactable());
}

TEST_F(UIControllerTest, AnAimedPowerCancelledOffTheFieldStaysCharged) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    Main().timeReloadPowerCounter[1] = Main().timeReloadPower[1];
    Step();
    ASSERT_TRUE(Display().buttonDefencePowers[1]->gameObject().activeInHierarchy());
    ASSERT_TRUE(Display().buttonDefencePowers[1]->interactable());
    Tap(kBoulderButton);
    ASSERT_TRUE(UIController::IsShootingPower);
    EXPECT_EQ(UIController::PowerIndex, 0);
    EXPECT_TRUE(Display().warfareObject->activeSelf());
    EXPECT_FALSE(Display().canvasDefence->activeSelf());

    // Pressed on the field, the marker shows; dragged off it, the shot is called off.
    Input::PushTouch(0, engine::TouchPhase::Began, kOnField);
    Step();
    EXPECT_TRUE(engine::GameObject::Find("TargetMarker"));
    Input::PushTouch(0, engine::TouchPhase::Moved, kOffField);
    Step();
    Input::PushTouch(0, engine::TouchPhase::Ended, kOffField);
    Step(2);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_FALSE(Display().warfareObject->activeSelf());
    EXPECT_TRUE(Display().canvasDefence->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("TargetMarker"));
    EXPECT_EQ(Main().timeReloadPowerCounter[1], Main().timeReloadPower[1]);
    EXPECT_TRUE(Display().buttonDefencePowers[1]->interactable()) << "enabled again on the next frame";
}

TEST_F(UIControllerTest, ATapOnTheFieldFinishesTheAimedShot) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_ArchersShower = 1; });
    Main().timeReloadPowerCounter[2] = Main().timeReloadPower[2];
    Step();
    Display().ButtonPressPower(2);
    ASSERT_TRUE(UIController::IsShootingPower);
    EXPECT_EQ(UIController::PowerIndex, 1);
    Tap(kOnField);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_TRUE(Display().canvasDefence->activeSelf());
    EXPECT_LT(Main().timeReloadPowerCounter[2], Main().timeReloadPower[2]) << "the shower was launched";
}

TEST_F(UIControllerTest, AnUnchargedPowerIsRefusedWhateverItsButtonShowed) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    Main().timeReloadPowerCounter[1] = 0.0f;
    Display().ButtonPressPower(1);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_TRUE(Display().canvasDefence->activeSelf());
}

TEST_F(UIControllerTest, TheSpeedButtonGivesFastSpeedInAWaveAndNormalInTheCamp) {
    PlayerPrefsController::isFastForward = false;
    LoadMainScene(WorldScreen::Upgrade);
    WaitForTheCamp();
    Tap(kSpeedButton);
    EXPECT_TRUE(PlayerPrefsController::isFastForward);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the camp runs at normal speed";
    EXPECT_TRUE(Display().spriteSpeed[0]->activeSelf());
    Tap(kNextWaveButton);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(Display().spriteSpeed[1]->activeSelf());
    Tap(kSpeedButton);
    EXPECT_FALSE(PlayerPrefsController::isFastForward);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UIControllerTest, EveryThirdPausePressFromTheFirstQueuesTheInterstitial) {
    CountShownAds(UIController::PAUSE_INTERSTITIAL_ID);
    StartHomeWave();
    const int start = game::VyrelCallSDK::Instance()->enterSettingCount;
    ASSERT_EQ(start, 0);
    for (int i = 0; i < 4; ++i) {
        Tap(kPauseButton);
        if (i == 2) game::ZandoltInjector::the().InjectInstance<game::TimeController>()->FreezeGame();
    }
    EXPECT_EQ(game::VyrelCallSDK::Instance()->enterSettingCount, 4);
    EXPECT_EQ(pauseWindows, 3) << "the fourth press found the game frozen and opened no window";
    Step(5);
    EXPECT_EQ(shownAds, 2) << "the first and the fourth press";
}

TEST_F(UIControllerTest, NoPauseInTheTutorialStepsThatMustNotBeInterrupted) {
    StartHomeWave();
    PlayerPrefsController::forceTutorialDone = false;
    for (int step : {6, 7, 8, 12, 13, 16, 17}) {
        SCOPED_TRACE(step);
        PlayerPrefsController::tutorialSteps.fill(false);
        std::fill_n(PlayerPrefsController::tutorialSteps.begin(), step, true);
        const int before = pauseWindows;
        Input::PushKey(engine::KeyCode::Escape, true);
        Step();
        Input::PushKey(engine::KeyCode::Escape, false);
        Step();
        const bool pausable = step == 6 || step == 17;
        EXPECT_EQ(pauseWindows - before, pausable ? 1 : 0);
    }
}

TEST_F(UIControllerTest, LosingFocusPausesOnlyARunningBattle) {
    LoadMainScene(WorldScreen::Upgrade);
    WaitForTheCamp();
    engine::Engine::Get().SendFocus(false);
    Step();
    EXPECT_EQ(pauseWindows, 0);
    Tap(kNextWaveButton);
    engine::Engine::Get().SendFocus(false);
    Step();
    EXPECT_EQ(pauseWindows, 1);
    engine::Engine::Get().SendPause(true);
    Step();
    EXPECT_EQ(pauseWindows, 2);
}

TEST_F(UIControllerTest, AChangeOfScreenCallsOffAPendingAim) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    Main().timeReloadPowerCounter[1] = Main().timeReloadPower[1];
    Display().ButtonPressPower(1);
    ASSERT_TRUE(UIController::IsShootingPower);
    Display().ChangeScreen(WorldScreen::Upgrade, false);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_FALSE(Display().warfareObject->activeSelf());
}

}  // namespace
