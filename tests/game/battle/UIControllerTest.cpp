/*
 * Checks the battle display by loading the main scene, setting the shared static player state,
 * stepping frames and reading back texts, buttons, images and layout. Most presses are simulated
 * taps at fixed screen points, so they also test where the controls sit; handlers are called
 * directly where a test needs a press the button itself would not deliver. Display state is
 * refreshed by frames, so a value set by hand shows only after a step, and several tests use that
 * gap on purpose. Tests of a running battle start in the camp, change the loaded state there and
 * then tap the next-wave button. The parameterised tests cover the spawn label, the layout per
 * world screen and the tier pictures.
 */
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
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
constexpr engine::Vector2 kWarcryButton{990, 70};
constexpr engine::Vector2 kBoulderButton{1100, 70};
// The y axis runs upwards, so 683 lies 37 pixels below the top edge of a 720-pixel-high screen.
constexpr engine::Vector2 kPauseButton{1215, 683};
constexpr engine::Vector2 kSpeedButton{1185, 159};
constexpr engine::Vector2 kNextWaveButton{1010, 110};
// On the aimed shots' ground (the field's middle band of the screen), and above it.
constexpr engine::Vector2 kOnField{640, 340};
// A touch that ends here cancels an aimed shot, while one that ends on kOnField fires it.
constexpr engine::Vector2 kOffField{640, 600};

// The counters below start at zero for each test because the test framework builds a new fixture
// object every time.
class UIControllerTest : public battletest::BattleSceneTest {
  protected:
    // The template callback captures this fixture and adds one to pauseWindows for each window
    // opened. It does nothing else, so opening a window neither freezes the game nor covers the
    // controls, and a test can press pause several times in a row.
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::UiSystem::Install();
        // The pause window is another screen's work: here it only has to be seen opening.
        engine::Resources::RegisterTemplate(UIController::PAUSE_WINDOW_PATH,
                                            [this](engine::GameObject&) { ++pauseWindows; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the object is destroyed, or a
        // later log message would call into a dead object. Zero means that the test never
        // registered one.
        if (listener_) engine::Log::RemoveListener(listener_);
        BattleSceneTest::TearDown();
    }
    // The camp (with the saved state it loaded changed by `prepare`), then a home wave started from
    // its button.
    void StartHomeWave(const std::function<void()>& prepare = {}) {
        LoadMainScene(WorldScreen::Upgrade);
        game::CallAdsMgr::Create();
        // Runs after the load so that loading cannot overwrite the changes, and before the wait so
        // that the camp's frames already work with them.
        if (prepare) prepare();
        WaitForTheCamp();
        Tap(kNextWaveButton);
        ASSERT_EQ(game::MainController::worldScreen, WorldScreen::UpgradeStarted);
    }
    // The camp holds its next-wave button back in the scene's first second.
    void WaitForTheCamp() { Step(40); }
    void Tap(engine::Vector2 at) {
        // The tap is only queued here. The frames that follow let the display handle it before the
        // caller reads any state.
        Input::InjectTap(at);
        Step(3);
    }
    // Interstitials the desktop SDK was asked to show for a placement.
    void CountShownAds(const std::string& id) {
        // Matches on the log text, since the request leaves a line there. The comma after the id
        // makes the match end with the id, so a longer id that merely starts the same way is not
        // counted.
        listener_ = engine::Log::AddListener([this, id](const engine::LogMessage& m) {
            if (m.text.find("VyrCallIOS(" + id + ",") != std::string::npos) ++shownAds;
        });
    }
    int pauseWindows = 0;
    int shownAds = 0;
    int listener_ = 0;
};

TEST_F(UIControllerTest, TheFirstFrameWritesEveryTextEvenAtZero) {
    // Zero is the telling value: a display that wrote its texts only when a value differed from a
    // zero-initialised copy would leave this one blank.
    PlayerPrefsController::playerMoneyDirect(0.0f);
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(Display().playerLevelText->text(), std::to_string(PlayerPrefsController::playerLevel));
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "0");
    EXPECT_EQ(Display().playerMoneyTextAttack->text(), "") << "the home screens write the camp's coins";
    // Only the separator is checked, which keeps the test independent of the gate's actual
    // numbers.
    const std::string life = Display().gateLifeText->text();
    EXPECT_NE(life.find(" / "), std::string::npos) << life;
}

