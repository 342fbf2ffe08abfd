/*
 * Drives WaveController inside the loaded battle scene and checks both halves of its work:
 * composing a schedule and releasing it as a countdown falls. The schedule is a set of parallel
 * lists with one entry per cohort, and an entry leaves the front when its cohort enters the field.
 * Home waves are composed from the wave number, while colony and invasion armies come from shared
 * holders that are filled before the scene loads. Tests that compare drawn kinds seed the random
 * generator first. What has entered is read back from the friend and enemy arrays of the upgrades
 * controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/battle/BarType.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortStance.h"
#include "game/battle/MainController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/ConfigHeroesData.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace {

using game::BarType;
using game::Faction;
using game::UnitType;
using game::WaveController;
using game::WorldScreen;

class WaveControllerTest : public battletest::BattleSceneTest {
  protected:
    // Composes the home wave of the given number in the camp.
    WaveController& Compose(int wave) {
        // The scene comes first because Wave() belongs to it, and the wave number must be set
        // before StartWave, which composes the lists from it.
        LoadMainScene(WorldScreen::Upgrade);
        game::PlayerPrefsController::playerWave(wave);
        Wave().StartWave();
        return Wave();
    }
    // Sums only the cohorts still waiting; one that has entered the field is no longer in the
    // list.
    static int Soldiers(const WaveController& w) {
        return std::accumulate(w.waveCohortSize.begin(), w.waveCohortSize.end(), 0);
    }
};

// One row of the table: the wave number goes in, the rest is what StartWave must produce. The
// enemies leave the boss out while the cohorts count it, so wave 20 has 20 enemies in 18 cohorts
// and, with the boss, 19 entries.
struct CompositionCase {
    const char* name;
    int wave;
    BarType kind;
    int enemies;     // amountSoldiers
    int cohorts;     // scheduled entries, the boss included
    float waveTime;  // the countdown's start
    int bossLevel;   // -1: no boss
};
// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const CompositionCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveComposition : public WaveControllerTest, public ::testing::WithParamInterface<CompositionCase> {};

TEST_P(WaveComposition, KindCountAndCountdownFollowTheWaveNumber) {
    const CompositionCase& c = GetParam();
    engine::Random::InitState(7);
    WaveController& w = Compose(c.wave);
    EXPECT_EQ(WaveController::amountSoldiers, c.enemies);
    EXPECT_EQ(static_cast<int>(w.waveCohortTime.size()), c.cohorts);
    EXPECT_FLOAT_EQ(w.waveTime(), c.waveTime);
    // The running countdown still equals the full time because no frame has been played since
    // StartWave.
    EXPECT_FLOAT_EQ(w.waveTimeActual(), c.waveTime);
    EXPECT_TRUE(w.isWavePlaying());
    EXPECT_EQ(Bar().barType, c.kind);
    // Every list describes the same cohorts, latest mark first.
    for (const auto* list :
         {&w.waveCohortSize, &w.waveCohortType, &w.waveCohortPosition, &w.waveCohortLevel}) {
        EXPECT_EQ(list->size(), w.waveCohortTime.size());
    }
    // Read backwards the marks never fall, so the front holds the highest one, which the falling
    // countdown reaches first. Equal marks are allowed.
    EXPECT_TRUE(std::is_sorted(w.waveCohortTime.rbegin(), w.waveCohortTime.rend()));

    const bool boss = c.bossLevel >= 0;
    switch (c.kind) {
        case BarType::Elephants:
            // Elephants come 12 seconds apart, the first at the very start: with two of them the
            // countdown begins at 26 and the marks are 26 and 14. They share the Siege type with
            // an army's boss, and the hero flag tells the two apart.
            for (std::size_t i = 0; i < w.waveCohortTime.size(); ++i) {
                EXPECT_EQ(w.waveCohortType[i], static_cast<int>(UnitType::Siege));
                EXPECT_TRUE(w.waveCohortIsHero[i]);
                EXPECT_EQ(w.waveCohortFaction[i], Faction::Carthaginian);
                EXPECT_FLOAT_EQ(w.waveCohortTime[i], c.waveTime - 12.0f * static_cast<float>(i));
            }
            break;
        case BarType::Army: {
            // The boss adds one soldier on top of amountSoldiers, so the sizes of wave 20 sum to
            // 20 + 1 = 21.
            EXPECT_EQ(Soldiers(w), c.enemies + (boss ? 1 : 0));
            EXPECT_EQ(w.GetArmyUnitsTypes().size(), boss ? 7u : 6u);
            EXPECT_EQ(Bar().unitTypeC.size(), boss ? 3u : 2u);
            if (boss) {
                // The boss has the lowest mark, so it enters last, one second before the countdown
                // ends.
                EXPECT_FLOAT_EQ(w.waveCohortTime.back(), 1.0f);
                EXPECT_EQ(w.waveCohortType.back(), static_cast<int>(UnitType::Siege));
                EXPECT_EQ(w.waveCohortLevel.back(), c.bossLevel);
                EXPECT_FALSE(w.waveCohortIsHero.back());
            }
            // The two lines of each mini-wave bring two different kinds.
            const std::vector<UnitType> lines = w.GetArmyUnitsTypes();
            // The pairs are entries 0 and 1, 2 and 3, 4 and 5. A boss's seventh entry has no
            // partner and stays out.
            for (std::size_t i = 0; i + 1 < 6; i += 2)
                EXPECT_NE(lines[i], lines[i + 1]) << "mini-wave " << i / 2;
            break;
        }
        case BarType::Horde:
            EXPECT_EQ(Soldiers(w), c.enemies);
            break;
        case BarType::Invasion:
            break;
    }
}

// In these rows the countdown follows from the cohort count: a horde takes 3.4 s for each, so 7
// make 23.8, and elephants take 12 s each plus 2, so 2 make 26. The armies run 53 s whether they
// hold 18 soldiers or 44. Wave 60 is a multiple of both 20 and 30 and pins that elephants win over
// a boss army.
INSTANTIATE_TEST_SUITE_P(
    , WaveComposition,
    ::testing::Values(CompositionCase{"wave 1 horde", 1, BarType::Horde, 4, 4, 13.6f, -1},
                      CompositionCase{"wave 4 horde", 4, BarType::Horde, 7, 7, 23.8f, -1},
                      CompositionCase{"wave 5 horde", 5, BarType::Horde, 8, 8, 27.2f, -1},
                      CompositionCase{"wave 10 army at its minimum", 10, BarType::Army, 18, 18, 53, -1},
                      CompositionCase{"wave 20 army with boss", 20, BarType::Army, 20, 19, 53, 0},
                      CompositionCase{"wave 30 elephants", 30, BarType::Elephants, 1, 1, 14, -1},
                      CompositionCase{"wave 60 elephants not boss army", 60, BarType::Elephants, 2, 2, 26,
                                      -1},
                      CompositionCase{"wave 140 Gallic boss", 140, BarType::Army, 44, 19, 53, 1},
                      CompositionCase{"wave 150 elephants", 150, BarType::Elephants, 2, 2, 26, -1}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a case name, so "wave 1 horde"
        // becomes wave_1_horde. Names must still differ after the change.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(WaveControllerTest, AHordeOfWaveOneEntersEveryThreeSecondsLaneByLane) {
    WaveController& w = Compose(1);
    ASSERT_EQ(w.waveCohortTime.size(), 4u);
    // The first mark lies 3.4 s under the start of 13.6 and each later one 3.4 s lower. The last
    // is 0, so the final cohort enters just as the countdown runs out.
    const std::vector<float> times{10.2f, 6.8f, 3.4f, 0.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(w.waveCohortTime[i], times[i], 1e-4f);
        EXPECT_EQ(w.waveCohortPosition[i], static_cast<int>(i % 3));
        EXPECT_EQ(w.waveCohortSize[i], 1);
        EXPECT_EQ(w.waveCohortFaction[i], Faction::Italian);
    }
    EXPECT_FLOAT_EQ(w.waveTime(), 13.6f);

    // The countdown hands each cohort to the spawner when its mark comes: lanes 0, 1 and 2 stand
    // at the spawn point, 4 to one side and 4 to the other.
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    // After 3.3 s the countdown stands at 10.3, still above the first mark of 10.2.
    Play(3.3f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 0u);
    const std::vector<float> laneZ{0, -4, 4, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        // The checks fall at 3.5, 6.9, 10.3 and 13.7 s, each 0.1 s past a mark. That margin keeps
        // the rounding of frame times from deciding the result.
        Play(i == 0 ? 0.2f : 3.4f);
        ASSERT_EQ(Upgrades().cohortsEnemyArray.size(), i + 1);
        game::Cohort& cohort = *Upgrades().cohortsEnemyArray[i];
        EXPECT_FLOAT_EQ(cohort.transform().position().z, laneZ[i]) << "cohort " << i;
        EXPECT_NEAR(cohort.transform().localEulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(cohort.stance, game::CohortStance::Attacker);
    }
    Play(0.2f);
    EXPECT_FALSE(w.isWavePlaying());
    // The exact comparison holds the countdown to stopping at 0 rather than running below it.
    EXPECT_EQ(w.waveTimeActual(), 0.0f);
}

TEST_F(WaveControllerTest, SoldiersAreSharedOutWholeUntilTheCohortCapDropsSome) {
    LoadMainScene(WorldScreen::Upgrade);
    for (int enemies : {4, 19, 57, 100, 138}) {
        // CreateWaveArmy is called directly, so the count is set by hand here instead of following
        // from a wave number.
        WaveController::amountSoldiers = enemies;
        Wave().CreateWaveArmy(false, false);
        EXPECT_EQ(Soldiers(Wave()), enemies) << enemies << " enemies";
    }
    // 139 still fits the room of 18 cohorts of 8, which is 144, yet some soldiers are lost. The
    // sharing is uneven, so one cohort meets the cap of 8 while another has places left.
    WaveController::amountSoldiers = 139;
    Wave().CreateWaveArmy(false, false);
    EXPECT_EQ(Wave().waveCohortSize.size(), 18u);
    EXPECT_TRUE(std::all_of(Wave().waveCohortSize.begin(), Wave().waveCohortSize.end(),
                            [](int s) { return s >= 1 && s <= 8; }));
    EXPECT_LT(Soldiers(Wave()), 139);
    EXPECT_LE(Soldiers(Wave()), 144);
}

TEST_F(WaveControllerTest, TheTutorialsFirstWavesDrawOnlyArchersAndSpearsUntilAPairIsDrawnAgain) {
    // At the tutorial's step 6, its second wave, the first draw of each kind keeps to two kinds.
    LoadMainScene(WorldScreen::Upgrade);
    game::PlayerPrefsController::playerWave(10);
    game::PlayerPrefsController::tutorialSteps.fill(false);
    // Indexes 0 to 5 are marked done, which leaves 6 as the first open step.
    std::fill_n(game::PlayerPrefsController::tutorialSteps.begin(), 6, true);
    std::set<UnitType> secondOfPair;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        WaveController& w = Wave();
        w.StartWave();
        const std::vector<UnitType> lines = w.GetArmyUnitsTypes();
        ASSERT_EQ(lines.size(), 6u);
        // Indexes 1, 3 and 5 are the second lines of the three pairs, and only these are held to
        // the two kinds. The comparison below fails when a third kind turns up and also when one
        // of the two never does, hence the thirty seeds.
        for (std::size_t i = 1; i < 6; i += 2) secondOfPair.insert(lines[i]);
    }
    EXPECT_EQ(secondOfPair, (std::set<UnitType>{UnitType::Archer, UnitType::Spear}));

    // Past the tutorial's step 10 every kind is drawn.
    game::PlayerPrefsController::tutorialSteps.fill(true);
    std::set<UnitType> any;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        Wave().StartWave();
        for (UnitType t : Wave().GetArmyUnitsTypes()) any.insert(t);
    }
    // Siege is not expected: the wave number is still 10, whose army has no boss.
    EXPECT_EQ(any,
              (std::set<UnitType>{UnitType::Archer, UnitType::Spear, UnitType::Sword, UnitType::Mounted}));
}

TEST_F(WaveControllerTest, ShuffleMovesEveryElementOnceAndEmptiesTheList) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
    engine::Random::InitState(3);
    // Shuffle takes the caller's list by reference and moves its elements out. Sorting the result
    // shows that none is lost or doubled, whatever order the seed gave.
    std::vector<int> out = WaveController::Shuffle(list);
    EXPECT_TRUE(list.empty());
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(WaveControllerTest, FinishingAWaveClearsTheFieldButKeepsTheSchedule) {
    WaveController& w = Compose(1);
    game::MainController::worldScreen = WorldScreen::UpgradeStarted;
    // Four seconds pass the first mark, due at 3.4 s, but not the second at 6.8 s, so one cohort
    // is out and three wait.
    Play(4.0f);
    ASSERT_EQ(Upgrades().cohortsEnemyArray.size(), 1u);
    // A Ref can be asked after the destroy whether its object still lives, which a plain pointer
    // cannot.
    engine::Ref<game::Cohort> first = Upgrades().cohortsEnemyArray[0];
    w.FinishWave();
    EXPECT_TRUE(Upgrades().cohortsEnemyArray.empty());
    EXPECT_EQ(w.waveCohortTime.size(), 3u);
    EXPECT_FALSE(w.isWavePlaying());
    EXPECT_EQ(w.waveTime(), 1.0f);
    EXPECT_TRUE(first);  // the destroy waits for the frame's end
    Step();
    EXPECT_FALSE(first);
    // The rest of the schedule never comes.
    Play(10.0f);
    // By now 14 s have been played, past the moments 6.8, 10.2 and 13.6 s at which the three
    // waiting cohorts would have entered.
    EXPECT_TRUE(Upgrades().cohortsEnemyArray.empty());
}

// ---- Map armies ----

// A colony's army of 18 slots: spears, with a ram in slot 7.
void SetColonyArmy(std::vector<int> counts) {
    // The scene reads these static fields while it sets up the battle, so call this before
    // LoadMainScene. Slots 0 to 5 are the front row, 6 to 11 the second and 12 to 17 the third.
    std::vector<UnitType> types(18, UnitType::Spear);
    types[7] = UnitType::Siege;
    game::EnemyPrefsController::ArmySoldiers = types;
    game::EnemyPrefsController::ArmySoldiersPerCohort = std::move(counts);
    game::EnemyPrefsController::AreArmySoldiersSecondLevel = std::vector<bool>(18, false);
    game::EnemyPrefsController::FactionSelected = Faction::Gallic;
}

TEST_F(WaveControllerTest, AColonysArmyPlacesItsFrontRowAndSendsTheOthersAtTwentyFiveAndFiftySeconds) {
    SetColonyArmy(std::vector<int>(18, 3));
    LoadMainScene(WorldScreen::Defend);
    Step();
    // The front row stands before the defence starts.
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 6u);
    // The front row has left the schedule, so index i in the lists now stands for slot i + 6.
    EXPECT_EQ(Wave().waveCohortTime.size(), 12u);
    EXPECT_EQ(Wave().waveCohortLevel[1], 3);  // slot 7, the ram: its level is its soldier count
    Main().StartWave(WorldScreen::Defend);
    // From 60 the two later rows wait for the marks 35 and 10, which is 25 and 50 s in. The checks
    // below come at 24.9, 25.1, 49.9 and 50.1 s, one on each side of both moments.
    EXPECT_FLOAT_EQ(Wave().waveTimeActual(), 60.0f);
    Play(24.9f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 6u);
    Play(0.2f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 12u);
    Play(24.8f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 12u);
    Play(0.2f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 18u);
    EXPECT_TRUE(Wave().waveCohortTime.empty());
}

TEST_F(WaveControllerTest, AColonyArmyCountIsCutToACohortAndANegativeSlotIsRefused) {
    std::vector<int> counts(18, 3);
    // Slot 6 asks for more than the 8 a cohort holds and is cut, while slot 13 has a negative
    // count and gets no entry. That leaves 12 waiting slots less one, 11.
    counts[6] = 12;
    counts[13] = -2;
    SetColonyArmy(counts);
    // The refusal is logged on purpose. Only the echo to stderr is off, so LastMessage still finds
    // the text below.
    engine::Log::SetEchoToStderr(false);
    LoadMainScene(WorldScreen::Defend);
    engine::Log::SetEchoToStderr(true);
    Step();
    ASSERT_EQ(Wave().waveCohortSize.size(), 11u);
    EXPECT_EQ(Wave().waveCohortSize[0], 8);
    EXPECT_TRUE(std::all_of(Wave().waveCohortSize.begin(), Wave().waveCohortSize.end(),
                            [](int s) { return s >= 0 && s <= 8; }));
    EXPECT_NE(engine::Log::LastMessage().find("slot 13"), std::string::npos);
}

TEST_F(WaveControllerTest, TheInvasionArmyPlacesItsFrontRowAndSpawnsHeroesByTheirMappedIndex) {
    // The level is stored before the scene loads because the cohort sizes come from it:
    // RomanCohortSize(17) is 8.
    engine::PlayerPrefs::SetInt("playerLevel", 17);
    // Slot 0 a hero stored as 1, slot 1 a soldier, slots 6 and 12 soldiers of the later rows.
    std::vector<game::ArmyType> kinds(18, game::ArmyType::None);
    std::vector<int> indexes(18, -1);
    kinds[0] = game::ArmyType::Heroe;
    indexes[0] = 1;
    for (int slot : {1, 6, 12}) {
        kinds[static_cast<std::size_t>(slot)] = game::ArmyType::Soldier;
        indexes[static_cast<std::size_t>(slot)] = static_cast<int>(UnitType::Sword);
    }
    auto army = game::WaveRoman::EnsureHolder();
    army->SetData(std::vector<Faction>(18, Faction::Roman), kinds, indexes, std::vector<int>(18, 0));
    kinds.assign(18, game::ArmyType::None);  // the window's own arrays may change afterwards

    // The hero of index 3 in the configured list stands for the stored index 1.
    auto heroes = engine::Resources::LoadAsset<game::ConfigHeroesData>(game::ConfigHeroesData::ASSET_PATH);
    ASSERT_TRUE(heroes && heroes->heroes.size() > 3);
    // MapHeroIndex turns the stored 1 into 3, so the spawner asks for the path of entry 3. The
    // template registered there is a bare object with a Cohort, which is enough to be counted and
    // checked by name.
    const std::string heroPath = game::HeroUnitData::HEROES_PREFIX + heroes->heroes[3]->nameHeroTemplate;
    engine::Resources::RegisterTemplate(heroPath,
                                        [](engine::GameObject& root) { root.AddComponent<game::Cohort>(); });

    LoadMainScene(WorldScreen::Attack);
    Step();
    // The hero, its escort and the soldier of slot 1.
    ASSERT_EQ(Upgrades().cohortsFriendArray.size(), 3u);
    EXPECT_EQ(Upgrades().cohortsFriendArray[0]->gameObject().name(),
              heroes->heroes[3]->nameHeroTemplate + "(Clone)");
    // Empty slots get no entry, so of the twelve later slots only 6 and 12 are scheduled, one in
    // each later row.
    ASSERT_EQ(Wave().waveCohortSize.size(), 2u);
    EXPECT_EQ(Wave().waveCohortSize[0], 8);  // level 17: full cohorts
    // Row 2 holds units, so all three banners show.
    EXPECT_TRUE(Bar().isSecondLegionPresent);
    EXPECT_TRUE(Bar().isThirdLegionPresent);

    Main().StartWave(WorldScreen::Attack);
    Play(25.1f);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 4u);
    Play(25.0f);
    EXPECT_EQ(Upgrades().cohortsFriendArray.size(), 5u);
}

TEST_F(WaveControllerTest, InvasionCohortSizeAndHeroIndexFollowTheirTables) {
    // The rows pin steps of the table: the size grows between levels 1 and 2 and between 4 and 5,
    // and levels 17 and 90 both give the full 8.
    const std::vector<std::pair<int, int>> sizes{{0, 2},  {1, 2},  {2, 3},  {4, 3},  {5, 4},
                                                 {10, 5}, {13, 6}, {16, 7}, {17, 8}, {90, 8}};
    for (auto [level, size] : sizes)
        EXPECT_EQ(WaveController::RomanCohortSize(level), size) << "level " << level;
    // Stored 0, 1 and 3 trade places in a ring, 0 to 1, 1 to 3 and 3 to 0, while 2 and 4 stay. The
    // -1 of a slot without a unit passes through unchanged.
    const std::vector<std::pair<int, int>> heroes{{0, 1}, {1, 3}, {2, 2}, {3, 0}, {4, 4}, {-1, -1}};
    for (auto [stored, used] : heroes)
        EXPECT_EQ(WaveController::MapHeroIndex(stored), used) << "index " << stored;
}

}  // namespace
