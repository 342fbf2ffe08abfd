/*
 * Drives the battle's main controller through a loaded scene and checks how a battle starts, pays,
 * ends and is saved. A typical test sets the static player or enemy state, loads the scene, steps
 * a frame, starts the wave and then plays game time forward. An ending has two stages: the
 * deciding frame clears expectingFinishGame and schedules a named handler, and after a delay that
 * handler changes the screen, the wave number or the city. Tests therefore look at IsInvoking for
 * the decision and play on for its results. Where a result panel opens, it has to be closed before
 * the delay can run out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/map/MapController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"

namespace {

using game::MainController;
using game::WorldScreen;
using Player = game::PlayerPrefsController;
using Config = game::ConfigPrefsController;

class MainControllerTest : public battletest::BattleSceneTest {
  protected:
    // Fills three parallel lists with one entry per slot. Zero slots empties them, which is what
    // the home and invasion cases of the end test pass.
    static void SetColonyArmy(int slots) {
        game::EnemyPrefsController::ArmySoldiers.assign(static_cast<std::size_t>(slots),
                                                        game::UnitType::Sword);
        game::EnemyPrefsController::ArmySoldiersPerCohort.assign(static_cast<std::size_t>(slots), 2);
        game::EnemyPrefsController::AreArmySoldiersSecondLevel.assign(static_cast<std::size_t>(slots), false);
        game::EnemyPrefsController::FactionSelected = game::Faction::Iberian;
    }
};

// ---- The end test ----

struct EndCase {
    const char* name;
    WorldScreen setUp;    // the screen the map (or the camp) leaves
    int colonySlots;      // the colony's army, for a defence
    float playBefore;     // seconds played after the start, before the gate is touched
    bool gateFalls;       // the gate's life goes to 0 just before the deciding frame
    bool amutWin;         // the win button's reward
    const char* handler;  // "" when nothing is decided
};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class EndTest : public MainControllerTest, public ::testing::WithParamInterface<EndCase> {};

// Plays up to a chosen moment, arranges the gate and the win flag, then lets a single 0.2 s frame
// decide. No unit templates are registered here, so spawned cohorts have no living soldier that
// could hold back a win.
TEST_P(EndTest, TheGateIsTestedFirstThenTheScheduleAndTheSurvivors) {
    const EndCase& c = GetParam();
    SetColonyArmy(c.colonySlots);
    LoadMainScene(c.setUp);
    Step();
    Main().StartWave(c.setUp);
    if (c.playBefore > 0) Play(c.playBefore);
    if (c.amutWin) game::VyrelCallSDK::Instance()->isAmutWin = true;
    // Changed after the play time and with no step in between, so the deciding frame sees the
    // fallen gate and the win flag together and has to choose between them.
    if (c.gateFalls) Main().gateLifeActual = 0.0f;
    Step(1, 0.2f);
    const std::string decided = c.handler;
    EXPECT_EQ(MainController::expectingFinishGame, decided.empty());
    // All six handlers are checked, not just the expected one, so a second ending scheduled beside
    // the right one fails too. With an empty name none may be pending.
    for (const char* handler :
         {"WinWave", "LoseWave", "WinWaveDefend", "LoseWaveDefend", "WinInvasion", "LoseInvasion"}) {
        EXPECT_EQ(Main().IsInvoking(handler), decided == handler) << handler;
    }
    if (!decided.empty()) {
        // Once an ending is scheduled, the player may no longer pause.
        EXPECT_FALSE(Display().pauseEnabled());
    }
}

// Cases come in pairs that differ in one condition. At 13.5 s the home countdown is still running
// and the 0.2 s frame ends it; had the win been decided earlier, the falling gate could not turn
// it into LoseWave. A colony army of 6 slots leaves no row waiting, one of 18 does. The invasion
// whose gate falls plays 0.0 s, because the missing army alone would lose it.
INSTANTIATE_TEST_SUITE_P(
    , EndTest,
    ::testing::Values(
        EndCase{"home wave while its countdown runs", WorldScreen::Upgrade, 0, 5.0f, false, false, ""},
        EndCase{"home wave once its countdown ends", WorldScreen::Upgrade, 0, 13.5f, false, false, "WinWave"},
        EndCase{"home gate falls as the countdown ends", WorldScreen::Upgrade, 0, 13.5f, true, false,
                "LoseWave"},
        EndCase{"home win button while enemies wait", WorldScreen::Upgrade, 0, 1.0f, false, true, "WinWave"},
        EndCase{"home gate falls under the win button", WorldScreen::Upgrade, 0, 1.0f, true, true,
                "LoseWave"},
        EndCase{"defence while rows wait", WorldScreen::Defend, 18, 5.0f, false, false, ""},
        EndCase{"defence on an empty schedule", WorldScreen::Defend, 6, 1.0f, false, false, "WinWaveDefend"},
        EndCase{"defence gate falls", WorldScreen::Defend, 18, 1.0f, true, false, "LoseWaveDefend"},
        EndCase{"defence win button", WorldScreen::Defend, 18, 1.0f, false, true, "WinWaveDefend"},
        EndCase{"invasion city gate falls with the army", WorldScreen::Attack, 0, 0.0f, true, false,
                "WinInvasion"},
        EndCase{"invasion with no army left", WorldScreen::Attack, 0, 1.0f, false, false, "LoseInvasion"},
        EndCase{"invasion ignores the win flag", WorldScreen::Attack, 0, 1.0f, false, true, "LoseInvasion"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a name, so "defence gate
        // falls" becomes "defence_gate_falls". The names must still differ after this. The cast
        // keeps isalnum away from negative char values, for which it is undefined.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Follows one wave through the real buttons. The countdown ends between 13.5 s and 13.7 s after
// the first cohort is sent, so the handler, 2.5 s later, falls between 16.0 s and 16.2 s; the
// checks at 16.0 s and 16.3 s lie on either side of it.
TEST_F(MainControllerTest, AWholeHomeWaveFromTheButtonToTheWonHandlerSavesItsReward) {
    // A first run: the scene resets the player state and lands in the camp.
    engine::PlayerPrefs::DeleteAll();
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    ASSERT_EQ(Player::playerWave(), 1);
    engine::GameObject* next = engine::GameObject::Find("ButtonNextWave");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    Play(1.0f);  // the button takes no press in the scene's first second
    next->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
    // The tutorial holds the first wave until the player sends the first cohort out.
    Display().buttonDefenceUnits[0]->Press();
    EXPECT_FALSE(next->activeSelf());
    // This matches the four cohorts that cohortsEnemyArray holds when the countdown ends, not a
    // number of single soldiers.
    EXPECT_EQ(game::WaveController::amountSoldiers, 4);

    Play(5.0f);
    ASSERT_EQ(Upgrades().cohortsEnemyArray.size(), 1u);
    const float money = Player::playerMoney();
    // An income of 7 pays 10 coins, and the same sum is added to the wave's own total.
    Main().KilledEnemy(7.0f, 1.0f);
    EXPECT_EQ(Player::playerMoney(), money + 10.0f);
    EXPECT_EQ(Main().waveAccumulatedMoney, 10.0f);

    // All four cohorts come; the wave is decided when the countdown ends and won 2.5 s later.
    Play(8.5f);
    // The fourth cohort is still due here and arrives in the same 0.2 s in which the countdown
    // ends.
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 3u);
    EXPECT_TRUE(MainController::expectingFinishGame);
    Play(0.2f);
    EXPECT_EQ(Upgrades().cohortsEnemyArray.size(), 4u);
    EXPECT_FALSE(MainController::expectingFinishGame);
    Play(2.3f);
    EXPECT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
    Play(0.3f);
    EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
    EXPECT_EQ(Player::playerWave(), 2);
    EXPECT_TRUE(Upgrades().cohortsEnemyArray.empty());
    EXPECT_FALSE(next->activeSelf()) << "the tutorial's message after the first win comes first";
    EXPECT_EQ(Bar().textBar->text(), engine::Translations::Get("NORMAL/wave") + " 2");
    // The handler also restores the gate to full life for the next wave.
    EXPECT_EQ(Main().gateLifeActual, Main().gateLife);

    // What the store holds after the flush, read back from the file.
    Step();
    // Closing and reopening makes the checks below read the file rather than values still held in
    // memory. The step before it gives the flush a frame to happen.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerWave", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerVictories", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("playerMoney", 0.0f), money + 10.0f);
}

// The same wave as in the end test, but with living soldiers: the countdown running out is not
// enough, and the win waits until the last cohort is dead.
TEST_F(MainControllerTest, AnEnemyStillStandingHoldsTheWinUntilItFalls) {
    // The game's own unit templates, soldiers and all.
    game::RegisterCohortTemplates();
    // Loaded after the templates are registered, so that the cohorts are built with their
    // soldiers.
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    Main().StartWave(WorldScreen::Upgrade);
    Play(14.0f);
    auto& enemies = Upgrades().cohortsEnemyArray;
    ASSERT_EQ(enemies.size(), 4u);
    EXPECT_TRUE(MainController::expectingFinishGame);
    // Each cohort of a wave-1 horde holds one soldier, with the wave's stats.
    for (const auto& cohort : enemies) {
        ASSERT_TRUE(cohort && cohort->IsAnySoldierAlive());
        EXPECT_EQ(cohort->stance, game::CohortStance::Attacker);
        // deadSoldier holds false for a living soldier, so this counts the ones still standing.
        EXPECT_EQ(std::count(cohort->deadSoldier.begin(), cohort->deadSoldier.end(), false), 1);
    }
    // One cohort is killed per pass: after the first, second and third the wave is still open,
    // after the fourth it is decided. Index and bound both rely on fallen cohorts keeping their
    // place in the array.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        for (const auto& soldier : enemies[i]->soldiersArray)
            if (soldier) soldier->Hitted(1e6f, false, nullptr);
        // The end is tested during a frame, so the deaths show no effect until one has run.
        Step(1, 0.1f);
        EXPECT_EQ(MainController::expectingFinishGame, i + 1 < enemies.size())
            << "after " << i + 1 << " fell";
    }
    EXPECT_TRUE(Main().IsInvoking("WinWave"));
}

TEST_F(MainControllerTest, LeavingTheSceneWithAnEndStepPendingRunsNothing) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    Main().StartWave(WorldScreen::Upgrade);
    Play(14.0f);
    ASSERT_TRUE(Main().IsInvoking("WinWave"));
    // A Ref instead of a plain pointer, because the controller is destroyed with its scene and the
    // test has to ask afterwards whether it is gone.
    engine::Ref<MainController> main(&Main());
    engine::SceneManager::LoadScene("MapScene");
    // Twice the 2.5 s delay of the win handler: had the pending call survived the scene change,
    // the wave and the victories would have moved by now.
    Play(5.0f);
    EXPECT_FALSE(main);
    EXPECT_EQ(Player::playerWave(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerVictories", 0), 0);
}

TEST_F(MainControllerTest, AbandoningAWaveLosesItAndKeepsTheAdvertisingCounters) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    Player::playerWave(6);
    // Values other than 0 are set here so that either a reset or a further count would show in the
    // checks at the end.
    Config::adsVideoCounter = 3;
    Config::adsInterstitialCounter = 1;
    engine::PlayerPrefs::SetInt(Config::pandemoniumCounterKey, 5);
    const int rate = Player::rateReminder();
    const int offerWave = engine::PlayerPrefs::GetInt("offerWave", 0);
    Main().StartWave(WorldScreen::Upgrade);
    Play(2.0f);
    Main().CancelWave();
    EXPECT_FALSE(MainController::expectingFinishGame);
    ASSERT_TRUE(CloseResultPanel()) << "the lose panel holds the game until it is closed";
    Play(2.1f);
    EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
    EXPECT_EQ(Player::playerWave(), 6);
    EXPECT_EQ(Config::adsVideoCounter, 3);
    EXPECT_EQ(Config::adsInterstitialCounter, 1);
    EXPECT_EQ(Player::rateReminder(), rate);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("offerWave", 0), offerWave);
    // The default of -1 tells a stored 0 from a missing key: abandoning writes the counter back
    // from 5 to 0, as a loss does.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Config::pandemoniumCounterKey, -1), 0);
}

// The first decision stands: CancelWave must not schedule LoseWave beside a pending WinWave, or
// the wave would be both won and lost.
TEST_F(MainControllerTest, AnAbandonAfterTheWaveIsDecidedDoesNothing) {
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    Config::adsVideoCounter = 3;
    const int wave = Player::playerWave();
    Main().StartWave(WorldScreen::Upgrade);
    Play(14.0f);
    ASSERT_TRUE(Main().IsInvoking("WinWave"));
    // The exit window's yes, from a pause opened in the frame the wave was won.
    Main().CancelWave();
    EXPECT_FALSE(Main().IsInvoking("LoseWave"));
    ASSERT_TRUE(CloseResultPanel()) << "the win panel";
    Play(6.0f);
    EXPECT_EQ(Player::playerWave(), wave + 1) << "the wave stays won";
    // The counter moves by the win's own amount, where an abandoned wave would have left it at 3.
    EXPECT_EQ(Config::adsVideoCounter, 3 + Config::adsVideoCounterWinWave);
}

// ---- Map battles ----

TEST_F(MainControllerTest, TheWinButtonsVideoBreaksTheCitysGateAndTheConquestIsBookedOnTheMap) {
    // An army whose second row still waits, so that the invasion is not lost at once.
    std::vector<game::ArmyType> kinds(18, game::ArmyType::None);
    // Slot 6 is the first of the second row; the 17 other slots stay empty.
    kinds[6] = game::ArmyType::Soldier;
    game::WaveRoman::EnsureHolder()->SetData(std::vector<game::Faction>(18, game::Faction::Roman), kinds,
                                             std::vector<int>(18, 2), std::vector<int>(18, 0));
    // The conquest is booked under this index, so it has to match the CitiesConquered entry read
    // at the end.
    game::EnemyPrefsController::LevelIndex = 12;
    LoadMainScene(WorldScreen::Attack);
    Step();
    Main().StartWave(WorldScreen::Attack);
    Play(1.0f);
    ASSERT_TRUE(MainController::expectingFinishGame);

    engine::Ref<game::VyrelCallSDK> sdk = game::VyrelCallSDK::Instance();
    sdk->modeId = 1;
    // WinGame only asks for the video here. The gate breaks when the answer arrives some frames
    // later, hence the loop.
    Main().WinGame();
    // The desktop SDK plays the video as a short pause and answers between frames.
    for (int i = 0; i < 50 && Main().gateLifeActual > 0.0f; ++i) Step(1, 0.1f);
    // The loop waits at most 50 steps of 0.1 s, 5 s in all. If no answer came, the gate would
    // still have life and the test would stop being about the win here.
    EXPECT_EQ(Main().gateLifeActual, 0.0f);
    // The broken gate is judged in the frame after it falls, so one more step is needed before the
    // handler is pending.
    Step(1, 0.1f);
    EXPECT_TRUE(Main().IsInvoking("WinInvasion"));
    ASSERT_TRUE(CloseResultPanel()) << "the win panel";
    Play(6.1f);
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
    EXPECT_TRUE(Player::CitiesConquered[12]);
    // The map's display has taken the flag: it showed the victories strip with the new victory.
    EXPECT_FALSE(game::MapController::ComingFromInvasionVictory);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerVictoriesMap", 0), 1);
}

TEST_F(MainControllerTest, AWonColonyDefenceGivesTheColonyAStarAndReturnsToTheMap) {
    game::EnemyPrefsController::LevelIndex = 30;
    // Six slots leave no row waiting, so the very first frame after the start already decides the
    // defence as won.
    SetColonyArmy(6);
    LoadMainScene(WorldScreen::Defend);
    Step();
    // Set after the load, which on a first run resets the player state. Starting from 1 shows that
    // the win adds a star instead of writing a fixed value.
    Player::CitiesStars[30] = 1;
    Main().StartWave(WorldScreen::Defend);
    Step(1, 0.1f);
    ASSERT_TRUE(Main().IsInvoking("WinWaveDefend"));
    ASSERT_TRUE(CloseResultPanel()) << "the win panel";
    Play(5.6f);
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MapScene");
    EXPECT_EQ(Player::CitiesStars[30], 2);
    // The map's start has taken the flag: it played the star's gem flights.
    EXPECT_FALSE(game::MapController::ComingFromDefenceVictory);
}

// ---- Kills, experience and levels ----

TEST_F(MainControllerTest, OnlyTheCampPaysForKillsButEveryKillIsCounted) {
    struct Case {
        WorldScreen screen;
        float income;
        float coins;
    };
    // The paying cases fit one and a half times the income with the fraction dropped: 7 gives 10.5
    // and pays 10, 0.9 gives 1.35 and pays 1, 4 pays 6, and 0.5 gives 0.75 and pays nothing.
    const Case cases[] = {
        {WorldScreen::UpgradeStarted, 7.0f, 10.0f},
        {WorldScreen::UpgradeStarted, 0.9f, 1.0f},
        {WorldScreen::UpgradeStarted, 0.5f, 0.0f},
        {WorldScreen::Upgrade, 4.0f, 6.0f},
        {WorldScreen::AttackStarted, 7.0f, 0.0f},
        // A map battle before any home wave: a share of a budget over no enemies.
        {WorldScreen::AttackStarted, std::numeric_limits<float>::infinity(), 0.0f},
        {WorldScreen::DefendStarted, 7.0f, 0.0f},
    };
    LoadMainScene(WorldScreen::Upgrade);
    int kills = 0;
    game::ZandoltEventHandler::onEnemyKill.AddCallback(engine::Callback<>::Lambda([&kills] { ++kills; }));
    for (const Case& c : cases) {
        // The screen is set directly, without starting a wave, because it decides whether a kill
        // pays.
        MainController::worldScreen = c.screen;
        const float before = Player::playerMoney();
        const float exp = Player::playerExp;
        Main().KilledEnemy(c.income, 2.0f);
        EXPECT_EQ(Player::playerMoney() - before, c.coins) << "income " << c.income;
        // Experience goes with the screen and not with the coins: the 0.5 income during a home
        // wave pays 0 coins but still gives 2 points, while the map battles give neither.
        EXPECT_EQ(Player::playerExp - exp,
                  c.coins > 0 || c.screen == WorldScreen::UpgradeStarted ? 2.0f : 0.0f)
            << "income " << c.income;
    }
    EXPECT_EQ(kills, static_cast<int>(std::size(cases)));
}

TEST_F(MainControllerTest, ALevelUpDropsTheExcessExperienceAndStopsAtTheTop) {
    LoadMainScene(WorldScreen::Upgrade);
    const int level = Player::playerLevel;
    const int points = Player::playerExpPoints();
    // Far more than one level needs, yet a single call raises the level by just one, drops the
    // rest and grants 3 points.
    Main().AddExpAndTryLevelUp(1e7f);
    EXPECT_EQ(Player::playerLevel, level + 1);
    EXPECT_EQ(Player::playerExp, 0.0f);
    EXPECT_EQ(Player::playerExpPoints(), points + 3);
    Player::playerLevel = game::BalancePrefsController::experience_Max_Level;
    Main().AddExpAndTryLevelUp(1e7f);
    EXPECT_EQ(Player::playerExp, 0.0f);
}

// ---- Starting waves ----

TEST_F(MainControllerTest, PandemoniumIsRolledAfterEightCountedWavesAndALostWaveClearsIt) {
    LoadMainScene(WorldScreen::Upgrade);
    engine::Random::InitState(11);
    // Starts the wave a number of times with the counter at a fixed value and returns how often
    // the roll succeeded. The flag and the screen are put back before each start, so that every
    // pass rolls afresh.
    auto starts = [this](int counter, int times) {
        engine::PlayerPrefs::SetInt(Config::pandemoniumCounterKey, counter);
        engine::PlayerPrefs::SetInt(Config::pandemoniumRepeatedKey, 0);
        int activated = 0;
        for (int i = 0; i < times; ++i) {
            Config::pandemoniumActivated = false;
            MainController::worldScreen = WorldScreen::Upgrade;
            Main().StartWave(WorldScreen::Upgrade);
            activated += Config::pandemoniumActivated ? 1 : 0;
        }
        // The repeat key must count each success, so after the loop it equals the number of
        // activations.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Config::pandemoniumRepeatedKey, 0), activated);
        return activated;
    };
    // At 7 no start may roll. This also needs a start to leave the counter alone: if each one
    // raised it, the second of the fifty would already be at 8.
    EXPECT_EQ(starts(7, 50), 0);
    const int rolled = starts(8, 200);
    // The two bounds accept 41 to 79 of 200 starts, roughly 20 to 40 per cent. The fixed seed
    // above makes the count repeatable.
    EXPECT_GT(rolled, 40);
    EXPECT_LT(rolled, 80);
    Main().LoseWave();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Config::pandemoniumCounterKey, -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Config::pandemoniumRepeatedKey, -1), 0);
    EXPECT_FALSE(Config::pandemoniumActivated);
}

TEST_F(MainControllerTest, TheFirstArmyAndFirstElephantsWindowsOpenOnlyOnce) {
    int opened = 0;
    for (const std::string& path : {MainController::FIRST_ARMY_PATH, MainController::FIRST_ELEPHANTS_PATH}) {
        engine::Resources::RegisterTemplate(path, [&opened](engine::GameObject&) { ++opened; });
    }
    LoadMainScene(WorldScreen::Upgrade);
    for (int wave : {10, 30}) {
        Player::playerWave(wave);
        const int before = opened;
        Main().StartWave(WorldScreen::Upgrade);
        EXPECT_EQ(opened, before + 1) << "wave " << wave;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The window froze time and nothing here closes it, so the test sets time running again.
        // Otherwise the later check for a scale of 1 could not tell whether a second window had
        // opened.
        engine::Time::SetTimeScale(1.0f);
        // Lost and fought again: nothing more.
        Main().LoseWave();
        Main().StartWave(WorldScreen::Upgrade);
        EXPECT_EQ(opened, before + 1) << "wave " << wave << " again";
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        Main().LoseWave();
    }
    EXPECT_TRUE(Player::tutorialSpecialArmy);
    EXPECT_TRUE(Player::tutorialSpecialElephants);
}

TEST_F(MainControllerTest, PowersAndTheSpawnMeterFillDuringAWaveUpToTheirFullValues) {
    LoadMainScene(WorldScreen::Upgrade);
    Player::playerWave(10);
    Player::tutorialSpecialArmy = true;  // wave 10's first-army notice would hold the wave frozen
    Main().StartWave(WorldScreen::Upgrade);
    EXPECT_EQ(Main().timeReloadPowerCounter, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(Upgrades().towerTimeReloadCounter, Upgrades().towerTimeReload * 0.98f);
    // The spawn meter is emptied after the start, so that the value after 45 s comes from filling
    // alone.
    Upgrades().timeSpawn = 0.0f;
    Play(45.0f);
    // War cry full after 20 s, arrows after 40 s, boulders after 60 s.
    EXPECT_EQ(Main().timeReloadPowerCounter[0], 5.0f);
    // At 0.25 a second, 45 s give 11.25. Slot 0 has stopped at its 5 and slot 2 at its 10, while
    // slot 1 is still on the way to the 15 it reaches after 60 s. The tolerance covers the sum of
    // many small frames.
    EXPECT_NEAR(Main().timeReloadPowerCounter[1], 0.25f * 45.0f, 0.05f);
    EXPECT_EQ(Main().timeReloadPowerCounter[2], 10.0f);
    EXPECT_NEAR(Upgrades().timeSpawn, 0.015f * 45.0f, 0.01f);
    Upgrades().timeSpawn = 0.99f;
    // Another second would add 0.015 and bring 0.99 to 1.005, so an exact 1 shows the cap.
    Play(1.0f);
    EXPECT_EQ(Upgrades().timeSpawn, 1.0f);
}

TEST_F(MainControllerTest, TheGatesLifeFollowsTheWallTheGeneralAndTheCard) {
    LoadMainScene(WorldScreen::Upgrade);
    Player::WallLvl = 10;
    Player::GeneralTechBase_WallHp = 5;
    Main().SetWallLife();
    EXPECT_FLOAT_EQ(Main().gateLife, 630.0f);
    // SetWallLife also refills the gate, so the actual life equals the new maximum.
    EXPECT_EQ(Main().gateLifeActual, Main().gateLife);
    // A map battle reads the enemy's wall and no technology.
    MainController::worldScreen = WorldScreen::Attack;
    // The player's wall level and technology from above stay set, so a life of 300 shows that this
    // screen reads neither.
    game::EnemyPrefsController::WallLvl = 4;
    Main().SetWallLife();
    EXPECT_FLOAT_EQ(Main().gateLife, 300.0f);
}

TEST_F(MainControllerTest, TheSceneRegistersItsControllersAndItsHubCountsTheStart) {
    int starts = 0;
    // Added before the load, because the start event is raised while the scene comes up. The count
    // of 1 also shows that loading keeps callbacks added earlier.
    game::ZandoltEventHandler::mainSceneStart.AddCallback(
        engine::Callback<>::Lambda([&starts] { ++starts; }));
    LoadMainScene(WorldScreen::Upgrade);
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<MainController>().get(), &Main());
    EXPECT_TRUE(game::ZandoltInjector::the().InjectInstance<game::ZandoltEventHandler>());
    // Losing the window's focus pauses a running wave but not the camp, so the answer changes with
    // StartWave.
    EXPECT_TRUE(MainController::pauseOnBlurScreen() == false);
    Main().StartWave(WorldScreen::Upgrade);
    EXPECT_TRUE(MainController::pauseOnBlurScreen());
}

}  // namespace
