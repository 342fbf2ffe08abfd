/*
 * Checks the analytics component through the log lines it writes for each event, along with the
 * stored preferences that make some events happen only once. Most tests use the component the
 * running game has already initialised; those about the queue create a second one and initialise
 * it by hand. Events sent before initialisation wait in a queue and are logged when it completes.
 * The remaining tests cover wave milestones, the tutorial reset, the amount labels and the screen
 * names that events carry.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"

using game::AnaliticConstants;
using game::PlayerPrefsController;
using game::ZandoltEngineFirebase;
using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

// Negative infinity marks an event without a value; the log line then says "None" instead of a
// number.
constexpr float kNoValue = -std::numeric_limits<float>::infinity();

class ZandoltEngineFirebaseTest : public starttest::RunningServicesTest {
  protected:
    ZandoltEngineFirebase& Analytics() { return Service<ZandoltEngineFirebase>(); }
    // An analytics component of its own, not yet initialised, logging through the running host.
    ZandoltEngineFirebase& Fresh() {
        // The component from the injector has finished initialising once StartGame returns, so
        // only a new one can still be caught queueing.
        return *engine::GameObject::Create("OtherAnalytics")->AddComponent<ZandoltEngineFirebase>();
    }
};

// Queues three events, then initialises and compares the restored lines in order, so a changed
// order fails as surely as a lost event.
TEST_F(ZandoltEngineFirebaseTest, EventsBeforeInitializeAreQueuedAndLoggedThereInOrder) {
    StartGame();
    ForgetLines();
    ZandoltEngineFirebase& analytics = Fresh();
    analytics.SendCustomAnalitic("waveStarted", {"currentWave"}, {"3"});
    // Three values and two names: the third goes under "Value2".
    analytics.SendCustomAnalitic("levelUp", {"playerLevel", "currentWave"}, {"4", "3", "extra"});
    analytics.SendUniqueAnalitic("waves1", kNoValue);
    // The unique event joins the same queue as the two custom ones.
    ASSERT_EQ(analytics.flurryQueuedAnalitics.size(), 3u);
    EXPECT_EQ(analytics.flurryQueuedAnalitics[1].parameters,
              (std::vector<std::pair<std::string, std::string>>{
                  {"playerLevel", "4"}, {"currentWave", "3"}, {"Value2", "extra"}}));
    // Queueing itself writes no line with this prefix; the lines appear only when the queue is
    // emptied.
    EXPECT_EQ(CountPrefix("FLURRY ANALYTICS - "), 0);

    ForgetLines();
    analytics.Initialize(Host(), true);
    std::vector<std::string> restored;
    // Keeps just the restored lines, because Initialize logs other things as well.
    for (const auto& l : lines)
        if (l.text.rfind("FLURRY ANALYTICS - Restored", 0) == 0) restored.push_back(l.text);
    EXPECT_EQ(
        restored,
        (std::vector<std::string>{
            "FLURRY ANALYTICS - Restored analitic sent: waveStarted | Value names: currentWave | Values: 3",
            "FLURRY ANALYTICS - Restored analitic sent: levelUp | Value names: "
            "playerLevel,currentWave,Value2 | Values: 4,3,extra",
            "FLURRY ANALYTICS - Restored analitic sent: waves1 | Value names:  | Values: "}));
    EXPECT_TRUE(analytics.flurryQueuedAnalitics.empty());
    EXPECT_EQ(analytics.status(), Status::INITIALIZED);
    // Both user properties found the component still initialising.
    EXPECT_EQ(Count("FIREBASE ANALYTICS - Not initialized"), 2);
}

// The event's name is also its preference key and its stored value. While the key exists a repeat
// is dropped, and deleting it lets the event through again.
TEST_F(ZandoltEngineFirebaseTest, AUniqueEventIsFormedOnceUntilItsKeyIsDeleted) {
    StartGame();
    ForgetLines();
    Analytics().SendUniqueAnalitic("waves5", kNoValue);
    Analytics().SendUniqueAnalitic("waves5", kNoValue);
    // The value 1.0 is printed as "1", without decimals.
    Analytics().SendUniqueAnalitic("TutorialStep_3", 1.0f);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: waves5 | Value :None"), 1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: TutorialStep_3 | Value :1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("waves5"), "waves5");

    engine::PlayerPrefs::DeleteKey("waves5");
    Analytics().SendUniqueAnalitic("waves5", kNoValue);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: waves5 | Value :None"), 2);
}

// Without a key the event service fails, but the component as a whole still finishes initialising,
// so code waiting for start-up is not held up.
TEST_F(ZandoltEngineFirebaseTest, WithoutAKeyEventsAreDroppedButOnceOnlyKeysStillStored) {
    StartGame();
    ZandoltEngineFirebase& analytics = Fresh();
    analytics.SendCustomAnalitic("queued");
    // The key is a static member shared by all instances, so it must be cleared after the game has
    // started but before this component initialises.
    ZandoltEngineFirebase::FLURRY_API_KEY.clear();
    analytics.Initialize(Host(), true);
    EXPECT_EQ(analytics.flurryStatus, Status::ERROR);
    EXPECT_EQ(analytics.status(), Status::INITIALIZED);
    ForgetLines();
    analytics.SendCustomAnalitic("gdprAccepted");
    analytics.SendUniqueAnalitic("waves10", kNoValue);
    EXPECT_EQ(CountPrefix("FLURRY ANALYTICS - "), 0);
    // The once-only mark is stored although the event itself was dropped, so the event would not
    // be sent later under the same key.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("waves10"));
    // Still just the event queued before Initialize: the failed start neither sent nor removed it,
    // and the two later events were not added.
    EXPECT_EQ(analytics.flurryQueuedAnalitics.size(), 1u);
}

struct MilestoneCase {
    const char* name;
    int wave;
    bool milestone;
};
void PrintTo(const MilestoneCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveMilestones : public ZandoltEngineFirebaseTest,
                       public ::testing::WithParamInterface<MilestoneCase> {};

// The wave is reported twice on purpose. A milestone must show one line, not two, and a wave that
// is none must leave neither a line nor a stored key.
TEST_P(WaveMilestones, AWonWaveFormsItsOnceOnlyEventOnlyAtAMilestone) {
    const MilestoneCase& c = GetParam();
    StartGame();
    ForgetLines();
    Analytics().SendWaveMilestone(c.wave);
    Analytics().SendWaveMilestone(c.wave);
    const std::string event = "waves" + std::to_string(c.wave);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: " + event + " | Value :None"),
              c.milestone ? 1 : 0);
    EXPECT_EQ(engine::PlayerPrefs::HasKey(event), c.milestone);
}

// The rows sit around the edges of the milestone steps: 195 is the last multiple of five that
// counts, then 200 and 1000 count as full hundreds. So 205 is refused although it divides by five,
// 1100 is refused although it is a full hundred, and wave 0 is no milestone while wave 1 is.
INSTANTIATE_TEST_SUITE_P(
    Waves, WaveMilestones,
    ::testing::Values(MilestoneCase{"First", 1, true}, MilestoneCase{"Fifth", 5, true},
                      MilestoneCase{"LastOfTheFives", 195, true}, MilestoneCase{"FirstHundred", 200, true},
                      MilestoneCase{"LastHundred", 1000, true}, MilestoneCase{"Second", 2, false},
                      MilestoneCase{"FiveAfterTwoHundred", 205, false},
                      MilestoneCase{"AfterTwoHundred", 201, false}, MilestoneCase{"PastTheEnd", 1005, false},
                      MilestoneCase{"HundredPastTheEnd", 1100, false}, MilestoneCase{"None", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// `storedSteps` are the tutorial steps marked as reached before the check runs.
struct TutorialResetCase {
    const char* name;
    std::vector<int> storedSteps;
    const char* resetEvent;  // null: none formed
};
void PrintTo(const TutorialResetCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialReset : public ZandoltEngineFirebaseTest,
                      public ::testing::WithParamInterface<TutorialResetCase> {};

// Writes the marks straight into the preferences in the form a unique event leaves, with the key
// as its own value, so no step events are logged beforehand.
TEST_P(TutorialReset, ReportsTheLastStepReached) {
    const TutorialResetCase& c = GetParam();
    StartGame();
    for (int step : c.storedSteps) {
        const std::string key = "TutorialStep_" + std::to_string(step);
        engine::PlayerPrefs::SetString(key, key);
    }
    ForgetLines();
    Analytics().CheckTutorialReset();
    // The prefix count catches a reset event with any step number, so a wrong or additional one
    // fails even when the exact line below is present.
    EXPECT_EQ(CountPrefix("FLURRY ANALYTICS - Unique analitic sent: Reset_"), c.resetEvent ? 1 : 0);
    if (c.resetEvent) {
        EXPECT_EQ(
            Count(std::string("FLURRY ANALYTICS - Unique analitic sent: ") + c.resetEvent + " | Value :1"),
            1);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(c.resetEvent));
    }
}

// In the row with the gap, steps 1, 2 and 7 must report 7, so the search may not stop at the first
// missing step. A stored step 33 alone reports nothing, just like no steps at all.
INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialReset,
    ::testing::Values(TutorialResetCase{"OneToNine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "Reset_TutorialStep_9"},
                      TutorialResetCase{"WithAGap", {1, 2, 7}, "Reset_TutorialStep_7"},
                      TutorialResetCase{"None", {}, nullptr},
                      TutorialResetCase{"OnlyTheLastStep", {33}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    bool soft;
    float amount;
    const char* label;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

// The labels come from static functions, so these cases run without the game fixture.
class AmountRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AmountRanges, LabelTheAmount) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(c.soft ? AnaliticConstants::GetRangeSoft(c.amount) : AnaliticConstants::GetRangeHard(c.amount),
              c.label);
}

// Upper bounds belong to their range: 5000 is still "50-5000" and 5000.5 is the first to move on;
// likewise 10 is "5-10" and 11 is "10-25". The lowest range is the exception, as 50 and 5 already
// belong to the next one. Negative amounts fall into the lowest range.
INSTANTIATE_TEST_SUITE_P(Bounds, AmountRanges,
                         ::testing::Values(RangeCase{"SoftJustBelowFifty", true, 49.9f, "< 50"},
                                           RangeCase{"SoftFifty", true, 50, "50-5000"},
                                           RangeCase{"SoftFiveThousand", true, 5000, "50-5000"},
                                           RangeCase{"SoftAboveFiveThousand", true, 5000.5f, "5000-25000"},
                                           RangeCase{"SoftHalfAMillion", true, 500000, "250000-500000"},
                                           RangeCase{"SoftAboveHalfAMillion", true, 500001, ">500000"},
                                           RangeCase{"SoftNegative", true, -10, "< 50"},
                                           RangeCase{"HardFour", false, 4, "< 5"},
                                           RangeCase{"HardFive", false, 5, "5-10"},
                                           RangeCase{"HardTen", false, 10, "5-10"},
                                           RangeCase{"HardEleven", false, 11, "10-25"},
                                           RangeCase{"HardFiveHundred", false, 500, "250-500"},
                                           RangeCase{"HardAboveFiveHundred", false, 501, ">500"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnaliticConstants, ScreenNamesByWorldScreen) {
    using game::WorldScreen;
    EXPECT_EQ(AnaliticConstants::GetScreenName(WorldScreen::Upgrade), "Main Screen");
    EXPECT_EQ(AnaliticConstants::GetScreenName(WorldScreen::UpgradeStarted), "Main Screen");
    EXPECT_EQ(AnaliticConstants::GetScreenName(WorldScreen::AttackStarted), "Invation");
    EXPECT_EQ(AnaliticConstants::GetScreenName(WorldScreen::Defend), "Rebellion");
    // A number cast to the enum without a matching screen gets a fallback name.
    EXPECT_EQ(AnaliticConstants::GetScreenName(static_cast<WorldScreen>(9)), "Unknown");
}

// Runs the whole path from a player action to the log line, not just the analytics call.
TEST_F(ZandoltEngineFirebaseTest, ResettingTheGeneralsTechnologiesReportsTheGemsSpent) {
    StartGame();
    // Sets the wave that has to reappear as 12 in the event. The log is cleared after these two
    // calls, so only what ResetXP writes is counted.
    PlayerPrefsController::playerWave(12);
    PlayerPrefsController::playerGems(100);
    ForgetLines();
    PlayerPrefsController::ResetXP(30);
    // The 30 passed to ResetXP appears as its range, "25-50", not as the exact amount. Names and
    // values pair up by position.
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: spentHard | Value names: "
                    "hardSpendSource,currentWave,amountRangeHard | Values: Reset Habilities,12,25-50"),
              1);
    // The campaign's range labels come from the same table.
    EXPECT_EQ(game::ServiceLinks::GetRangeSoft(50), "50-5000");
    EXPECT_EQ(game::ServiceLinks::GetRangeHard(500), "250-500");
}

}  // namespace
