// The console's tabs: what their commands do to the player state and the saved data, and how they
// stop when a collaborator is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/app/GameSetup.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/scenes/SplashScene.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"
#include "tests/game/devtools/DevLog.h"

namespace {

using game::PlayerPrefsController;
using P = game::PlayerPrefsController;

// Tests reach a command in two ways: directly on a holder they create themselves, which needs no
// scene, or through Press, which needs the live console that StartGame brings in with the splash
// scene.
class DebugCommandHoldersTest : public testsupport::GameTest {
  protected:
    // Presses the console's button of the given command with the given field texts.
    static void Press(const std::string& name, std::vector<std::string> texts = {}) {
        // A failed ASSERT or FAIL leaves only Press, not the test that called it, so the test's
        // later expectations still run and may fail as a consequence.
        ASSERT_TRUE(game::DebugCommanderBehaviour::the);
        game::DebugCommanderBehaviour& console = *game::DebugCommanderBehaviour::the;
        for (std::size_t i = 0; i < console.methodCallbacks.size(); ++i) {
            auto& callback = console.methodCallbacks[i];
            if (callback.method.name != name) continue;
            // Texts are matched to parameters by position, and fields without a text keep what
            // they held. There must not be more texts than the command has parameters, because
            // methodInputs is indexed without a check.
            for (std::size_t f = 0; f < texts.size(); ++f) callback.methodInputs[f].reference->SetText(texts[f]);
            console.InvokeCommand(static_cast<int>(i));
            return;
        }
        FAIL() << name << " has no button";
    }
    void StartGame(const char* scene) {
        // The splash scene is loaded first even when the test wants another one: it holds the
        // console, which then stays across the scene change.
        game::RegisterGame();
        engine::SceneManager::LoadScene(game::kSplashSceneName);
        Step();
        if (std::string(scene) != game::kSplashSceneName) {
            engine::SceneManager::LoadScene(scene);
            Step(3);
        }
    }
};

TEST_F(DebugCommandHoldersTest, SetLevelLeavesThreePointsALevel) {
    game::DebugGameplayCommand gameplay;
    // A nonzero start value, so that the expected 0 shows that setting the level clears the
    // experience.
    P::playerExp = 55;
    gameplay.CMD_SetLevel(10);
    EXPECT_EQ(P::playerLevel, 10);
    EXPECT_EQ(P::playerExp, 0.0f);
    // Three points a level: level 10 gives 10 * 3 = 30.
    EXPECT_EQ(P::playerExpPoints(), 30);
    // Read from the store, not from the static field, so the command must also have saved the
    // level.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerLevel"), 10);
}

TEST_F(DebugCommandHoldersTest, IncrementGoldGoesThroughThePlayerState) {
    std::vector<float> gains;
    // The listener records gains one by one: two presses must raise two events of 1000 and not a
    // single one of 2000.
    game::ZandoltEventHandler::onMoneyGained.AddCallback(
        engine::Callback<float>::Lambda([&gains](float v) { gains.push_back(v); }));
    game::DebugGameplayCommand gameplay;
    const float before = P::playerMoney();
    gameplay.CMD_IncrementGold();
    gameplay.CMD_IncrementGold();
    EXPECT_FLOAT_EQ(P::playerMoney(), before + 2000);
    EXPECT_EQ(gains, (std::vector<float>{1000, 1000}));
}

TEST_F(DebugCommandHoldersTest, UnlockMercenariesUnlocksThoseBelowTheIndex) {
    game::DebugGameplayCommand gameplay;
    // The expected counts are 0, 3, 9 and 9. There are nine mercenaries, so 40 is cut down to 9
    // instead of running past the end.
    for (int index : {0, 3, 9, 40}) {
        gameplay.CMD_UnlockMercenaries(index);
        const auto unlocked = std::count(P::UnitsTechMercenary.begin(), P::UnitsTechMercenary.end(), true);
        EXPECT_EQ(unlocked, std::min(index, 9)) << index;
        // The index itself is excluded: 3 unlocks entries 0, 1 and 2 and leaves entry 3 locked.
        if (index == 3) {
            EXPECT_TRUE(P::UnitsTechMercenary[2] && !P::UnitsTechMercenary[3]);
        }
    }
}

TEST_F(DebugCommandHoldersTest, AllHeroHabilitiesClampsEachGroup) {
    game::DebugGameplayCommand gameplay;
    // 30 lies above both limits, so one call shows that the base and army abilities stop at 25
    // while the powers stop at 10.
    gameplay.CMD_AllHeroHabilities(30);
    EXPECT_EQ(P::GeneralTechBase_ExperienceKill, 25);
    EXPECT_EQ(P::GeneralTechArmy_MercenaryCost, 25);
    EXPECT_EQ(P::GeneralTechPowers_WarCry, 10);
    EXPECT_EQ(P::GeneralTechPowers_ArchersShower, 10);
    // Run while the abilities stand at their maximum, so the zeros below prove that the command
    // also lowers values and clamps negative input to 0.
    gameplay.CMD_AllHeroHabilities(-5);
    EXPECT_EQ(P::GeneralTechBase_TowerDamage, 0);
    EXPECT_EQ(P::GeneralTechPowers_CatapultsShower, 0);
}

TEST_F(DebugCommandHoldersTest, CityRangesSpareTheCapitalAndClamp) {
    game::DebugMapCommand map;
    // This is a copy of the conquered flags, so later commands cannot change it.
    const auto start = P::CitiesConquered;
    // The upper bound is exclusive and city 0, the capital, is skipped. A bound of 0 covers
    // nothing and a bound of 1 covers just the capital, so neither changes a flag.
    map.CMD_ConquerCitiesTo(0);
    map.CMD_ConquerCitiesTo(1);
    EXPECT_EQ(P::CitiesConquered, start);
    // The bound is clamped to the size of the map, whose last city has index 120.
    map.CMD_ConquerCitiesTo(200);
    EXPECT_EQ(P::CitiesConquered[0], start[0]);
    EXPECT_TRUE(P::CitiesConquered[1] && P::CitiesConquered[120]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("citiesConquered_120"), 1);

    // Unlike conquering, the defence commands include the capital: a bound of 1 gives city 0 its
    // three stars and leaves city 1 at none.
    map.CMD_DefendCitiesTo(1);
    EXPECT_EQ(P::CitiesStars[0], 3);
    EXPECT_EQ(P::CitiesStars[1], 0);
    map.CMD_RemoveDefenceTo(1);
    EXPECT_EQ(P::CitiesStars[0], 0);

    // One city by index: an index outside the map changes nothing.
    map.CMD_ReleaseCity(5);
    EXPECT_FALSE(P::CitiesConquered[5]);
    const auto before = P::CitiesConquered;
    // The range commands clamp, but the single-city commands throw. 121 is one past the last city
    // and -1 is one before the first.
    EXPECT_THROW(map.CMD_ConquerCity(121), std::out_of_range);
    EXPECT_THROW(map.CMD_ReleaseCity(-1), std::out_of_range);
    EXPECT_EQ(P::CitiesConquered, before);
}

TEST_F(DebugCommandHoldersTest, SkipAllTutorialsWritesTwentyEightSteps) {
    game::DebugTutorialCommand tutorial;
    tutorial.CMD_SkipAllTutorials();
    for (int i = 0; i <= 27; ++i) EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStep_" + std::to_string(i)), 1) << i;
    // Guards the upper end: steps 0 to 27 make 28 keys, and a loop running one too far would
    // create this one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("tutorialStep_28"));
    tutorial.CMD_ResetAllTutorials();
    // The fallback of -1 tells a key written as 0 apart from a key that was removed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tutorialStep_27", -1), 0);
}

TEST_F(DebugCommandHoldersTest, ASavedSlotLoadsBackAndAnEmptyOneDoesNotQuit) {
    StartGame(game::kSplashSceneName);
    game::DebugSavegameCommand saves;
    devtest::LogLines log;
    // Nothing has been saved to slot 2 yet, so the load must log, return and leave the application
    // running.
    saves.CMD_LoadLocalSaveSlot2();
    EXPECT_EQ(log.Count("Local save index 2 not found"), 1);
    EXPECT_FALSE(engine::Application::isQuitting());

    P::playerMoney(4321);
    saves.CMD_SaveLocalSaveSlot1();
    // Overwrites the saved amount, so that 4321 after the load can only have come from the slot.
    P::playerMoney(10);
    saves.CMD_LoadLocalSaveSlot1();
    EXPECT_FLOAT_EQ(P::playerMoney(), 4321);
    // A load that succeeds asks the application to quit. The check for false after the empty slot
    // shows that this load set the flag.
    EXPECT_TRUE(engine::Application::isQuitting());
}

TEST_F(DebugCommandHoldersTest, ARefusedDocumentDoesNotQuit) {
    StartGame(game::kSplashSceneName);
    // A recognisable amount: it must survive the refused document unchanged.
    P::playerMoney(77);
    game::DebugSavegameCommand().CMD_LoadJSONSave("not a save");
    EXPECT_FLOAT_EQ(P::playerMoney(), 77);
    EXPECT_FALSE(engine::Application::isQuitting());
}

TEST_F(DebugCommandHoldersTest, TheSampleSaveLoadsALateCampaignAtTheNextStart) {
    StartGame(game::kSplashSceneName);
    Press("CMD_SetMapSave");
    ASSERT_TRUE(engine::Application::isQuitting());
    // The next start reads the store the sample left.
    P::ResetStatics();
    P::LoadInitial(false);
    EXPECT_EQ(P::playerWave(), 1344);
    EXPECT_EQ(P::playerLevel, 165);
    EXPECT_FLOAT_EQ(P::playerMoney(), 144307);
    EXPECT_EQ(P::playerGems(), 85);
    EXPECT_EQ(P::GetCitiesConqueredCount(), 114);
    EXPECT_FALSE(P::CitiesConquered[99]);
    // The sample's wall stands at 174, the level that the ForceGC test below treats as the last.
    EXPECT_EQ(P::WallLvl, 174);
}

TEST_F(DebugCommandHoldersTest, ServiceTabsReportAndStopWithoutTheirCollaborators) {
    StartGame(game::kSplashSceneName);
    // Created after StartGame so that the line counts below cover the presses alone.
    devtest::LogLines log;
    Press("CMD_CheckAdsEnabled");
    ASSERT_EQ(log.lines.size(), 1u);
    // One line, the three flags joined without separators.
    bool matches = false;
    // The flags' values are left open and only the format is fixed: one of the eight combinations
    // must match, for example "Banners: TrueInterestials: FalseVideoRewards: True".
    for (const char* a : {"True", "False"})
        for (const char* b : {"True", "False"})
            for (const char* c : {"True", "False"})
                matches |= log.lines[0] == std::string("Banners: ") + a + "Interestials: " + b + "VideoRewards: " + c;
    EXPECT_TRUE(matches) << log.lines[0];

    // No tavern and no mini-game in the splash scene: logged, nothing crashes.
    log.lines.clear();
    Press("CMD_CompleteDaily");
    Press("CMD_WinChallenge");
    EXPECT_EQ(game::TavernController::hasWonDaily(), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("tavern"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("mini-game"), std::string::npos) << log.lines[1];
    Press("CMD_IncrementGold");  // the console goes on
    // One press adds 1000 and the player held nothing before, so the two commands that stopped
    // early gave no gold either.
    EXPECT_FLOAT_EQ(P::playerMoney(), 1000);
}

TEST_F(DebugCommandHoldersTest, ForceGCAtTheLastWallLevelChargesNothing) {
    StartGame("MainScene");
    // Checks the premise: with 174 wall prices, level 174 has no further upgrade to buy.
    ASSERT_EQ(game::BalancePrefsController::price_Walls.size(), 174u);
    P::WallLvl = 174;
    P::playerMoney(5000);
    devtest::LogLines log;
    Press("CMD_ForceGC", {"3"});
    EXPECT_FLOAT_EQ(P::playerMoney(), 5000);
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(DebugCommandHoldersTest, ForceGCAtTutorialStepFiveWithoutArchersLightsTheArchers) {
    StartGame("MainScene");
    P::forceTutorialDone = false;
    P::tutorialSteps.fill(false);
    // Steps 0 to 4 are done and 5 is not, which makes step five the current one.
    for (std::size_t i = 0; i < 5; ++i) P::tutorialSteps[i] = true;
    P::ArchersLvl = 0;  // whatever wall level the round draws, step five still wants the archers
    P::playerMoney(1e6f);
    auto* tutorial = engine::GameObject::Find("MainController")->GetComponent<game::TutorialController>();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetGlow(1);  // the walls' glow, lit before the purchase
    Press("CMD_ForceGC", {"1"});
    EXPECT_EQ(tutorial->GetActualIndex(), 5);
    // The old glow must go out as the new one lights up; checking the archers alone would miss a
    // walls' glow left burning.
    EXPECT_TRUE(tutorial->glowUpgrade_archers->enabled());
    EXPECT_FALSE(tutorial->glowUpgrade_walls->enabled());
}

TEST_F(DebugCommandHoldersTest, RerollChallengeHandsOutANewQuestWithItsFlagsCleared) {
    // A player past the tutorial whose wall at level 11 opens the tavern: started as the game starts,
    // the tavern's first countdown ends at once and hands out a quest.
    P::forceTutorialDone = true;
    P::WallLvl = game::ConfigPrefsController::tavernWallUnlockCondition[0] - 1;
    // The wall level has to be in the store before the first scene loads, because a start reads
    // the player state from there.
    P::SaveBoughtBuilding();
    testsupport::HoldWebAnswers();
    game::RegisterGame();
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(testsupport::StartToCamp(
        [this] {
            Step(1, 0.125f);
            return true;
        },
        testsupport::PressButton));
    Step(30);
    ASSERT_EQ(game::TavernController::challengeActive(), 1);
    // Both flags are set and asserted first, so the zeros at the end can only be the work of the
    // reroll.
    Press("CMD_DailyAndChallengeComplete");
    Press("CMD_RewardClaimed");
    ASSERT_EQ(game::TavernController::hasWonDaily(), 1);
    ASSERT_EQ(game::TavernController::hasClaimedReward(), 1);
    std::vector<std::string> failures;
    // Collects warnings and errors but no plain log lines. It is registered around the reroll
    // alone, and removed before the vector it captures by reference goes away.
    const int listener = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.type != engine::LogType::Log) failures.push_back(m.text);
    });
    Press("CMD_RerollChallenge");
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(game::TavernController::hasWonDaily(), 0);
    EXPECT_EQ(game::TavernController::hasClaimedReward(), 0);
}

TEST_F(DebugCommandHoldersTest, CrashTestsEndTheProcessAtOnce) {
    // The threadsafe style runs the test binary again for the child process instead of carrying on
    // from a bare fork, which matters once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches whatever the process prints, so only its death is checked.
    EXPECT_DEATH(game::DebugGeneralCommand().CMD_ForceCrashObjects(), "");
}

}  // namespace
