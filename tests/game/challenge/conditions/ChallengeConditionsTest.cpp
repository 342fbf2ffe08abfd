/*
 * Tests the tavern's challenge conditions: how they count game events, store progress, restore it,
 * describe what remains and decide whether they may be offered. One parameterized suite puts all
 * eight kinds through the same life cycle, using a table that pairs each kind with its event and
 * expected amount. A second suite checks the limits for offering a quest, and single tests cover
 * coins, texts and the parsing of the table. Progress lives in shared player prefs keys, so a
 * condition must be started with Init before its events count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "game/app/ServiceWiring.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/conditions/ChallengeConditionTable.h"
#include "game/challenge/conditions/ConquerCityChallengeCondition.h"
#include "game/challenge/conditions/CountedChallengeCondition.h"
#include "game/challenge/conditions/EnemyKillsChallengeCondition.h"
#include "game/challenge/conditions/KillElephantChallengeCondition.h"
#include "game/challenge/conditions/MoneyGainedChallengeCondition.h"
#include "game/challenge/conditions/UpgradeColonyChallengeCondition.h"
#include "game/challenge/conditions/UpgradeWallArcherChallengeCondition.h"
#include "game/challenge/conditions/UpgradeWallChallengeCondition.h"
#include "game/challenge/conditions/WinWaveChallengeCondition.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "support/GameTest.h"

namespace game {
namespace {

using Condition = std::shared_ptr<AbstractChallengeCondition>;
using Hub = ZandoltEventHandler;
constexpr int kWave = 20;

// The conditions as the game reads them from its data file, by position.
Condition Loaded(int position) {
    // The pointer shares the condition with the list and does not copy it, so a field changed by a
    // test is changed in the listed object too. A position outside the list throws.
    return TavernController::Challenges().at(static_cast<size_t>(position));
}

// Worked out from the balance tables, apart from the condition's own arithmetic, as five times the
// wave's enemy count.
int KillsNeeded() {
    return TruncateToInt(5.0f * static_cast<float>(ConfigPrefsController::GetUnitsBarbarianAmount(kWave, 0)));
}
int CoinsNeeded() {
    const int enemies = ConfigPrefsController::GetUnitsBarbarianAmount(kWave, 0);
    // The income of one wave is truncated before it is multiplied. An income of 10.9 would give
    // 50, where truncating last would give 54.
    return 5 * TruncateToInt(ConfigPrefsController::GetWaveBarbarianIncomeMoney(kWave, enemies));
}

struct Kind {
    const char* name;
    int position;  // in the data file
    // A function because the kill and coin amounts are looked up in the balance tables, which
    // should happen when a test runs and not while the table is being built.
    std::function<int()> amount;
    // Raises the condition's event for `units` units.
    std::function<void(int units)> feed;
    // Number of callbacks on the event, which shows whether the condition is listening.
    std::function<int()> handlers;
};
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// Sends one event per unit. The signal is captured by reference, which holds because the signals
// are static members of the event handler.
std::function<void(int)> Each(ZandoltSignal& signal) {
    return [&signal](int units) {
        for (int i = 0; i < units; ++i) signal.Dispatch();
    };
}

// Coins differ from the rest: one event carries the whole sum, where the other kinds get one event
// for each unit.
const Kind kKinds[] = {
    {"kills", 0, KillsNeeded, Each(Hub::onEnemyKill), [] { return Hub::onEnemyKill.Count(); }},
    {"coins", 1, CoinsNeeded, [](int units) { Hub::onMoneyGained.Dispatch(static_cast<float>(units)); },
     [] { return Hub::onMoneyGained.Count(); }},
    {"waves", 2, [] { return 5; }, Each(Hub::onWaveWon), [] { return Hub::onWaveWon.Count(); }},
    {"cities", 3, [] { return 1; }, Each(Hub::onConquerCity), [] { return Hub::onConquerCity.Count(); }},
    {"colonies", 4, [] { return 5; }, Each(Hub::onColonyUpgrade),
     [] { return Hub::onColonyUpgrade.Count(); }},
    {"wall archers", 5, [] { return 1; }, Each(Hub::onUpgradeWallArcher),
     [] { return Hub::onUpgradeWallArcher.Count(); }},
    {"wall", 6, [] { return 2; }, Each(Hub::onUpgradeWall), [] { return Hub::onUpgradeWall.Count(); }},
    {"elephants", 7, [] { return 1; }, Each(Hub::onElephantKill), [] { return Hub::onElephantKill.Count(); }},
};

class ChallengeConditionsTest : public testsupport::GameTest, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // Kills and coins take their amounts from this wave, so it must be set before Init.
        TavernController::currentChallengeWave(kWave);
    }
    // The counter may be kept under an integer key or a float key. Taking the larger finds
    // whichever was written, as long as the other is absent or 0.
    static float Stored() {
        return std::max(static_cast<float>(
                            engine::PlayerPrefs::GetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, 0)),
                        engine::PlayerPrefs::GetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, 0.0f));
    }
};

// Follows a quest from start to completion: one step short of the amount, then the last event,
// then events that come too late.
TEST_P(ChallengeConditionsTest, CountsItsEventUpToItsAmountThenStops) {
    const Kind& k = GetParam();
    Condition c = Loaded(k.position);
    int completions = 0;
    c->onCompleted.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] { ++completions; }));
    TavernController::challengeActive(1);

    c->Init(true);
    c->Init(true);  // a second start must not count each event twice
    EXPECT_EQ(k.handlers(), 1);
    const int amount = k.amount();
    EXPECT_EQ(c->GetValueNeeded(), amount);
    EXPECT_EQ(Stored(), 0.0f) << "a restart stores 0 at once";

    // A kind that needs just one event is fed none here and must still be running at progress 0.
    // The wall, which needs 2, is fed one and stands at 0.5.
    k.feed(amount - 1);
    EXPECT_TRUE(c->running());
    EXPECT_EQ(Stored(), static_cast<float>(amount - 1)) << "each event is stored as it comes";
    EXPECT_FLOAT_EQ(c->GetProgress(), static_cast<float>(amount - 1) / static_cast<float>(amount));
    EXPECT_EQ(completions, 0);

    k.feed(1);
    EXPECT_TRUE(c->CheckCondition());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(k.handlers(), 0) << "a met quest leaves its event";
    // The condition has left its event by now, so these three must change neither the stored
    // counter nor the number of completions.
    k.feed(3);
    EXPECT_EQ(Stored(), static_cast<float>(amount)) << "a met quest counts nothing more";
    EXPECT_EQ(completions, 1);
}

TEST_P(ChallengeConditionsTest, ARestoreReadsTheSharedCounterAndCompletesInsideInitWhenMet) {
    const Kind& k = GetParam();
    Condition c = Loaded(k.position);
    const int amount = k.amount();
    // Whatever condition wrote the shared keys last, the restored one reads them as its own.
    engine::PlayerPrefs::SetInt(AbstractChallengeCondition::SAVED_VALUE_KEY_INT, amount - 1);
    engine::PlayerPrefs::SetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY,
                                  static_cast<float>(amount - 1));
    // Passing false continues from the stored counter, where true would start again from 0.
    c->Init(false);
    EXPECT_TRUE(c->running());
    EXPECT_EQ(k.handlers(), 1);
    k.feed(1);
    EXPECT_FALSE(c->running());

    int completions = 0;
    // Added after the first completion, so it counts only what the next Init does.
    c->onCompleted.AddCallback(ZandoltSignal::SignalCallback::Lambda([&] { ++completions; }));
    // The last event left the stored counter at the full amount. Init must therefore complete
    // during the call and end without a listener, which means callbacks have to be added before
    // it.
    c->Init(false);
    EXPECT_EQ(completions, 1) << "a stored counter at the amount completes inside Init";
    EXPECT_EQ(k.handlers(), 0);
}

INSTANTIATE_TEST_SUITE_P(EightKinds, ChallengeConditionsTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest does not accept spaces in test names, so "wall archers"
                             // becomes "wall_archers".
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

struct Rollable {
    const char* name;
    int position;
    std::function<void()> arrange;
    bool expected;
};
void PrintTo(const Rollable& r, std::ostream* os) {
    *os << r.name;
}

// Marks `count` cities held, the capital included.
void Hold(int count) {
    // Cleared first so that exactly `count` cities are held. Index 0 is the capital, so Hold(5)
    // means the capital and four others.
    PlayerPrefsController::CitiesConquered.fill(false);
    for (int i = 0; i < count; ++i) PlayerPrefsController::CitiesConquered[static_cast<size_t>(i)] = true;
}
void Wall(int level) {
    PlayerPrefsController::WallLvl = level;
    PlayerPrefsController::ArchersLvl = 200;  // the archers' own level plays no part
}
// The elephant quest depends on both values: the player's wave and how many daily quests have been
// claimed.
void ElephantWave(int wave, int claimed) {
    PlayerPrefsController::playerWave(wave);
    TavernController::dailiesCompleted(claimed);
}

class ChallengeRollTest : public testsupport::GameTest, public ::testing::WithParamInterface<Rollable> {};

TEST_P(ChallengeRollTest, CheckCanBeSet) {
    GetParam().arrange();
    EXPECT_EQ(Loaded(GetParam().position)->CheckCanBeSet(), GetParam().expected);
}

// Cases sit on both sides of each limit, and the limits themselves are allowed: 5 to 35 cities for
// conquest, at most 79 for colonies, wall level 5 to 50 for archers and 10 to 70 for the wall.
// Elephants are offered at waves 57 and 59 but not at 56 or 60, and one claimed quest is too few.
const Rollable kRollable[] = {
    {"kills_always", 0,
     [] {
         // 121 cities and a wall at level 0 rule out the city, colony, archer and wall quests, so
         // a quest still offered here does not depend on those limits.
         Hold(121);
         Wall(0);
     },
     true},
    {"coins_always", 1,
     [] {
         Hold(121);
         Wall(0);
     },
     true},
    {"waves_always", 2,
     [] {
         Hold(121);
         Wall(0);
     },
     true},
    {"cities_4_held", 3, [] { Hold(4); }, false},
    {"cities_5_held", 3, [] { Hold(5); }, true},
    {"cities_35_held", 3, [] { Hold(35); }, true},
    {"cities_36_held", 3, [] { Hold(36); }, false},
    {"colonies_79_held", 4, [] { Hold(79); }, true},
    {"colonies_80_held", 4, [] { Hold(80); }, false},
    {"archers_wall_4", 5, [] { Wall(4); }, false},
    {"archers_wall_5", 5, [] { Wall(5); }, true},
    {"archers_wall_50", 5, [] { Wall(50); }, true},
    {"archers_wall_51", 5, [] { Wall(51); }, false},
    {"wall_9", 6, [] { Wall(9); }, false},
    {"wall_10", 6, [] { Wall(10); }, true},
    {"wall_70", 6, [] { Wall(70); }, true},
    {"wall_71", 6, [] { Wall(71); }, false},
    {"elephants_wave_56", 7, [] { ElephantWave(56, 2); }, false},
    {"elephants_wave_57", 7, [] { ElephantWave(57, 2); }, true},
    {"elephants_wave_59", 7, [] { ElephantWave(59, 4); }, true},
    {"elephants_wave_60", 7, [] { ElephantWave(60, 2); }, false},
    {"elephants_one_quest_claimed", 7, [] { ElephantWave(57, 1); }, false},
};
INSTANTIATE_TEST_SUITE_P(Limits, ChallengeRollTest, ::testing::ValuesIn(kRollable),
                         [](const auto& info) { return std::string(info.param.name); });

class ChallengeConditionTest : public testsupport::GameTest {};

TEST_F(ChallengeConditionTest, TheCoinsQuestCountsGainsThroughTheCoinSetterOnly) {
    WireServices();
    TavernController::currentChallengeWave(kWave);
    auto coins = std::dynamic_pointer_cast<MoneyGainedChallengeCondition>(Loaded(1));
    ASSERT_TRUE(coins);
    // Set before Init, so that these first 1000 coins are not counted as a gain.
    PlayerPrefsController::playerMoney(1000.0f);
    coins->Init(true);
    // The rise from 1000 to 1250.5 counts as 250.5.
    PlayerPrefsController::playerMoney(1250.5f);
    EXPECT_FLOAT_EQ(coins->moneyGained(), 250.5f);
    PlayerPrefsController::playerMoney(100.0f);  // a loss
    EXPECT_FLOAT_EQ(coins->moneyGained(), 250.5f);
    PlayerPrefsController::playerMoneyDirect(5000.0f);  // a direct write
    EXPECT_FLOAT_EQ(coins->moneyGained(), 250.5f);
    Hub::onMoneyGained.Dispatch(-40.0f);
    // Adding a NaN would turn the whole counter into NaN, which no later gain could repair and
    // which never compares as reaching the amount.
    Hub::onMoneyGained.Dispatch(std::nanf(""));
    EXPECT_FLOAT_EQ(coins->moneyGained(), 250.5f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AbstractChallengeCondition::SAVED_VALUE_KEY, 0), 250.5f);
}

TEST_F(ChallengeConditionTest, DescriptionsNameWhatRemainsWithTheSingularAtOne) {
    // The expected strings are English, so the language is fixed first.
    engine::Translations::SetLanguage("en");
    TavernController::currentChallengeWave(kWave);
    Condition wall = Loaded(6);  // 2 upgrades
    wall->Init(true);
    EXPECT_EQ(wall->GetDescriptionText(), "Upgrade the wall 2 times");
    Hub::onUpgradeWall.Dispatch();
    EXPECT_EQ(wall->GetDescriptionText(), "Upgrade the wall 1 more time");
    Hub::onUpgradeWall.Dispatch();
    // 0 remaining takes the plural term; the number format writes no digit for 0 (the window shows
    // its completed text by then).
    EXPECT_EQ(wall->GetDescriptionText(), "Upgrade the wall  times");

    auto coins = std::dynamic_pointer_cast<MoneyGainedChallengeCondition>(Loaded(1));
    coins->Init(true);
    // Sets the counter directly, leaving exactly 1 coin to earn.
    coins->moneyGained(coins->valueNeeded - 1.0f);
    EXPECT_EQ(coins->GetDescriptionText(), "Earn 1 coins") << "the coins quest has no singular";
    // The 1234.4 coins remaining are shown without the fraction and with a thousands separator.
    coins->moneyGained(coins->valueNeeded - 1234.4f);
    EXPECT_EQ(coins->GetDescriptionText(), "Earn 1,234 coins");
}

TEST_F(ChallengeConditionTest, AnAmountBelowOneIsRaisedToOne) {
    auto waves = std::dynamic_pointer_cast<WinWaveChallengeCondition>(Loaded(2));
    // Written straight into the loaded condition, past the parser, so Init has to raise it. An
    // amount of 0 would also leave progress dividing by zero, hence the check for a finite value.
    waves->valueNeeded = 0;
    waves->Init(true);
    EXPECT_EQ(waves->GetValueNeeded(), 1);
    EXPECT_TRUE(std::isfinite(waves->GetProgress()));

    // Entries read from a table are already raised when parsed, without Init: both 0 and -3 become
    // 1.
    const auto list = ChallengeConditionTable::Parse(
        R"({"conditions": [{"type": "WinWave", "valueNeeded": 0}, {"type": "UpgradeWall", "valueNeeded": -3}]})");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetValueNeeded(), 1);
    EXPECT_EQ(list[1]->GetValueNeeded(), 1);
}

TEST_F(ChallengeConditionTest, TheTableRefusesBadEntriesAndNeverLeavesThePoolWithoutAnAlwaysRollableQuest) {
    // Of the four entries, the unknown type and the bare number are dropped and the other two keep
    // their order. In the wall entry "ten" is not a number and 12.5 is not whole, so both limits
    // keep their defaults, while the valid amount of 3 is still taken.
    const auto list = ChallengeConditionTable::Parse(R"({"conditions": [
        {"type": "Dragons"}, 7, {"type": "UpgradeWall", "minLvlReq": "ten", "maxLvlReq": 12.5, "valueNeeded": 3},
        {"type": "EnemyKills", "multiplier": 2, "description": "T/k"}]})");
    ASSERT_EQ(list.size(), 2u);
    auto wall = std::dynamic_pointer_cast<UpgradeWallChallengeCondition>(list[0]);
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->minLvlReq, 10) << "a bad value keeps the default";
    EXPECT_EQ(wall->maxLvlReq, 70);
    EXPECT_EQ(wall->valueNeeded, 3);
    EXPECT_EQ(std::dynamic_pointer_cast<EnemyKillsChallengeCondition>(list[1])->multiplier, 2.0f);
    EXPECT_EQ(list[1]->conditionDescriptionKey, "T/k");

    // Text that cannot be parsed gives an empty list and no exception. The built-in table is a
    // separate source with all eight kinds.
    EXPECT_TRUE(ChallengeConditionTable::Parse("not json").empty());
    const auto builtIn = ChallengeConditionTable::BuiltIn();
    ASSERT_EQ(builtIn.size(), 8u);
    EXPECT_TRUE(std::dynamic_pointer_cast<EnemyKillsChallengeCondition>(builtIn[0]))
        << "the migration target";
    EXPECT_EQ(builtIn[0]->singularDescriptionKey, "TAVERN/quest_kills_one");

    // The shipped file: the eight kinds, kills first, each with terms both tables hold.
    const auto& shipped = TavernController::Challenges();
    ASSERT_EQ(shipped.size(), 8u);
    for (const auto& c : shipped) {
        for (const std::string& term : {c->conditionDescriptionKey, c->singularDescriptionKey}) {
            // A condition may leave a term empty, and there is then nothing to look up.
            if (term.empty()) continue;
            for (const char* language : {"en", "zh-CN"})
                EXPECT_TRUE(engine::Translations::TryGet(term, language)) << term << " in " << language;
        }
    }
}

}  // namespace
}  // namespace game
