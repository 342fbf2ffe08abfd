/*
 * Drives the tavern's quest cycle through the static state of TavernController and the live
 * component that acts on it. The opening rule, the gem prices and the hero unlocks are tested on
 * the statics alone; the later fixtures add a host object with a clock reader and a time manager.
 * A tavern starts only when it is open and the manager has been initialized. A countdown then
 * ends, a quest is rolled, won and claimed, and the claim starts the next countdown. A restart is
 * played by resetting the statics and making a new host over the same saved prefs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/conditions/ConquerCityChallengeCondition.h"
#include "game/challenge/conditions/EnemyKillsChallengeCondition.h"
#include "game/challenge/conditions/UpgradeWallChallengeCondition.h"
#include "game/challenge/conditions/WinWaveChallengeCondition.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "support/GameTest.h"

namespace game {
namespace {

using T = TavernController;

class TavernControllerTest : public testsupport::GameTest {};

TEST_F(TavernControllerTest, OpensAtWallLevelElevenUntilThreeWeeksAreDone) {
    struct Case {
        int wall;
        int weeks;
        bool open;
    };
    // The rows sit on both edges: wall 10 is one short and 11 is enough, while the third finished
    // week closes the tavern however high the wall is.
    for (const Case& c : {Case{10, 0, false}, Case{11, 0, true}, Case{40, 2, true}, Case{40, 3, false}}) {
        PlayerPrefsController::WallLvl = c.wall;
        T::weekliesCompleted(c.weeks);
        EXPECT_EQ(T::CheckCondition(), c.open) << "wall " << c.wall << ", weeks " << c.weeks;
    }
}

TEST_F(TavernControllerTest, GemRewardsByQuestAndWeek) {
    // Quests 1 to 4 of each week; the rewards are priced after the claim raised the count.
    const int expected[3][4] = {{1, 2, 2, 3}, {3, 4, 4, 5}, {5, 6, 6, 7}};
    for (int week = 0; week < 3; ++week) {
        T::weekliesCompleted(week);
        // The count runs from 1 and the table from 0: in week 1 with three quests done, the price
        // is expected[1][2] = 4.
        for (int quest = 1; quest <= 4; ++quest) {
            T::dailiesCompleted(quest);
            EXPECT_EQ(T::GetGemReward(), expected[week][quest - 1]) << "week " << week << " quest " << quest;
        }
        // The fifth quest pays no gems, since its reward is the week's hero.
        T::dailiesCompleted(5);
        EXPECT_EQ(T::GetGemReward(), 0);
    }
    // Past the third week, or before the first, a day pays nothing.
    for (int week : {3, -1}) {
        T::weekliesCompleted(week);
        EXPECT_EQ(T::CalculateGemReward(0), 0) << "week " << week;
    }
    // Back to a valid week, so that only the day is out of range below. Days count from 0 here: 3
    // is the last that pays, and 4 would be the fifth quest.
    T::weekliesCompleted(0);
    EXPECT_EQ(T::CalculateGemReward(4), 0);  // no such day
}

TEST_F(TavernControllerTest, TheFifthQuestOfAWeekUnlocksThatWeeksHero) {
    // The heroes do not come in index order, so the test needs a table and cannot count up from
    // the week.
    const int heroes[3] = {5, 6, 4};  // Vesta, Ripper, Gladiatrix
    for (int week = 0; week < 3; ++week) {
        T::weekliesCompleted(week);
        EXPECT_EQ(T::UnlockTavernHero(), heroes[week]);
        // The level is checked in memory and in the saved prefs, because an unlock kept only in
        // the array would be lost at the next start.
        EXPECT_EQ(PlayerPrefsController::heroeLvl[static_cast<size_t>(heroes[week])], 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("heroLevel_" + std::to_string(heroes[week]), 0), 1);
    }
}

TEST_F(TavernControllerTest, QuestIndexSpansTheFifteenQuests) {
    // Two full weeks of five quests and four more: 2 * 5 + 4 = 14.
    T::weekliesCompleted(2);
    T::dailiesCompleted(4);
    EXPECT_EQ(T::challengeWaveIndex(), 14);
}

// The moment the overridden device clock returns. LastLoginAgo counts back from it, so the time
// away is exact and does not depend on how long a test runs.
constexpr double kNow = 1700000000.0;

// The tavern with the engine host's time services: a retriever reading a fixed clock and a time
// manager, registered as the host registers them, and the notification requests recorded.
class TavernCycleTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The clock and the service links are in place before StartHost, so the host is not
        // created on the real clock.
        engine::Device::SetClockOverride([] { return kNow; });
        // The brackets show in a recorded request that the term went through translation and was
        // not passed on as a bare key.
        ServiceLinks::translate = [](const std::string& term) { return "<" + term + ">"; };
        ServiceLinks::cancelNotification = [this](int id) {
            requests.push_back("cancel " + std::to_string(id));
        };
        // The request is flattened to text in the order of the parameters, so a test can compare a
        // whole sequence of calls as plain strings.
        ServiceLinks::setRepeatNotification = [this](int seconds, int repeat, const std::string& title,
                                                     const std::string& body, int id) {
            requests.push_back("repeat " + std::to_string(seconds) + " " + std::to_string(repeat) + " " +
                               title + " " + body + " " + std::to_string(id));
        };
        StartHost();
    }
    void TearDown() override {
        engine::Device::Reset();
        GameTest::TearDown();
    }
    // A fresh host whose manager has not started yet.
    void StartHost() {
        // The old host goes at once, before the new one registers its services, so two time
        // managers are not alive together.
        if (host) engine::DestroyImmediate(host);
        host = engine::GameObject::Create("ZandoltEngine");
        host->AddComponent<ZandoltEngineTimeRetriever>()->Initialize({}, true, false);
        host->AddComponent<ZandoltTimeManager>();
        ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineTimeRetriever>(*host);
        // A plain pointer into the host: it is replaced by each StartHost and must not be kept in
        // a local across a restart.
        manager = ZandoltInjector::GetAndSetObjectComponent<ZandoltTimeManager>(*host).get();
    }
    // The last session ended this many seconds ago.
    static void LastLoginAgo(double seconds) {
        // Write this before the tavern starts, as the time away is taken off the stored countdown
        // at that start.
        engine::PlayerPrefs::SetString(ZandoltTimeManager::LAST_LOGIN_TIMESTAMP,
                                       ZandoltTimeManager::TimestampText(kNow - seconds));
    }
    static void OpenTavern() { PlayerPrefsController::WallLvl = 11; }
    // The component runs its start-up inside AddComponent, so the controller returned may already
    // be initialized without any Step.
    TavernController* MakeTavern(const std::string& name = "Tavern") {
        return engine::GameObject::Create(name)->AddComponent<TavernController>();
    }
    bool Listed(const std::shared_ptr<ZandoltTimer>& timer) const {
        // Exactly one entry counts as listed. False therefore means missing or listed twice, which
        // matters when a test expects false.
        return std::count(manager->timers.begin(), manager->timers.end(), timer) == 1;
    }

    engine::GameObject* host = nullptr;
    ZandoltTimeManager* manager = nullptr;
    std::vector<std::string> requests;
};

TEST_F(TavernCycleTest, RegistersAtCreationAndUnregistersWhenDestroyed) {
    OpenTavern();
    TavernController* first = MakeTavern("First");
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<TavernController>().get(), first);
    // The timer is shared and belongs to no single controller; each controller only attaches its
    // callbacks to it. The counts below show who is attached.
    const auto timer = TavernController::DailyTimer();
    EXPECT_EQ(first->tavernTimer, timer);
    EXPECT_EQ(timer->onFinish.Count(), 1);
    EXPECT_EQ(manager->onTimeSave.Count(), 1);
    EXPECT_EQ(manager->onTimeManagerStart.Count(), 1);

    // The next scene's controller takes the entry before the old one goes: the old one leaves it.
    TavernController* second = MakeTavern("Second");
    // Both controllers are attached for a moment. A count of 1 afterwards means the first removed
    // its own callbacks and left those of the second in place.
    engine::DestroyImmediate(&first->gameObject());
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<TavernController>().get(), second);
    EXPECT_EQ(timer->onFinish.Count(), 1);
    EXPECT_EQ(manager->onTimeSave.Count(), 1);
    EXPECT_EQ(manager->onTimeManagerStart.Count(), 1);

    engine::DestroyImmediate(&second->gameObject());
    EXPECT_FALSE(ZandoltInjector::the().HasInstance<TavernController>());
    EXPECT_EQ(timer->onFinish.Count(), 0);
    EXPECT_EQ(manager->onTimeSave.Count(), 0);
    EXPECT_EQ(manager->onTimeManagerStart.Count(), 0);
    // The manager's start after both are gone reaches nobody.
    manager->Initialize({}, false);
    EXPECT_FALSE(Listed(timer));
}

TEST_F(TavernCycleTest, StartsOnceTheTimeManagerHasStartedAndOnlyOnce) {
    OpenTavern();
    // With a quest already stored, the start does not take this for a tavern that has never handed
    // one out.
    TavernController::currentChallenge(3);
    TavernController* tavern = MakeTavern();
    EXPECT_FALSE(tavern->initialized);
    EXPECT_FALSE(Listed(tavern->tavernTimer));

    // The waiting tavern is started from here, through the callback it attached to
    // onTimeManagerStart when it was created.
    manager->Initialize({}, false);
    EXPECT_TRUE(tavern->initialized);
    EXPECT_TRUE(Listed(tavern->tavernTimer));

    // A second call neither loads the timer again nor lists it twice.
    tavern->tavernTimer->SetCurrentValue(500.0f);
    tavern->TryInitializeTavern();
    EXPECT_EQ(tavern->tavernTimer->currentValue(), 500.0f);
    EXPECT_TRUE(Listed(tavern->tavernTimer));

    // A controller made once the manager runs starts at once, on the same timer.
    TavernController* next = MakeTavern("Next scene");
    EXPECT_TRUE(next->initialized);
    EXPECT_EQ(next->tavernTimer, tavern->tavernTimer);
    EXPECT_EQ(next->tavernTimer->currentValue(), 500.0f);
    EXPECT_TRUE(Listed(next->tavernTimer));
}

TEST_F(TavernCycleTest, AClosedTavernStartsWhenTheCampPlacesIt) {
    // The manager runs from the outset, so only the opening rule can hold the tavern back in this
    // test.
    manager->Initialize({}, false);
    PlayerPrefsController::WallLvl = 10;
    TavernController* tavern = MakeTavern();
    EXPECT_FALSE(tavern->initialized);
    EXPECT_FALSE(Listed(tavern->tavernTimer));

    OpenTavern();
    TavernController::weekliesCompleted(3);  // every week done: still closed
    // A refused call leaves the tavern uninitialized, so the same call can be repeated until the
    // conditions are met.
    tavern->TryInitializeTavern();
    EXPECT_FALSE(tavern->initialized);

    TavernController::weekliesCompleted(2);
    tavern->TryInitializeTavern();
    EXPECT_TRUE(tavern->initialized);
    EXPECT_TRUE(Listed(tavern->tavernTimer));
}

TEST_F(TavernCycleTest, TheStartLoadsTheTimerAndCatchesUpTheTimeAway) {
    // An empty stored value means no countdown was ever saved. The mission flag is read twice,
    // right after the start and after one short tick, to tell a countdown found finished from one
    // that is about to end.
    struct Case {
        const char* name;
        std::optional<float> stored;
        double awaySeconds;
        int currentChallenge;
        int dailies;
        float value;
        bool running;
        int newMission;
        int newMissionAfterTick;
    };
    // The time away is subtracted and stops at zero: 3600 - 600 leaves 3000 still running, while
    // 3600 - 7200 gives 0, stopped, with the mission flagged at once. With no quest stored and
    // none done, the rest is cut to 0 but left running, so the tick ends it.
    const Case cases[] = {
        {"new player: finished, the first quest is due", std::nullopt, 0.0, -1, 0, 0.0f, false, 0, 0},
        {"still waiting", 3600.0f, 600.0, 2, 1, 3000.0f, true, 0, 0},
        {"finished while away", 3600.0f, 7200.0, 2, 1, 0.0f, false, 1, 1},
        {"never handed out: ends at the next tick", 3600.0f, 600.0, -1, 0, 0.0f, true, 0, 1},
        {"a quest index past the first keeps its wait", 3600.0f, 0.0, -1, 1, 3600.0f, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Prefs, statics and host all begin anew for each row, or the countdown and flags of the
        // row before would carry over.
        engine::PlayerPrefs::DeleteAll();
        TavernController::ResetStatics();
        StartHost();
        OpenTavern();
        if (c.stored) engine::PlayerPrefs::SetFloat(TavernController::timerKey, *c.stored);
        LastLoginAgo(c.awaySeconds);
        TavernController::currentChallenge(c.currentChallenge);
        TavernController::dailiesCompleted(c.dailies);
        manager->Initialize({}, false);

        TavernController* tavern = MakeTavern();
        ASSERT_TRUE(tavern->initialized);
        EXPECT_FLOAT_EQ(tavern->tavernTimer->currentValue(), c.value);
        EXPECT_EQ(tavern->tavernTimer->running(), c.running);
        EXPECT_EQ(TavernController::hasNewMission(), c.newMission);
        // A tenth of a second ends only a countdown already at 0; the rows with 3000 or 3600 left
        // are still waiting afterwards.
        Step(1, 0.1f);
        EXPECT_EQ(TavernController::hasNewMission(), c.newMissionAfterTick);
        // Takes this row's callbacks off its timer before the next row begins.
        engine::DestroyImmediate(&tavern->gameObject());
    }
}

TEST_F(TavernCycleTest, TheTimerEndingHandsOutANewMissionToTheLiveControllerOnly) {
    OpenTavern();
    // The countdown goes from 1.5 to 0.5 in the first step and ends in the second, so both sides
    // of the end are seen.
    engine::PlayerPrefs::SetFloat(TavernController::timerKey, 1.5f);
    TavernController::currentChallenge(4);
    manager->Initialize({}, false);
    TavernController* tavern = MakeTavern();
    // The test's own reference keeps the timer usable after the controller is destroyed.
    auto timer = tavern->tavernTimer;

    Step(1, 1.0f);
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(TavernController::hasNewMission(), 0);
    Step(1, 1.0f);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(TavernController::hasNewMission(), 1);

    // The claim restarts the countdown; the controller's scene is gone when it ends.
    TavernController::hasNewMission(0);
    engine::DestroyImmediate(&tavern->gameObject());
    timer->SetCurrentValue(1.0f);
    timer->Start();
    // The manager still ticks the timer to its end, but the controller's callback is gone, so the
    // flag stays 0.
    Step(2, 1.0f);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(TavernController::hasNewMission(), 0);
}

TEST_F(TavernCycleTest, EverySaveCancelsTheReminderAndSchedulesItWhileAQuestIsAwaited) {
    manager->Initialize({}, false);
    // The save callback is attached at creation, so one tavern serves all rows: each changes the
    // state and saves again.
    TavernController* tavern = MakeTavern();
    // In the recorder's order: first reminder after 100 seconds, repeated every 86400, title, body
    // and notification id 1.
    const std::string scheduled = "repeat 100 86400 <TAVERN/notification_title> <TAVERN/notification_body> 1";
    struct Case {
        const char* name;
        int wall;
        int weeks;
        int wanted;
        bool selected;
        float remaining;
        std::vector<std::string> expected;
    };
    // The seconds are rounded to the nearest whole number, with a half going to the even one:
    // 100.4 and 100.5 both give 100, as does 99.5. Rounding halves up would give 101 for the third
    // row.
    const Case cases[] = {
        {"waiting for the next quest", 11, 0, 1, false, 100.0f, {"cancel 1", scheduled}},
        {"rounded down", 11, 2, 1, false, 100.4f, {"cancel 1", scheduled}},
        {"rounded half to even", 11, 0, 1, false, 100.5f, {"cancel 1", scheduled}},
        {"rounded up", 11, 0, 1, false, 99.5f, {"cancel 1", scheduled}},
        {"wall too low", 10, 0, 1, false, 100.0f, {"cancel 1"}},
        {"every week done", 11, 3, 1, false, 100.0f, {"cancel 1"}},
        {"the player turned it off", 11, 0, 0, false, 100.0f, {"cancel 1"}},
        {"a quest is selected", 11, 0, 1, true, 100.0f, {"cancel 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefsController::WallLvl = c.wall;
        TavernController::weekliesCompleted(c.weeks);
        TavernController::tavernNotification(c.wanted);
        // Only whether a quest is selected matters here, so any condition type would do.
        tavern->challengeSelected = c.selected ? std::make_shared<WinWaveChallengeCondition>() : nullptr;
        tavern->tavernTimer->SetCurrentValue(c.remaining);
        requests.clear();
        // The cancel comes first in every row, so a reminder from an earlier save is withdrawn
        // even when no new one follows.
        manager->SaveKeyedTimers();
        EXPECT_EQ(requests, c.expected);
    }
}

// The quest cycle over the game's own conditions.
class TavernQuestCycleTest : public TavernCycleTest {
  protected:
    // A started tavern at wall 11 and the given wave.
    TavernController* StartTavern(int wave = 23) {
        OpenTavern();
        // The wave goes into both the saved key and the static, so it is the same whichever of
        // them is read at the start.
        engine::PlayerPrefs::SetInt(PlayerPrefsController::playerWaveKey, wave);
        PlayerPrefsController::playerWave(wave);
        // The manager is initialized first, so MakeTavern returns a tavern that has already
        // started and chosen its quest.
        manager->Initialize({}, false);
        return MakeTavern();
    }
    // The mini-game is won and the reward claimed; the countdown then runs out.
    static void WinAndClaim(TavernController& tavern) {
        // The win flag and the raised count stand in for the mini-game and must be set before the
        // claim, which is priced on the raised count.
        TavernController::hasWonDaily(1);
        TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
        tavern.ClaimReward();
        // Half a second is less than a one-second step, so the next such step ends the countdown.
        // A test that needs a longer wait sets the value again afterwards.
        tavern.tavernTimer->SetCurrentValue(0.5f);
    }
    // The prefs are kept, so the next tavern sees what was saved. Callers destroy the old tavern
    // first, while the manager it is attached to still exists.
    void Restart() {
        engine::DestroyImmediate(host);
        host = nullptr;
        TavernController::ResetStatics();
        StartHost();
    }
};

TEST_F(TavernQuestCycleTest, ANewPlayerAtWallElevenGetsTheFirstQuestSizedOnTheWave) {
    TavernController* tavern = StartTavern(23);
    ASSERT_TRUE(tavern->challengeSelected);
    EXPECT_EQ(TavernController::currentChallengeWave(), 23);
    EXPECT_EQ(TavernController::challengeActive(), 1);
    EXPECT_TRUE(TavernController::moveToIcon());
    // The stored quest is a position in the challenges list, with -1 for none, so it is checked
    // before it is used as an index.
    const int position = TavernController::currentChallenge();
    ASSERT_GE(position, 0);
    EXPECT_EQ(tavern->challenges[static_cast<size_t>(position)], tavern->challengeSelected);
    EXPECT_TRUE(tavern->challengeSelected->running());
    // The roll may pick another quest, so the size is checked only when it is the kill quest: five
    // times the barbarian count of wave 23, truncated to a whole number.
    if (auto kills = std::dynamic_pointer_cast<EnemyKillsChallengeCondition>(tavern->challengeSelected)) {
        EXPECT_EQ(
            kills->valueNeeded,
            TruncateToInt(5.0f * static_cast<float>(ConfigPrefsController::GetUnitsBarbarianAmount(23, 0))));
    }
}

TEST_F(TavernQuestCycleTest, MeetingTheQuestTellsTheSignAndClearsTheActiveFlag) {
    TavernController* tavern = StartTavern();
    // The wall quest: two wall upgrades.
    TavernController::currentChallenge(6);
    TavernController::hasClaimedReward(0);
    tavern->TryRestoreChallenge();
    ASSERT_TRUE(std::dynamic_pointer_cast<UpgradeWallChallengeCondition>(tavern->challengeSelected));
    int told = 0;
    tavern->challengeCompleted.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] { ++told; }));
    // The start has already raised this flag, so it is cleared here; a true value later can only
    // come from meeting the quest.
    TavernController::moveToIcon(false);
    ZandoltEventHandler::onUpgradeWall.Dispatch();
    EXPECT_EQ(told, 0);
    ZandoltEventHandler::onUpgradeWall.Dispatch();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(TavernController::challengeActive(), 0);
    EXPECT_TRUE(TavernController::moveToIcon());
    EXPECT_TRUE(tavern->CheckChallengeCompleted());
}

TEST_F(TavernQuestCycleTest, AnOlderSavesQuestBecomesTheFirstConditionMetFromTheNextStart) {
    OpenTavern();
    // The presence of the old key sets off the conversion, which replaces the stored position 4
    // with 0 and deletes the key so that it does not run again.
    TavernController::LEGACY_currentChallenge(9);
    TavernController::currentChallenge(4);
    TavernController::challengeActive(1);
    engine::PlayerPrefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 0);
    TavernController* tavern = StartTavern();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TavernController::legacyCurrentChallengeKey));
    EXPECT_EQ(TavernController::currentChallenge(), 0);
    ASSERT_EQ(tavern->challengeSelected, tavern->challenges[0]);
    const int needed = tavern->challengeSelected->GetValueNeeded();
    // The counter is saved one above the need, as an int and as a float, so the condition is met
    // when it is next loaded.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 0), needed + 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, 0),
                    needed + 1.0f);
    EXPECT_TRUE(tavern->challengeSelected->running()) << "it keeps the counter it had just loaded";

    engine::DestroyImmediate(&tavern->gameObject());
    Restart();
    // This start loads the raised counter, finds the quest met and clears the active flag, which
    // the first start had no chance to do.
    tavern = StartTavern();
    EXPECT_EQ(tavern->challengeSelected, tavern->challenges[0]);
    EXPECT_TRUE(tavern->challengeSelected->CheckCondition());
    EXPECT_EQ(TavernController::challengeActive(), 0);
}

TEST_F(TavernQuestCycleTest, FifteenClaimsGiveTheWeeksRewardsAndNoSixteenthQuest) {
    TavernController* tavern = StartTavern();
    int gems = 0;
    // Each pass is one full turn: a quest is selected, won and claimed, the claim restarts the
    // full countdown, and its end rolls the next quest.
    for (int quest = 1; quest <= 15; ++quest) {
        SCOPED_TRACE("quest " + std::to_string(quest));
        ASSERT_TRUE(TavernController::CheckCondition());
        ASSERT_TRUE(tavern->challengeSelected);
        TavernController::hasWonDaily(1);
        TavernController::challengesCompleted(TavernController::challengesCompleted() + 1);
        const int before = PlayerPrefsController::playerGems();
        const TavernController::ClaimResult r = tavern->ClaimReward();
        EXPECT_EQ(r.questNumber, quest);
        EXPECT_TRUE(tavern->tavernTimer->running());
        EXPECT_FLOAT_EQ(tavern->tavernTimer->currentValue(), TavernController::dailyTimerLength);
        // The gems are measured on the player's balance and not taken from the result, so a reward
        // reported but not paid would show.
        gems += PlayerPrefsController::playerGems() - before;
        // Quests 5, 10 and 15 close a week: the hero comes in place of gems, both counters return
        // to 0 and the week count goes up by one.
        if (quest % 5 == 0) {
            const int heroes[] = {5, 6, 4};
            EXPECT_EQ(r.heroIndex, heroes[quest / 5 - 1]);
            EXPECT_EQ(r.gems, 0);
            EXPECT_EQ(TavernController::dailiesCompleted(), 0);
            EXPECT_EQ(TavernController::challengesCompleted(), 0);
            EXPECT_EQ(TavernController::weekliesCompleted(), quest / 5);
        }
        // The countdown ends: the next quest is rolled.
        tavern->tavernTimer->SetCurrentValue(0.5f);
        Step(1, 1.0f);
    }
    // Four paying quests a week give 8, 16 and 24 gems, 48 in all.
    EXPECT_EQ(gems, 1 + 2 + 2 + 3 + 3 + 4 + 4 + 5 + 5 + 6 + 6 + 7);
    EXPECT_FALSE(TavernController::CheckCondition()) << "the tavern closes for good";
    // A roll resets the won and claimed flags to 0, so finding both still at 1 proves that the
    // last countdown rolled nothing.
    EXPECT_EQ(TavernController::hasWonDaily(), 1) << "no sixteenth quest was rolled";
    EXPECT_EQ(TavernController::hasClaimedReward(), 1);
}

TEST_F(TavernQuestCycleTest, ATimerThatEndedOfflineHandsOutTheNextQuestAtTheStart) {
    TavernController* tavern = StartTavern();
    WinAndClaim(*tavern);
    // Replaces the half second left by WinAndClaim with an hour, and the save below puts it in the
    // prefs for the next start to load.
    tavern->tavernTimer->SetCurrentValue(3600.0f);
    manager->SaveKeyedTimers();
    engine::DestroyImmediate(&tavern->gameObject());
    Restart();
    // The player was away for 7200 seconds with 3600 left, so the countdown is over before the
    // tavern starts.
    LastLoginAgo(7200.0);
    // Cleared so that the 1 checked below must come from this start.
    TavernController::hasNewMission(0);
    tavern = StartTavern();
    EXPECT_EQ(TavernController::hasNewMission(), 1);
    EXPECT_EQ(TavernController::hasWonDaily(), 0);
    EXPECT_EQ(TavernController::hasClaimedReward(), 0);
    EXPECT_EQ(TavernController::challengeActive(), 1);
    EXPECT_TRUE(tavern->challengeSelected);
}

TEST_F(TavernQuestCycleTest, AQuestNoLongerRollableStaysPooledWhileActive) {
    TavernController* tavern = StartTavern();
    PlayerPrefsController::WallLvl = 20;
    tavern->SetAvailableChallenges();
    const auto wall = tavern->challenges[6];
    // A reference to the shared pool, so the searches below see each rebuild without fetching it
    // again.
    auto& pool = TavernController::availableChallenges();
    ASSERT_NE(std::find(pool.begin(), pool.end(), wall), pool.end());
    PlayerPrefsController::WallLvl = 80;  // past the wall quest's limit
    // While a quest is active, a rebuild keeps the wall quest although its limit has passed; once
    // the flag is 0, the same rebuild drops it.
    TavernController::challengeActive(1);
    tavern->SetAvailableChallenges();
    EXPECT_NE(std::find(pool.begin(), pool.end(), wall), pool.end());
    TavernController::challengeActive(0);
    tavern->SetAvailableChallenges();
    EXPECT_EQ(std::find(pool.begin(), pool.end(), wall), pool.end());
    EXPECT_EQ(std::count(pool.begin(), pool.end(), tavern->challenges[0]), 1)
        << "listed once however often it is rebuilt";
}

TEST_F(TavernQuestCycleTest, AnEmptyPoolRollsNothingAndTheNextAssignmentTriesAgain) {
    OpenTavern();
    manager->Initialize({}, false);
    auto* object = engine::GameObject::Create("Tavern");
    // An inactive object holds back the component's start-up, which leaves time to replace the
    // list of quests before the first roll.
    object->SetActive(false);
    auto* tavern = object->AddComponent<TavernController>();
    // Only quests that cannot be rolled now.
    tavern->challenges = {std::make_shared<ConquerCityChallengeCondition>()};
    object->SetActive(true);
    // An empty pool does not stop the start: the tavern counts as initialized, with no quest
    // selected and the stored position still at -1.
    EXPECT_TRUE(tavern->initialized);
    EXPECT_FALSE(tavern->challengeSelected);
    EXPECT_EQ(TavernController::currentChallenge(), -1);
    EXPECT_EQ(TavernController::challengeActive(), 0);

    for (int i = 0; i < 5; ++i)
        PlayerPrefsController::CitiesConquered[static_cast<size_t>(i)] = true;  // now it may come
    // The tavern is already initialized, so the new attempt has to come from an assignment and not
    // from another start.
    tavern->AssignChallenge();
    EXPECT_EQ(tavern->challengeSelected, tavern->challenges[0]);
    EXPECT_EQ(TavernController::currentChallenge(), 0);
}

TEST_F(TavernQuestCycleTest, AStoredQuestOutsideTheListCountsAsNoneAndANewOneIsRolled) {
    OpenTavern();
    // No quest has position 42. The other flags describe a quest under way, so only the position
    // makes the stored state unusable.
    TavernController::currentChallenge(42);
    TavernController::hasWonDaily(0);
    TavernController::hasClaimedReward(0);
    TavernController::challengeActive(1);
    // Keeps the expected warning out of the test output; it is still counted and kept as the last
    // message.
    engine::Log::SetEchoToStderr(false);
    const int warnings = engine::Log::Count(engine::LogType::Warning);
    TavernController* tavern = StartTavern();
    engine::Log::SetEchoToStderr(true);
    // Exactly one more warning than before, so the bad position is reported once and not again
    // when the new quest is assigned.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), warnings + 1);
    EXPECT_NE(engine::Log::LastMessage().find("stored quest 42"), std::string::npos)
        << engine::Log::LastMessage();
    ASSERT_TRUE(tavern->challengeSelected);
    const int position = TavernController::currentChallenge();
    ASSERT_GE(position, 0);
    ASSERT_LT(position, static_cast<int>(tavern->challenges.size()));
    EXPECT_EQ(tavern->challenges[static_cast<size_t>(position)], tavern->challengeSelected);
    EXPECT_TRUE(tavern->CheckChallengeRunning());
    EXPECT_EQ(TavernController::challengeActive(), 1);

    // The cycle goes on: the next start restores the rolled quest.
    engine::DestroyImmediate(&tavern->gameObject());
    Restart();
    tavern = StartTavern();
    // The rolled position replaced 42 in the saved state, so this start restores the same quest
    // and does not roll another.
    EXPECT_EQ(TavernController::currentChallenge(), position);
    ASSERT_TRUE(tavern->challengeSelected);
    EXPECT_EQ(tavern->challengeSelected, tavern->challenges[static_cast<size_t>(position)]);
}

}  // namespace
}  // namespace game