TEST_F(UIControllerTest, CountersUseTheGroupedNumberFormat) {
    // The nearest float is 1234567.875, so flooring gives 1,234,567 where rounding would give
    // 1,234,568.
    PlayerPrefsController::playerMoneyDirect(1234567.9f);
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "1,234,567") << "coins are floored, never rounded up";
    // Gems granted in the camp: the frame's refresh and a window's call with the pulse.
    PlayerPrefsController::playerGemsDirect(1002003);
    Step();
    EXPECT_EQ(Display().playerGemsDefence->text(), "1,002,003");
    PlayerPrefsController::playerGemsDirect(1000);
    // No frame is stepped between the change and the check, so the new text can only come from
    // this call.
    Display().UpdateUIGems(true);
    EXPECT_EQ(Display().playerGemsDefence->text(), "1,000");
}

TEST_F(UIControllerTest, AFrozenGameHoldsTheTimersButStillRefreshesTheTexts) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    auto time = game::ZandoltInjector::the().InjectInstance<game::TimeController>();
    time->FreezeGame();
    auto& camp = *Display().GetComponent<game::UICampPanel>();
    // Read after the freeze, so the exact comparison below covers frozen frames only. The same
    // five frames must still bring the new coin amount to the text.
    const float lock = camp.timeToEnableButtons;
    PlayerPrefsController::playerMoneyDirect(42.0f);
    Step(5);
    EXPECT_EQ(camp.timeToEnableButtons, lock) << "the next-wave lock stands still";
    EXPECT_EQ(Display().playerMoneyTextDefence->text(), "42");
}

// A full meter is worth two units, so the label is the whole part of twice the meter, with a dash
// for none. For example 0.49 gives 0.98 and so a dash, 0.5 gives exactly one, and 0.99 gives 1.98,
// which is still one.
struct MeterCase {
    const char* name;
    float meter;
    const char* label;
};
// The test framework finds this function by argument lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const MeterCase& c, std::ostream* os) {
    *os << c.name;
}
// The label is a static function of the meter alone, so these cases need no scene and skip the
// battle fixture.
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
    // Falling from 0.99 to below 0.5 means that about half the meter went, which is the price of
    // one unit.
    EXPECT_LT(upgrades.timeSpawn, 0.5f) << "the spawner took the meter's share";

    // A press landing after the meter was spent (the button still showed it ready) is refused.
    upgrades.timeSpawn = 0.6f;
    Step();
    // No step follows, so the button keeps the ready state it got at 0.6 while the meter can no
    // longer pay. The handler is called directly to show that it checks the meter itself.
    upgrades.timeSpawn = 0.1f;
    Display().ButtonPressSpawnDefenceMeelee();
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    // So is a press while a window wants the screen idle.
    upgrades.timeSpawn = 0.9f;
    // The meter at 0.9 would pay for a unit, so this flag is the only reason left to refuse. It is
    // static and is cleared again below, or it would go on blocking presses.
    game::VictoriesUI::IsRequiredIdleScreen = true;
    Display().ButtonPressSpawnDefenceSpear();
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    game::VictoriesUI::IsRequiredIdleScreen = false;
    Step();
    // Twice 0.3 is 0.6, less than one whole unit, so the next frame must show the dash and disable
    // the button.
    upgrades.timeSpawn = 0.3f;
    Step();
    EXPECT_EQ(Display().playerSpawnText->text(), "-");
    EXPECT_FALSE(Display().buttonDefenceUnits[0]->interactable());
}

