// The mini-game's end: defeat and victory once, the quest state, the analytics events and leaving.
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeBarrierReceiver.h"

namespace minigametest {
namespace {

using game::TavernController;
using Prefs = engine::PlayerPrefs;

// Asset paths handed to Place: the enemy template first, then the soldier data it is dressed with.
constexpr const char* kSoldier = "Challenge/ChallengeEnemySoldierBase";
constexpr const char* kSoldierData = "Challenge/SoldierData/Italian/Basic/Soldier";

class ChallengeGameManagerTest : public MiniGameTest {
  protected:
    // Builds the whole log line of one analytics event. The quest is the one-based number, so
    // quest index 0 is passed as 1, and the wave value is fixed at 0: Event("miniGameFail", 1)
    // ends in "Values: 1,0".
    static std::string Event(const std::string& name, int quest) {
        return "FLURRY ANALYTICS - Analitic sent: " + name +
               " | Value names: questNumber,currentWave | Values: " + std::to_string(quest) + ",0";
    }
    // The index of the first line equal to `text`, or -1.
    int IndexOf(const std::string& text) const {
        // Stops at the earliest match, so two results can be compared to tell which line was
        // logged first.
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

// One contact meets both end conditions at once, no lives left and no units left, and the defeat
// has to win: one fail event, no completed event and no daily win.
TEST_F(ChallengeGameManagerTest, TheContactThatTakesTheLastLifeAndTheLastUnitIsADefeat) {
    EnterMiniGame(0);
    QuietField();
    // With a total of one unit and a single life, the one soldier placed below decides the game
    // either way.
    Manager().waveTotalUnits = 1;
    Manager()._playerLives = 1;
    int ends = 0;
    Manager().onGameEnd.AddCallback(game::ZandoltSignal::SignalCallback::Lambda([&] { ++ends; }, nullptr));
    Place(kSoldier, kSoldierData, -4.0f);
    // Steps frame by frame and stops at the end of the game; the limit of 60 turns a soldier who
    // never arrives into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 && !Manager().waveFinished; ++i) Frames(1);
    ASSERT_TRUE(Manager().waveFinished);
    EXPECT_EQ(Count(Event("miniGameFail", 1)), 1);
    EXPECT_EQ(Count(Event("miniGameCompleted", 1)), 0);
    EXPECT_EQ(TavernController::hasWonDaily(), 0);
    // The game stays decided: later counts change nothing.
    Manager().unitsExpired(5);
    EXPECT_EQ(ends, 1);
    // A defeat leaves the key at the quest's number, index 0 plus one. A victory or LoadMain sets
    // it to 0, as the later tests show.
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey"), 1);
}

TEST_F(ChallengeGameManagerTest, TheLastUnitThroughTheBarrierWithLivesLeftIsAVictory) {
    EnterMiniGame(0);
    QuietField();
    Manager().waveTotalUnits = 1;
    auto* barrierUnit = &Place(kSoldier, kSoldierData, -4.0f);
    // Without this flag the contact costs a single life, so the starting three become two and the
    // expired unit counts towards a victory.
    barrierUnit->GetComponent<game::ChallengeBarrierReceiver>()->removeAllLives = false;
    for (int i = 0; i < 60 && !Manager().waveFinished; ++i) Frames(1);
    ASSERT_TRUE(Manager().waveFinished);
    EXPECT_EQ(Manager().playerLives(), 2);
    EXPECT_EQ(Count(Event("miniGameCompleted", 1)), 1);
}

// Quest index 3 shows up as number 4 in both the ragequit key and the event.
TEST_F(ChallengeGameManagerTest, VictoryPaysTheQuestOnceFlushesItAndReturnsToTheCamp) {
    EnterMiniGame(3);
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey"), 4);
    // Starts the count at 2, so a single payment gives 3 and a second one would show as 4.
    TavernController::challengesCompleted(2);
    Manager().SetVictory();
    Manager().SetVictory();  // the developer command after a win
    EXPECT_EQ(TavernController::challengesCompleted(), 3);
    EXPECT_EQ(TavernController::hasWonDaily(), 1);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey", -1), 0);
    EXPECT_EQ(Count(Event("miniGameCompleted", 4)), 1);
    EXPECT_EQ(Count("load>>>>>>>>>>>>>>CanvasWin"), 1);
    // Flushed to the store's file: a store read back from disk has the won quest.
    const std::string file = Prefs::FilePath();
    Prefs::Close();
    Prefs::Open(file);
    EXPECT_EQ(TavernController::hasWonDaily(), 1);
    EXPECT_EQ(TavernController::challengesCompleted(), 3);
    // Two seconds of game time later the camp is loaded.
    Frames(62);
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(ChallengeGameManagerTest, ARestartSendsItsEventsAndTheFirstPlayEventOnlyOnce) {
    EnterMiniGame(2);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: firstPlayArcherLevel3 | Value :None"), 1);
    Manager().ResetScene();
    Frames(2);
    ASSERT_EQ(ActiveScene(), "DailyMissionScene");
    // IndexOf returns -1 for a missing line, hence the check that restart is at least 0. A missing
    // start event would also fail, because -1 is not greater than a valid index.
    const int restart = IndexOf(Event("minigameRestart", 3));
    const int started = IndexOf(Event("miniGameStarted", 3));
    ASSERT_GE(restart, 0);
    EXPECT_GT(started, restart);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: firstPlayArcherLevel3 | Value :None"), 1);
    // A fresh game: full lives, nothing expired, the ragequit key set again.
    EXPECT_EQ(Manager().playerLives(), 3);
    EXPECT_FALSE(Manager().waveFinished);
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey"), 3);
    Manager().LoadMain();
    // The key is cleared inside the LoadMain call itself; the camp becomes the active scene only
    // after the next frame.
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey", -1), 0);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainScene");
}

TEST_F(ChallengeGameManagerTest, AQuestIndexWithoutAWaveReturnsToTheCampOnce) {
    // No wave exists for index 15, so the scene loads, logs the reason once and gives way to the
    // camp within the two frames below, with the key back at 0.
    EnterMiniGame(15);
    Frames(2);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey", -1), 0);
    EXPECT_EQ(Count("The mini-game cannot run: no wave configuration for quest index 15"), 1);
}

TEST_F(ChallengeGameManagerTest, ARefusedWaveFileNamesItsFieldAndReturnsToTheCamp) {
    // The steps are made one by one here because the refused wave has to be registered after the
    // game starts and before the scene that loads it.
    StartGame();
    SkipTutorial();
    SetQuestIndex(0);
    // Puts a loader in the place of the first quest's wave. Faction 9 is the value Parse objects
    // to, and the expected message therefore goes on with the field's name right after "refused:".
    engine::Resources::RegisterAsset("Challenge/WaveConfig/ChallengeWaveConfig_0", [] {
        std::string error;
        auto wave = game::ChallengeWaveConfig::Parse(R"({"faction":9,"positions":[0],"enemyLevel":[0],"enemyType":[0]})", error);
        engine::Log::Error("Wave configuration 'Challenge/WaveConfig/ChallengeWaveConfig_0' refused: " + error);
        return std::shared_ptr<engine::Asset>(wave);
    });
    engine::SceneManager::LoadScene("DailyMissionScene");
    Frames(4);
    EXPECT_EQ(ActiveScene(), "MainScene");
    EXPECT_EQ(Count("Wave configuration 'Challenge/WaveConfig/ChallengeWaveConfig_0' refused: faction"), 1);
}

}  // namespace
}  // namespace minigametest