TEST_F(UIControllerTest, AnAimedPowerCancelledOffTheFieldStaysCharged) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    // A power is ready once its counter has reached its reload time. Setting both equal skips the
    // wait.
    Main().timeReloadPowerCounter[1] = Main().timeReloadPower[1];
    Step();
    ASSERT_TRUE(Display().buttonDefencePowers[1]->gameObject().activeInHierarchy());
    ASSERT_TRUE(Display().buttonDefencePowers[1]->interactable());
    Tap(kBoulderButton);
    ASSERT_TRUE(UIController::IsShootingPower);
    // The aimed powers are numbered without the war cry, so button 1 becomes index 0 and button 2
    // becomes index 1.
    EXPECT_EQ(UIController::PowerIndex, 0);
    EXPECT_TRUE(Display().warfareObject->activeSelf());
    EXPECT_FALSE(Display().canvasDefence->activeSelf());

    // Pressed on the field, the marker shows; dragged off it, the shot is called off.
    Input::PushTouch(0, engine::TouchPhase::Began, kOnField);
    // Each touch phase gets a frame of its own, so the marker can be seen on the field before the
    // finger leaves it.
    Step();
    EXPECT_TRUE(engine::GameObject::Find("TargetMarker"));
    Input::PushTouch(0, engine::TouchPhase::Moved, kOffField);
    Step();
    Input::PushTouch(0, engine::TouchPhase::Ended, kOffField);
    // The first frame ends the aim and brings the defence canvas back; the button is enabled again
    // on the one after.
    Step(2);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_FALSE(Display().warfareObject->activeSelf());
    EXPECT_TRUE(Display().canvasDefence->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("TargetMarker"));
    // Exact equality is intended: a cancelled aim must not spend any part of the charge.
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
    // The counter was full before the tap, so a lower value shows that the shot was paid for, even
    // after the few frames in which it may have begun to reload.
    EXPECT_LT(Main().timeReloadPowerCounter[2], Main().timeReloadPower[2]) << "the shower was launched";
}

// A power's reload rises behind its picture, in a tint, whether it is reloading or ready: drawn over
// it, the fill hid the picture (a white box when ready).
TEST_F(UIControllerTest, APowersReloadFillsBehindItsPictureInATint) {
    StartHomeWave([] {
        PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1;
        PlayerPrefsController::GeneralTechPowers_ArchersShower = 1;
    });
    for (const float charge : {0.0f, 1.0f}) {
        // Scales each counter from its own reload time, so the two passes test the empty and the
        // full end of the range whatever the individual times are.
        for (std::size_t i = 0; i < 3; ++i) Main().timeReloadPowerCounter[i] = charge * Main().timeReloadPower[i];
        Step();
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE("power " + std::to_string(i) + (charge > 0 ? ", ready" : ", reloading"));
            const engine::Transform& button = Display().buttonDefencePowers[i]->transform();
            const engine::Transform* icon = button.Find("Icon");
            ASSERT_NE(icon, nullptr);
            const engine::Image& fill = *Display().buttonDefencePowersImage[i];
            EXPECT_EQ(fill.transform().parent(), &button);
            // Siblings are drawn in index order, so the lower index lies behind. The parent check
            // above matters because indices compare only between children of one parent.
            EXPECT_LT(fill.transform().GetSiblingIndex(), icon->GetSiblingIndex()) << "drawn before the picture";
            EXPECT_LT(fill.color().a, 1.0f) << "a tint, not a cover";
            // The showers follow the camp's counters (the war cry its own, ready at a wave's start).
            if (i > 0) {
                EXPECT_EQ(Display().buttonDefencePowers[i]->interactable(), charge > 0);
            }
        }
    }
}

TEST_F(UIControllerTest, AnUnchargedPowerIsRefusedWhateverItsButtonShowed) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    // The button is not given a frame to notice the empty counter, so the refusal has to come from
    // the press handler.
    Main().timeReloadPowerCounter[1] = 0.0f;
    Display().ButtonPressPower(1);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_TRUE(Display().canvasDefence->activeSelf());
}

TEST_F(UIControllerTest, TheSpeedButtonGivesFastSpeedInAWaveAndNormalInTheCamp) {
    // The flag is static and could carry over from an earlier test, so the starting speed is set
    // explicitly.
    PlayerPrefsController::isFastForward = false;
    LoadMainScene(WorldScreen::Upgrade);
    WaitForTheCamp();
    Tap(kSpeedButton);
    EXPECT_TRUE(PlayerPrefsController::isFastForward);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the camp runs at normal speed";
    // The icon follows the speed the game is running at, not the stored choice: the flag is
    // already true here, yet the normal-speed picture stays until the wave starts.
    EXPECT_TRUE(Display().spriteSpeed[0]->activeSelf());
    Tap(kNextWaveButton);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_TRUE(Display().spriteSpeed[1]->activeSelf());
    Tap(kSpeedButton);
    EXPECT_FALSE(PlayerPrefsController::isFastForward);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(UIControllerTest, EveryThirdPausePressFromTheFirstQueuesTheInterstitial) {
    // Registered before the wave starts, so that no request can be logged unheard.
    CountShownAds(UIController::PAUSE_INTERSTITIAL_ID);
    StartHomeWave();
    const int start = game::VyrelCallSDK::Instance()->enterSettingCount;
    ASSERT_EQ(start, 0);
    for (int i = 0; i < 4; ++i) {
        Tap(kPauseButton);
        // Freezes the game after the third press, so only the fourth one meets a frozen game.
        if (i == 2) game::ZandoltInjector::the().InjectInstance<game::TimeController>()->FreezeGame();
    }
    // A press counts even when it opens no window. The interstitial is due when the count before
    // the press divides by three, which holds at 0 and 3, hence two requests for four presses.
    EXPECT_EQ(game::VyrelCallSDK::Instance()->enterSettingCount, 4);
    EXPECT_EQ(pauseWindows, 3) << "the fourth press found the game frozen and opened no window";
    Step(5);
    EXPECT_EQ(shownAds, 2) << "the first and the fourth press";
}

TEST_F(UIControllerTest, NoPauseInTheTutorialStepsThatMustNotBeInterrupted) {
    StartHomeWave();
    // Steps 6 and 17 border the blocked ones and must still pause; 7, 8, 12, 13 and 16 must not.
    for (int step : {6, 7, 8, 12, 13, 16, 17}) {
        SCOPED_TRACE(step);
        PlayerPrefsController::tutorialSteps.fill(false);
        // Marking the first steps as done makes the next one current: with 7, entries 0 to 6 are
        // true and step 7 is in progress.
        std::fill_n(PlayerPrefsController::tutorialSteps.begin(), step, true);
        const int before = pauseWindows;
        Input::PushKey(engine::KeyCode::Escape, true);
        Step();
        // The key is released and given a frame, so the next round's press counts as a new one
        // rather than a held key.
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
    // The application's pause message is a separate path from losing focus and has to open the
    // window as well. The first window froze nothing, so the battle still counts as running.
    engine::Engine::Get().SendPause(true);
    Step();
    EXPECT_EQ(pauseWindows, 2);
}

TEST_F(UIControllerTest, AChangeOfScreenCallsOffAPendingAim) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1; });
    Main().timeReloadPowerCounter[1] = Main().timeReloadPower[1];
    Display().ButtonPressPower(1);
    ASSERT_TRUE(UIController::IsShootingPower);
    // The aim must be gone when this call returns, as no frame is stepped before the checks.
    Display().ChangeScreen(WorldScreen::Upgrade, false);
    EXPECT_FALSE(UIController::IsShootingPower);
    EXPECT_FALSE(Display().warfareObject->activeSelf());
}

TEST_F(UIControllerTest, TheWaveBandFillsWithWhatIsLeftOfTheCountdown) {
    float betweenWaves = 0.0f;
    // The fill is read inside the preparation step, which runs in the camp before the next-wave
    // button is tapped.
    StartHomeWave([&] { betweenWaves = Display().playerWaveImage->fillAmount(); });
    EXPECT_FLOAT_EQ(betweenWaves, 1.0f) << "full between waves";
    engine::Image& band = *Display().playerWaveImage;
    const float early = band.fillAmount();
    EXPECT_GT(early, 0.9f) << "a wave starts with its whole countdown";
    Play(6.0f);
    const float left = Wave().waveTimeActual() / Wave().waveTime();
    ASSERT_LT(left, early);
    // The display may run before the wave's countdown within a frame: a frame's share behind at most.
    EXPECT_GE(band.fillAmount(), left);
    // The time slack is turned into a share of the band by dividing by the wave's length: in a
    // 20-second wave, 0.1 seconds would be 0.005. The last term only absorbs float rounding.
    EXPECT_LE(band.fillAmount(), left + 0.1f / Wave().waveTime() + 1e-5f);
}

TEST_F(UIControllerTest, TheWarCryBarShowsAndDrainsWhileTheCryLasts) {
    StartHomeWave([] { PlayerPrefsController::GeneralTechPowers_WarCry = 1; });
    engine::GameObject& bar = *Display().playerWarcryBar;
    EXPECT_FALSE(bar.activeSelf()) << "no war cry yet";
    Main().timeReloadPowerCounter[0] = Main().timeReloadPower[0];
    Step();
    Tap(kWarcryButton);
    ASSERT_TRUE(bar.activeInHierarchy());
    EXPECT_FALSE(Display().textWarcryBar->text().empty());
    // Read from the running cry, so the test follows its length if that is retuned.
    const float duration = Upgrades().timeWarcry;
    // The tap has already used up a few frames of the cry, so the half-way fill is compared with a
    // tolerance of a tenth.
    Play(duration / 2);
    EXPECT_NEAR(Display().playerWarcryImage->fillAmount(), 0.5f, 0.1f);
    // Plays half a second past the end, so those frames and rounding cannot leave the bar showing.
    Play(duration / 2 + 0.5f);
    EXPECT_FALSE(bar.activeSelf()) << "the bar goes with the cry";
}

// Where the world screen the scene opens on puts the war cry bar and the options button between
// battles (anchors and pivot at one corner).
struct LayoutCase {
    const char* name;
    WorldScreen screen;
    bool tutorialStep27Done;
    // One corner serves as both anchors and pivot, so the position is an offset from that corner
    // of the parent: {1, 1} with {-35, -120} puts the bar 35 left of and 120 below the top right.
    engine::Vector2 warcryCorner, warcryAt;
    bool optionsTurned;
    engine::Vector2 optionsAt;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}
// Takes the parameter through the bare interface, because TestWithParam already derives from Test
// and would bring in a second copy of that base.
class UIControllerLayout : public UIControllerTest, public ::testing::WithParamInterface<LayoutCase> {};
TEST_P(UIControllerLayout, FollowsTheWorldScreenAtCreation) {
    const LayoutCase& c = GetParam();
    // Set before the load, since the layout is chosen while the scene is being created.
    PlayerPrefsController::tutorialSteps[27] = c.tutorialStep27Done;
    LoadMainScene(c.screen);
    const engine::RectTransform& warcry = *Display().transformWarcry;
    EXPECT_EQ(warcry.anchorMin(), c.warcryCorner);
    EXPECT_EQ(warcry.anchorMax(), c.warcryCorner);
    EXPECT_EQ(warcry.pivot(), c.warcryCorner);
    EXPECT_EQ(warcry.anchoredPosition(), c.warcryAt);

    const engine::RectTransform& options = *Display().transformOptionsUpgrade;
    EXPECT_EQ(options.anchoredPosition(), c.optionsAt);
    // A half turn about the vertical axis flips forward to -1 and leaves up at 1. A turn about
    // another axis, or a mirrored scale, would not pass both checks.
    EXPECT_NEAR(options.transform().forward().z, c.optionsTurned ? -1.0f : 1.0f, 1e-4f) << "turned or not";
    EXPECT_NEAR(options.transform().up().y, 1.0f, 1e-4f) << "about the vertical axis";
    if (c.optionsTurned) {
        // With the pivot on its right edge, the turned holder extends to the right of that point
        // instead of the left, into the 115 units kept free by its offset.
        EXPECT_EQ(options.pivot(), engine::Vector2(1, 1));
    }
    // Whatever the turn, its face looks at the player.
    for (const engine::Transform* child : options.transform().children())
        EXPECT_NEAR(child->forward().z, 1.0f, 1e-4f) << child->gameObject().name();
}
// The two invasion cases differ only in tutorial step 27: the war cry bar stays put, while the
// options button is turned only once that step is done. The colony defence turns it even with the
// step undone.
INSTANTIATE_TEST_SUITE_P(
    Screens, UIControllerLayout,
    ::testing::Values(
        LayoutCase{
            "ColonyDefenceInTheTutorial", WorldScreen::Defend, false, {1, 1}, {-35, -120}, true, {-115, 20}},
        LayoutCase{
            "InvasionAfterTheTutorial", WorldScreen::Attack, true, {0, 1}, {35, -125}, true, {-115, 20}},
        LayoutCase{"InvasionInTheTutorial", WorldScreen::Attack, false, {0, 1}, {35, -125}, false, {-20, 6}},
        LayoutCase{"Camp", WorldScreen::Upgrade, true, {0, 1}, {10, -284}, false, {-20, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

// The spawn buttons' pictures: the first tier of each line still below 3, or the line's last.
struct TierCase {
    const char* name;
    std::vector<int> melee, spear, ranged, mounted;  // saved levels of the first tiers, the rest 0
    // Picture indices in the order melee, spear, ranged, mounted.
    int expected[4];
};
void PrintTo(const TierCase& c, std::ostream* os) {
    *os << c.name;
}
class UIControllerTierPictures : public UIControllerTest, public ::testing::WithParamInterface<TierCase> {};
TEST_P(UIControllerTierPictures, ShowTheTierInTraining) {
    const TierCase& c = GetParam();
    StartHomeWave([&c] {
        auto fill = [](auto& tiers, const std::vector<int>& levels) {
            // Clears the levels that came with the loaded state, so tiers not listed really count
            // as untrained. The copy below needs a list no longer than the line's tier array.
            tiers.fill(0);
            std::copy(levels.begin(), levels.end(), tiers.begin());
        };
        fill(PlayerPrefsController::UnitsTechMelee, c.melee);
        fill(PlayerPrefsController::UnitsTechSpear, c.spear);
        fill(PlayerPrefsController::UnitsTechRanged, c.ranged);
        fill(PlayerPrefsController::UnitsTechMounted, c.mounted);
    });
    const UIController& display = Display();
    const std::vector<std::shared_ptr<engine::Texture>>* cards[4] = {
        &display.spriteCardsMelee, &display.spriteCardsSpear, &display.spriteCardsRanged,
        &display.spriteCardsMounted};
    const std::size_t tiers[4] = {
        PlayerPrefsController::UnitsTechMelee.size(), PlayerPrefsController::UnitsTechSpear.size(),
        PlayerPrefsController::UnitsTechRanged.size(), PlayerPrefsController::UnitsTechMounted.size()};
    for (int line = 0; line < 4; ++line) {
        SCOPED_TRACE(line);
        // Stops the test before the indexing below if a line has fewer pictures than tiers.
        ASSERT_EQ(cards[line]->size(), tiers[line]) << "one picture per tier";
        // If a line's pictures were all the same one, the comparison below would pass for a wrong
        // tier too.
        ASSERT_NE(cards[line]->front(), cards[line]->back());
        const auto expected = static_cast<std::size_t>(c.expected[line]);
        EXPECT_EQ(display.buttonDefenceUnitsImage[line]->sprite(), (*cards[line])[expected]);
    }
}
// In the second case melee 3, 3, 2 stops at index 2, spear 4 counts as done and moves on to 1, and
// ranged 3, 5, 3 moves on to 3. In the third, later trained tiers do not help: melee 3, 0, 3, 3
// stays at 1. With everything trained the index stays on the last picture, such as 9 for the ten
// melee tiers.
INSTANTIATE_TEST_SUITE_P(
    Lines, UIControllerTierPictures,
    ::testing::Values(
        TierCase{"Untrained", {}, {}, {}, {}, {0, 0, 0, 0}},
        TierCase{
            "PartlyTrainedAndAboveThreeCountsAsDone", {3, 3, 2}, {4}, {3, 5, 3}, {3, 3, 3}, {2, 1, 3, 3}},
        TierCase{
            "AnUntrainedTierBeforeTrainedOnes", {3, 0, 3, 3}, {0, 3}, {2, 3}, {0, 3, 3, 3}, {1, 0, 0, 0}},
        TierCase{"EveryTierTrained",
                 {3, 3, 3, 3, 3, 3, 3, 3, 3, 3},
                 {3, 3, 3, 3, 3, 3, 3},
                 {3, 3, 3, 3, 3},
                 {3, 3, 3, 3},
                 {9, 6, 4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
