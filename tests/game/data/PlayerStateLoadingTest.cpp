/*
 * Exercises loading, saving, reset and version migration of PlayerPrefsController against the
 * preference store. A typical test seeds raw keys or static fields, runs LoadInitial, ResetStats
 * or the version check, then compares the fields in memory with the keys in the store. The two can
 * differ, and only what was flushed outlives ReopenStore. Because the fields are static, a test
 * that imitates a restart also calls ResetStatics, or old values would pass for loaded ones. A
 * second fixture adds a time manager, a quest timer and an offer, which hold saved state outside
 * the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/PlayerStateFixture.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineTimeRetriever.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;

class PlayerStateLoadingTest : public testsupport::PlayerStateTest {
  protected:
    // A player some way into the game, set in memory.
    static void SetProgress() {
        // The Direct setters change money and gems without a dispatch: the round-trip test calls
        // this method and still expects no recorded gain.
        P::playerMoneyDirect(1234.5f);
        P::playerGemsDirect(88);
        P::playerWave(57);
        P::playerExpPoints(6);
        P::vipUser(true);
        P::playerLevel = 9;
        P::playerExp = 410.0f;
        // Sound is on by default, so only a false value can show that the flag was really saved
        // and read.
        P::isSfx = false;
        P::isMusic = true;
        P::isFastForward = true;
        P::WallLvl = 31;
        P::ArchersLvl = 17;
        P::heroeSelected = {HeroeType::Arcani, HeroeType::Ripper};
        P::heroeLvl = {4, 0, 12, 0, 0, 1, 33};
        P::TowerAmmo = {TowerAmmoType::Small, TowerAmmoType::Big, TowerAmmoType::Small,
                        TowerAmmoType::Big,   TowerAmmoType::Big, TowerAmmoType::Small};
        P::TowerLvl = 8;
        P::TowerAmmoSmallLvl = 5;
        P::TowerAmmoBigLvl = 6;
        P::CatapultAmmo = {CatapultAmmoType::Small, CatapultAmmoType::Big};
        P::CatapultLvl = 7;
        P::CatapultAmmoSmallLvl = 3;
        P::CatapultAmmoBigLvl = 2;
        // These levels must stay within the limits that loading enforces. The last unit of a line
        // stops at 2, so Siege ends in 2 and Melee in 1; a 3 there would come back as 2 and break
        // the field-by-field comparison.
        P::UnitsTechSpear = {3, 3, 1, 0, 0, 0, 2};
        P::UnitsTechMelee = {3, 2, 0, 0, 0, 0, 0, 0, 0, 1};
        P::UnitsTechRanged = {1, 3, 0, 0, 2};
        P::UnitsTechMounted = {2, 0, 0, 1};
        P::UnitsTechSiege = {1, 0, 0, 2};
        P::UnitsTechMercenary = {true, false, false, true, false, false, false, false, true};
        P::GeneralTechBase_IncomeKill = 3;
        P::GeneralTechArmy_SpawnCooldown = 2;
        P::GeneralTechPowers_CatapultsShower = 1;
        P::CitiesConquered[5] = true;
        P::CitiesLevel[5] = 2;
        P::CitiesStars[5] = 1;
        P::CitiesConquered[120] = true;
        P::CitiesLevel[120] = 4;
        P::tutorialSteps[0] = true;
        P::tutorialSteps[27] = true;
        P::tutorialSpecialElephants = true;
        P::cardEffectArray = {CardEffect::CavalryDamage, CardEffect::ExtraWallLife};
        P::cardGradeArray = {CardGrade::Silver, CardGrade::Gold};
    }
};

TEST_F(PlayerStateLoadingTest, FirstRunWritesTheStartingValues) {
    // On an empty store LoadInitial writes these keys itself. The -1 defaults below tell a stored
    // 0 from a missing key, which a default of 0 would hide.
    P::LoadInitial(false);
    EXPECT_EQ(Prefs::GetInt("playerWave", -1), 1);
    EXPECT_EQ(Prefs::GetFloat("playerMoney", -1.0f), 0.0f);
    EXPECT_EQ(Prefs::GetInt("videosSeen", -1), 0);
    EXPECT_EQ(Prefs::GetInt("vipUser", -1), 0);
    EXPECT_EQ(Prefs::GetInt("playerGems", -1), 0);
    EXPECT_EQ(Prefs::GetInt("playerExpPoints", -1), 0);
    EXPECT_TRUE(P::CitiesConquered[0]);
    EXPECT_EQ(P::CitiesStars[0], 3);
    EXPECT_FALSE(Prefs::HasKey("citiesConquered_0")) << "the capital's forced values are not written back";
    EXPECT_EQ(P::playerLevel, 1);
    EXPECT_EQ(P::playerExp, 50.0f);
    EXPECT_EQ(P::gameAdModel, AdModel::Android);
    EXPECT_EQ(balanceTablesBuilt, 1);
    EXPECT_TRUE(moneyGained.empty() && moneySpent.empty() && currencyGained.empty() && currencySpent.empty());
}

TEST_F(PlayerStateLoadingTest, SavedStateLoadsBackFieldByField) {
    SetProgress();
    P::playTime = 3.0f;
    SaveEveryGroup();
    Step();  // the checkpoints after the first of the frame flush at its end
    ReopenStore();
    // Clears the values SetProgress left in the static fields. Without this the checks below would
    // pass even if LoadInitial read nothing.
    P::ResetStatics();  // a new process
    P::LoadInitial(false);

    EXPECT_EQ(P::playerMoney(), 1234.5f);
    EXPECT_EQ(P::playerGems(), 88);
    EXPECT_EQ(P::playerWave(), 57);
    EXPECT_EQ(P::playerExpPoints(), 6);
    EXPECT_TRUE(P::vipUser());
    EXPECT_EQ(P::playerLevel, 9);
    EXPECT_EQ(P::playerExp, 410.0f);
    EXPECT_FALSE(P::isSfx);
    EXPECT_TRUE(P::isMusic);
    EXPECT_TRUE(P::isFastForward);
    EXPECT_EQ(P::WallLvl, 31);
    EXPECT_EQ(P::ArchersLvl, 17);
    EXPECT_EQ(P::heroeSelected, (std::array<HeroeType, 2>{HeroeType::Arcani, HeroeType::Ripper}));
    EXPECT_EQ(P::heroeLvl, (std::array<int, 7>{4, 0, 12, 0, 0, 1, 33}));
    EXPECT_EQ(P::TowerAmmo[0], TowerAmmoType::Small);
    EXPECT_EQ(P::TowerAmmo[5], TowerAmmoType::Small);
    EXPECT_EQ(P::TowerAmmo[1], TowerAmmoType::Big);
    EXPECT_EQ(P::TowerLvl, 8);
    EXPECT_EQ(P::TowerAmmoSmallLvl, 5);
    EXPECT_EQ(P::TowerAmmoBigLvl, 6);
    EXPECT_EQ(P::CatapultAmmo,
              (std::array<CatapultAmmoType, 2>{CatapultAmmoType::Small, CatapultAmmoType::Big}));
    EXPECT_EQ(P::CatapultLvl, 7);
    EXPECT_EQ(P::CatapultAmmoSmallLvl, 3);
    EXPECT_EQ(P::CatapultAmmoBigLvl, 2);
    EXPECT_EQ(P::UnitsTechSpear, (std::array<int, 7>{3, 3, 1, 0, 0, 0, 2}));
    EXPECT_EQ(P::UnitsTechMelee, (std::array<int, 10>{3, 2, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(P::UnitsTechRanged, (std::array<int, 5>{1, 3, 0, 0, 2}));
    EXPECT_EQ(P::UnitsTechMounted, (std::array<int, 4>{2, 0, 0, 1}));
    EXPECT_EQ(P::UnitsTechSiege, (std::array<int, 4>{1, 0, 0, 2}));
    EXPECT_EQ(P::UnitsTechMercenary,
              (std::array<bool, 9>{true, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(P::GeneralTechBase_IncomeKill, 3);
    EXPECT_EQ(P::GeneralTechArmy_SpawnCooldown, 2);
    EXPECT_EQ(P::GeneralTechPowers_CatapultsShower, 1);
    // SetProgress never fills this list, so it has to be rebuilt during loading; the
    // CatapultsShower level of 1 lands in the middle entry.
    EXPECT_EQ(P::generalTechPowersList, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(P::CitiesConquered[5]);
    EXPECT_EQ(P::CitiesLevel[5], 2);
    EXPECT_EQ(P::CitiesStars[5], 1);
    EXPECT_TRUE(P::CitiesConquered[120]);
    EXPECT_EQ(P::CitiesLevel[120], 4);
    // City 6 sits next to the saved city 5, as step 1 does next to step 0, so an index shifted by
    // one would show up here.
    EXPECT_FALSE(P::CitiesConquered[6]);
    EXPECT_TRUE(P::tutorialSteps[0]);
    EXPECT_TRUE(P::tutorialSteps[27]);
    EXPECT_FALSE(P::tutorialSteps[1]);
    EXPECT_FALSE(P::tutorialSpecialArmy);
    EXPECT_TRUE(P::tutorialSpecialElephants);
    EXPECT_EQ(P::cardEffectArray,
              (std::vector<CardEffect>{CardEffect::CavalryDamage, CardEffect::ExtraWallLife}));
    EXPECT_EQ(P::cardGradeArray, (std::vector<CardGrade>{CardGrade::Silver, CardGrade::Gold}));
    EXPECT_TRUE(moneyGained.empty() && currencyGained.empty()) << "loading dispatches no currency event";

    // The balance formulas read the loaded state.
    EXPECT_EQ(ConfigPrefsController::GetHeroPrice(6), ConfigPrefsController::heroesPrices[1]);
}

// The wipe needs all four levels over their limits at once: wall above 200 and archers, tower and
// catapult above 125. The first row is just over on each, and every later row brings one level
// back to its limit, which is enough to keep the save. With a wall of 200 the save stays and
// WallLvl loads as min(200, 174) = 174.
TEST_F(PlayerStateLoadingTest, ImpossibleCampLevelsWipeTheSave) {
    struct Case {
        int wall, archers, tower, catapult;
        bool wiped;
    };
    for (const Case& c : std::vector<Case>{{201, 126, 126, 126, true},
                                           {200, 126, 126, 126, false},
                                           {201, 125, 126, 126, false},
                                           {201, 126, 125, 126, false},
                                           {201, 126, 126, 125, false}}) {
        SCOPED_TRACE(std::to_string(c.wall) + " " + std::to_string(c.archers) + " " +
                     std::to_string(c.tower) + " " + std::to_string(c.catapult));
        // The rows share one store. The first leaves PlayerSaveAnomalyDetected at 1, a key that
        // resets keep, and the second expects it to read 0.
        Prefs::DeleteAll();
        uniqueEvents.clear();
        Prefs::SetInt("wallLvl", c.wall);
        Prefs::SetInt("archersLvl", c.archers);
        Prefs::SetInt("towerLvl", c.tower);
        Prefs::SetInt("catapultLvl", c.catapult);
        Prefs::SetInt("playerGems", 500);
        Prefs::SetString("TutorialStep_4", "TutorialStep_4");
        Prefs::SetInt("vipUser", 1);
        P::LoadInitial(false);
        EXPECT_EQ(Prefs::GetInt("PlayerSaveAnomalyDetected"), c.wiped ? 1 : 0);
        // The check reads the stored levels before loading cuts them to the wall's top level.
        EXPECT_EQ(P::WallLvl, c.wiped ? 0 : std::min(c.wall, 174));
        EXPECT_EQ(P::playerGems(), c.wiped ? 0 : 500);
        // An anomaly reset also deletes the tutorial markers, like ResetStats(true) and unlike
        // ResetStats(false).
        EXPECT_EQ(Prefs::HasKey("TutorialStep_4"), !c.wiped);
        EXPECT_TRUE(P::vipUser()) << "the reset keeps the no-advertising entitlement";
        EXPECT_EQ(uniqueEvents,
                  c.wiped ? std::vector<std::string>{"saveAnomalyDetected"} : std::vector<std::string>{});
    }
}

// The repaired amount depends on the level, at 2000 coins per level here: level 4 gives 8000. The
// signal carries the difference from the stored value, 8000 - (-50) = 8050, not the new total.
TEST_F(PlayerStateLoadingTest, NegativeCoinsAreRepairedAsCoinsGained) {
    Prefs::SetFloat("playerMoney", -50.0f);
    Prefs::SetInt("playerLevel", 4);
    P::LoadInitial(false);
    EXPECT_EQ(P::playerMoney(), 8000.0f);
    EXPECT_EQ(moneyGained, std::vector<float>{8050.0f});
}

// Levels, waves and counts that play cannot reach are cut to their range, each with an error line.
TEST_F(PlayerStateLoadingTest, OutOfRangeLevelsWavesAndCountsAreCutToTheirRange) {
    // A row holds the raw value to store and the value expected after loading. The mirror is a
    // function so that the static field is read after LoadInitial has run, not while the table is
    // being built.
    struct Case {
        const char* key;
        int stored;
        int loaded;
        std::function<int()> mirror;
    };
    const std::vector<Case> cases = {
        {"playerWave", INT_MAX, 100000, [] { return P::playerWave(); }},
        {"playerWave", -7, 1, [] { return P::playerWave(); }},
        {"playerLevel", INT_MIN, 1, [] { return P::playerLevel; }},
        {"playerLevel", 9999, 165, [] { return P::playerLevel; }},
        {"playerGems", -40, 0, [] { return P::playerGems(); }},
        {"playerExpPoints", INT_MIN, 0, [] { return P::playerExpPoints(); }},
        {"wallLvl", 5000, 174, [] { return P::WallLvl; }},
        {"archersLvl", -1, 0, [] { return P::ArchersLvl; }},
        {"towerLvl", 0, 1, [] { return P::TowerLvl; }},
        {"catapultAmmoBigLvl", 101, 100, [] { return P::CatapultAmmoBigLvl; }},
        {"heroLevel_3", 250, 100, [] { return P::heroeLvl[3]; }},
        {"unitsTechMelee_0", -2, 0, [] { return P::UnitsTechMelee[0]; }},
        {"unitsTechMelee_9", 99, 2, [] { return P::UnitsTechMelee[9]; }},  // the last unit tops out at 2
        {"generalIncomeColony", INT_MAX, 25, [] { return P::GeneralTechBase_IncomeColony; }},
        {"generalPowersWarCry", 11, 10, [] { return P::GeneralTechPowers_WarCry; }},
        {"citiesLevel_7", -1000000, 0, [] { return P::CitiesLevel[7]; }},
        {"citiesStars_7", 9, 3, [] { return P::CitiesStars[7]; }},
    };
    engine::Log::SetEchoToStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Prefs::DeleteAll();
        // Coins must be present, because loading a store without them restarts the waves. The
        // INT_MAX wave would then come back as 1 instead of being cut to 100000.
        Prefs::SetFloat("playerMoney", 10.0f);
        Prefs::SetInt(c.key, c.stored);
        // The log keeps counting from row to row, so the check uses the difference. Exactly one
        // new error line is allowed, and it must name the damaged key.
        const int errors = engine::Log::Count(engine::LogType::Error);
        P::LoadInitial(false);
        EXPECT_EQ(c.mirror(), c.loaded);
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error) - errors, 1);
        EXPECT_NE(engine::Log::LastMessage().find(c.key), std::string::npos) << engine::Log::LastMessage();
    }
}

// Order inside loading matters here: the level has to be cut to its range before the coins are
// repaired, since the repair is computed from the level. The formulas below then work from the cut
// level, wave and city values.
TEST_F(PlayerStateLoadingTest, DamagedLevelsNoLongerReachTheBalance) {
    engine::Log::SetEchoToStderr(false);
    Prefs::SetFloat("playerMoney", -5.0f);
    Prefs::SetInt("playerLevel", -1);
    Prefs::SetInt("playerWave", INT_MAX);
    Prefs::SetInt("citiesConquered_3", 1);
    Prefs::SetInt("citiesLevel_3", -1000000);
    P::LoadInitial(false);
    EXPECT_EQ(P::playerMoney(), 2000.0f) << "the coins repair pays for level 1, not level -1";
    EXPECT_GE(ConfigPrefsController::GetColoniesIncome(), 0);
    EXPECT_GT(ConfigPrefsController::GetRateIncome(P::playerWave()), 0);
    EXPECT_GT(ConfigPrefsController::GetWaveBarbarianIncomeMoney(P::playerWave(), 25), 0.0f);
}

// Stored coins are the sign of an existing save. With playerMoney absent, wave 40 is dropped and 1
// is written back to the store as well as to memory.
TEST_F(PlayerStateLoadingTest, MissingCoinsRestartTheWaves) {
    Prefs::SetInt("playerWave", 40);
    P::LoadInitial(false);
    EXPECT_EQ(P::playerWave(), 1);
    EXPECT_EQ(Prefs::GetInt("playerWave"), 1);
}

// Only the last unit of a line has the lower limit of 2. Melee has ten units and Siege four, so
// indexes 9 and 3 are cut, while index 5 of the seven Spear units is the last but one and keeps
// its 3.
TEST_F(PlayerStateLoadingTest, LastUnitOfALineIsCutBackToItsTopLevelAndSaved) {
    Prefs::SetInt("unitsTechMelee_9", 3);
    Prefs::SetInt("unitsTechSiege_3", 7);
    Prefs::SetInt("unitsTechSpear_5", 3);  // not the last of its line
    P::playTime = 2.0f;
    P::LoadInitial(false);
    EXPECT_EQ(P::UnitsTechMelee[9], 2);
    EXPECT_EQ(P::UnitsTechSiege[3], 2);
    EXPECT_EQ(P::UnitsTechSpear[5], 3);
    // Reopening drops unflushed writes, and no step or explicit save has run, so the cut levels
    // must have been flushed by LoadInitial itself.
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("unitsTechMelee_9"), 2);
    EXPECT_EQ(Prefs::GetInt("unitsTechSiege_3"), 2);
}

TEST_F(PlayerStateLoadingTest, MinigameLeftUnfinishedIsReportedAndCleared) {
    Prefs::SetInt("minigameRagequitKey", 3);
    Prefs::SetInt("playerWave", 12);
    // Without stored coins the wave would restart at 1, and the report is expected to carry wave
    // 12.
    Prefs::SetFloat("playerMoney", 1.0f);
    P::LoadInitial(false);
    EXPECT_EQ(Prefs::GetInt("minigameRagequitKey", -1), 0);
    const Event* quit = FindEvent("minigameQuit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->valueNames, (std::vector<std::string>{"questNumber", "currentWave"}));
    EXPECT_EQ(quit->values, (std::vector<std::string>{"3", "12"}));

    // FindEvent returns the first match, so the report from the first load has to go before the
    // second load can prove that the cleared key sends nothing.
    events.clear();
    P::LoadInitial(false);
    EXPECT_EQ(FindEvent("minigameQuit"), nullptr);
}

// The flag passed to ResetStats decides about the tutorial step markers. With false they stay
// along with the entitlement and the other keys of the first list, while challenge, bank, language
// and version keys go.
TEST_F(PlayerStateLoadingTest, ResetKeepsTheMarkersItIsNotAskedToDelete) {
    Prefs::SetString("TutorialStep_33", "TutorialStep_33");
    Prefs::SetString("Reset_TutorialStep_2", "Reset_TutorialStep_2");
    for (const char* key :
         {"vipUser", "openedOffer", "firstTimeGPGKey", "minigameRagequitKey", "FinishTutoria",
          "IsOverTutorial", "PlayerSaveAnomalyDetected", "rewardPending"}) {
        Prefs::SetInt(key, 1);
    }
    for (const char* key : {"challengeActive", "ChallengeInvertInput", "ChallengeConditionSavedValueInt",
                            "bankLvl", "playerVictories", "tutorial_mercenary_8", "attackFormation_Index_49",
                            "bankNotification", "lastVersionMicro"}) {
        Prefs::SetInt(key, 1);
    }
    Prefs::SetFloat("playTime", 8.0f);
    Prefs::SetFloat("ChallengeConditionSavedValue", 3.0f);
    Prefs::SetString("selectedLanguage", "en");

    P::ResetStats(false);
    EXPECT_TRUE(Prefs::HasKey("TutorialStep_33"));
    EXPECT_TRUE(Prefs::HasKey("Reset_TutorialStep_2"));
    for (const char* key :
         {"vipUser", "openedOffer", "firstTimeGPGKey", "minigameRagequitKey", "FinishTutoria",
          "IsOverTutorial", "PlayerSaveAnomalyDetected", "rewardPending", "playTime"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    }
    for (const char* key :
         {"challengeActive", "ChallengeInvertInput", "ChallengeConditionSavedValueInt",
          "ChallengeConditionSavedValue", "selectedLanguage", "bankLvl", "playerVictories",
          "tutorial_mercenary_8", "attackFormation_Index_49", "bankNotification", "lastVersionMicro"}) {
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    }
    // The markers survived the first reset, so their absence now can only come from passing true.
    P::ResetStats(true);
    EXPECT_FALSE(Prefs::HasKey("TutorialStep_33"));
    EXPECT_FALSE(Prefs::HasKey("Reset_TutorialStep_2"));
}

// After a reset nothing of the old progress may come back, not even through a saver that runs before
// the next load.
TEST_F(PlayerStateLoadingTest, ResetThenCheckpointAndReloadGivesTheDefaults) {
    SetProgress();
    P::playTime = 4.0f;
    SaveEveryGroup();
    // A reset has to clear the static fields as well as the keys. The savers run again below, and
    // if WallLvl were still 31 in memory they would write it straight back into the emptied store.
    P::ResetStats(false);
    P::playTime = 5.0f;
    SaveEveryGroup();
    Step();
    ReopenStore();
    P::ResetStatics();
    P::LoadInitial(false);

    EXPECT_EQ(P::playerMoney(), 0.0f);
    EXPECT_EQ(P::playerGems(), 0);
    EXPECT_EQ(P::playerWave(), 1);
    EXPECT_EQ(P::playerLevel, 1);
    EXPECT_EQ(P::playerExp, 50.0f);
    EXPECT_EQ(P::WallLvl, 0);
    EXPECT_EQ(P::TowerLvl, 1);
    EXPECT_EQ(P::heroeSelected[0], HeroeType::None);
    EXPECT_EQ(P::heroeLvl[6], 0);
    EXPECT_EQ(P::UnitsTechSpear[0], 0);
    EXPECT_FALSE(P::UnitsTechMercenary[0]);
    EXPECT_EQ(P::GeneralTechBase_IncomeKill, 0);
    EXPECT_FALSE(P::CitiesConquered[5]);
    EXPECT_FALSE(P::tutorialSteps[27]);
    EXPECT_TRUE(P::isSfx);
    EXPECT_FALSE(P::isFastForward);
    EXPECT_TRUE(P::cardEffectArray.empty());
    EXPECT_TRUE(P::vipUser()) << "the entitlement survives a reset";
}

TEST_F(PlayerStateLoadingTest, ResetOnRequestAtLoading) {
    SetProgress();
    P::playTime = 4.0f;
    SaveEveryGroup();
    P::LoadInitial(true);
    EXPECT_EQ(P::WallLvl, 0);
    EXPECT_EQ(P::playerWave(), 1);
    // Reopening would bring the old wallLvl back from the file if the deletion had not been
    // flushed.
    ReopenStore();
    EXPECT_FALSE(Prefs::HasKey("wallLvl")) << "the reset is flushed";
}

// The developer switch wipes the whole store; nothing the process still holds may come back.
TEST_F(PlayerStateLoadingTest, WipingTheWholeStoreStartsFromNothing) {
    SetProgress();
    P::playTime = 500.0f;
    SaveEveryGroup();
    // This switch goes further than ResetStats: even vipUser, which a reset keeps, is gone after
    // the load.
    P::resetGame = true;
    P::LoadInitial(false);
    EXPECT_FALSE(P::vipUser());
    EXPECT_EQ(P::playerWave(), 1);
    // Adds to the field instead of setting it, so a leftover total shows. If the wipe had kept the
    // 500 seconds in memory, the checkpoint would store 500.5; the expected 0.5 means counting
    // began again at zero.
    P::playTime += 0.5f;  // a frame of play
    P::CheckpointSave();
    ReopenStore();
    EXPECT_EQ(Prefs::GetFloat("playTime", -1.0f), 0.5f);
    // The -1 default shows that the key exists again and holds 0, whereas wallLvl below is missing
    // altogether.
    EXPECT_EQ(Prefs::GetInt("vipUser", -1), 0);
    EXPECT_FALSE(Prefs::HasKey("wallLvl"));
}

// Covers two kinds of damage. The wall, tower and coin keys hold another type than the one loading
// asks for; the hero and card keys hold numbers outside their enums, and the experience is not a
// number. These six values account for the minimum of six error lines.
TEST_F(PlayerStateLoadingTest, UnreadableValuesLoadTheirDefaultsWithAnErrorLine) {
    engine::Log::SetEchoToStderr(false);
    Prefs::SetFloat("wallLvl", 5.0f);
    Prefs::SetString("towerLvl", "high");
    Prefs::SetInt("playerMoney", 300);
    Prefs::SetInt("heroSelected_0", 99);
    Prefs::SetInt("playerCardsEffect_0", -4);
    // One card is stored, so its unreadable effect becomes a single None entry and the list keeps
    // its length.
    Prefs::SetInt("playerCards", 1);
    Prefs::SetFloat("playerExp", NAN);
    const int errors = engine::Log::Count(engine::LogType::Error);
    P::LoadInitial(false);
    EXPECT_EQ(P::WallLvl, 0);
    EXPECT_EQ(P::TowerLvl, 1);
    EXPECT_EQ(P::playerMoney(), 0.0f);
    EXPECT_EQ(P::heroeSelected[0], HeroeType::None);
    EXPECT_EQ(P::cardEffectArray, std::vector<CardEffect>{CardEffect::None});
    EXPECT_EQ(P::playerExp, 50.0f);
    EXPECT_GE(engine::Log::Count(engine::LogType::Error) - errors, 6);
}

TEST_F(PlayerStateLoadingTest, CorruptStoreFileLoadsTheDefaults) {
    engine::Log::SetEchoToStderr(false);
    const std::string path = Prefs::FilePath();
    // The store is closed before its file is overwritten, so that the open store and the test do
    // not both work on the same file.
    Prefs::Close();
    {
        // The enclosing block destroys the stream, which flushes and closes the file before Open
        // reads it.
        std::ofstream garbage(path, std::ios::binary | std::ios::trunc);
        garbage << "this is not a preference store" << std::string(4096, '\x7f');
    }
    // Counted before Open, because the error may be logged while opening the file and not only
    // while loading from it.
    const int errors = engine::Log::Count(engine::LogType::Error);
    Prefs::Open(path);
    P::LoadInitial(false);
    EXPECT_GT(engine::Log::Count(engine::LogType::Error), errors);
    EXPECT_EQ(P::playerWave(), 1);
    EXPECT_EQ(P::TowerLvl, 1);
    EXPECT_EQ(P::playerExp, 50.0f);
}

// ---------------------------------------------------------------------------------------------
// Version check and migration

TEST_F(PlayerStateLoadingTest, VersionCheckRecordsTheVersionAndMigratesOnlyOnce) {
    // A version with two parts records its third as 0. Wave 35 contains three full tens, which is
    // where the factor 3 in the expected gems comes from.
    engine::Device::SetApplicationVersion("2.1");
    Prefs::SetFloat("playerMoney", 10.0f);
    Prefs::SetInt("playerWave", 35);
    P::LoadInitial(false);
    ASSERT_TRUE(P::CheckNewVersionBalance(false));
    EXPECT_EQ(Prefs::GetInt("legacyUser"), 1);
    EXPECT_EQ(Prefs::GetInt("lastVersionMajor", -1), 2);
    EXPECT_EQ(Prefs::GetInt("lastVersionMinor", -1), 1);
    EXPECT_EQ(Prefs::GetInt("lastVersionMicro", -1), 0);
    EXPECT_EQ(Prefs::GetInt("playerGems"), 3 * ConfigPrefsController::rewardWavesGems);
    EXPECT_EQ(Prefs::GetInt("playerVictories", -1), 4);
    EXPECT_EQ(Prefs::GetInt("playerVictoriesMap", -1), 0);
    EXPECT_TRUE(currencyGained.empty()) << "the migration sets gems directly";

    // Changes the gems by hand so that a repeated migration would be visible. The version keys now
    // exist, so the second check returns false and leaves the 1 alone.
    Prefs::SetInt("playerGems", 1);
    EXPECT_FALSE(P::CheckNewVersionBalance(false));
    EXPECT_EQ(Prefs::GetInt("playerGems"), 1);
}

TEST_F(PlayerStateLoadingTest, VersionCheckLeavesFreshOrResetSavesAlone) {
    // The text after the micro number is ignored: "7-beta" is recorded as 7. The version is stored
    // even though the check reports no migration.
    engine::Device::SetApplicationVersion("3.0.7-beta");
    EXPECT_FALSE(P::CheckNewVersionBalance(false)) << "no coins stored: a first run";
    EXPECT_EQ(Prefs::GetInt("lastVersionMicro"), 7);
    Prefs::DeleteAll();
    // With the version keys deleted and coins stored, the save looks like one due for migration.
    // Only the true argument, for a save that was just reset, holds it back.
    Prefs::SetFloat("playerMoney", 10.0f);
    EXPECT_FALSE(P::CheckNewVersionBalance(true));
    EXPECT_FALSE(Prefs::HasKey("legacyUser"));
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("lastVersionMajor"), 3) << "the version check flushes";
}

TEST_F(PlayerStateLoadingTest, MigrationChargesWhatWasBoughtAndCapsTheTechnologies) {
    // Wave 301: 30 tens. Hero 3 (100 gems) at level 25 paid 20 levels at 1 gem and 5 at 2.
    P::playerWave(301);
    Prefs::SetInt("heroLevel_3", 25);
    Prefs::SetInt("citiesConquered_4", 1);
    Prefs::SetInt("citiesConquered_9", 1);
    Prefs::SetInt("playerLevel", 6);
    Prefs::SetInt("generalPowersWarCry", 4);  // level 6 reaches two war-cry unlocks
    Prefs::SetInt("generalWallHp", 30);       // above the base maximum of 25
    // Feeds the points sum below. Level 6 earns 3 * 5 = 15 points, while the kept levels cost 25
    // for the wall, 2 for hero damage and 3 * 2 for the war cry, 33 together. 15 - 33 is negative,
    // so the result stops at 0.
    Prefs::SetInt("generalHeroDamage", 2);
    P::MakeLegacyBalance();
    // Thirty tens of waves pay 150 gems, 5 for each ten. Taking off the hero's price of 100 and
    // its 20 * 1 + 5 * 2 = 30 for levels leaves 20.
    EXPECT_EQ(Prefs::GetInt("playerGems"), 150 - 100 - 30);
    EXPECT_EQ(Prefs::GetInt("playerVictories"), 0);
    // Counts the conquered cities, here 4 and 9.
    EXPECT_EQ(Prefs::GetInt("playerVictoriesMap"), 2);
    EXPECT_EQ(Prefs::GetInt("generalPowersWarCry"), 2);
    EXPECT_EQ(Prefs::GetInt("generalWallHp"), 25);
    // 3 points per level above the first, less what the kept levels cost.
    EXPECT_EQ(Prefs::GetInt("playerExpPoints", -1), std::max(3 * 5 - (25 + 2 + 3 * 2), 0));
    EXPECT_EQ(Prefs::GetFloat("playerExp", -1.0f), 0.0f);

    // Deductions beyond the wave gems leave 5 gems.
    Prefs::SetInt("heroLevel_0", 1);
    // The deductions already took 130 of the 150 gems, and owning hero 0 as well pushes them past
    // the total. The result is the minimum of 5, neither zero nor a negative number.
    P::MakeLegacyBalance();
    EXPECT_EQ(Prefs::GetInt("playerGems"), 5);
}

// An anomaly reset in a scene that asked for none deletes the version keys while loading writes the
// coins again, so the version check then migrates the emptied save.
TEST_F(PlayerStateLoadingTest, AnomalyResetIsFollowedByAMigrationOfTheEmptiedSave) {
    engine::Device::SetApplicationVersion("1.4.2");
    Prefs::SetInt("wallLvl", 250);
    Prefs::SetInt("archersLvl", 130);
    Prefs::SetInt("towerLvl", 130);
    Prefs::SetInt("catapultLvl", 130);
    // A recorded version would normally prevent the migration. The anomaly reset removes this key
    // during LoadInitial, which is why the check that follows still returns true.
    Prefs::SetInt("lastVersionMajor", 1);
    Prefs::SetFloat("playerMoney", 99999.0f);
    P::LoadInitial(false);
    ASSERT_TRUE(P::CheckNewVersionBalance(false));
    // The migration changes the store, so a second load brings its result into the static fields.
    // Wave 1 has no full ten behind it, so the gems are the same minimum of 5.
    P::LoadInitial(false);
    EXPECT_EQ(P::playerWave(), 1);
    EXPECT_EQ(P::playerGems(), 5);
    EXPECT_EQ(Prefs::GetInt("legacyUser"), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The reset with the game's own wiring and the holders that write saved state back on their own: the
// time manager with the tavern's quest timer, and a running offer.
class PlayerStateResetTest : public testsupport::GameTest {
  protected:
    // The base fixture is set up first, and the clock is fixed before any component is created, so
    // the time source and the manager never see real time passing. TearDown goes the other way and
    // resets the device before the base cleans up.
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetClockOverride([] { return 1700000000.0; });
        host = engine::GameObject::Create("ZandoltEngine");
        host->AddComponent<ZandoltEngineTimeRetriever>()->Initialize({}, true, false);
        host->AddComponent<ZandoltTimeManager>();
        ZandoltInjector::GetAndSetObjectComponent<ZandoltEngineTimeRetriever>(*host);
        manager = ZandoltInjector::GetAndSetObjectComponent<ZandoltTimeManager>(*host).get();
    }
    void TearDown() override {
        engine::Device::Reset();
        GameTest::TearDown();
    }
    // Plain pointers filled in by SetUp; the fixture does not delete what they point to.
    engine::GameObject* host = nullptr;
    ZandoltTimeManager* manager = nullptr;
};

TEST_F(PlayerStateResetTest, TheCheckpointAfterAResetWritesBackNoTimerAndNoOffer) {
    Prefs::SetFloat(TavernController::timerKey, 5000.0f);
    Prefs::SetFloat(OfferController::offerTimeLeftKey, 300.0f);
    // A key the reset knows nothing about. It must survive, which shows that ResetStats removes
    // chosen keys and does not empty the store.
    Prefs::SetString("keptTimer", "untouched");
    manager->Initialize({}, false);
    const auto questTimer = TavernController::DailyTimer();
    ASSERT_TRUE(manager->AddExistingTimer(questTimer));
    auto* offer = engine::GameObject::Create("Offer")->AddComponent<OfferController>();
    ASSERT_TRUE(offer->offerActive);
    Step(2);
    P::playTime = 3.0f;
    P::CheckpointSave();
    // The limits lie well below the seeded 5000 and 300 because both keep counting down. These
    // checks prove that the checkpoint does write the timer and the offer, so their absence after
    // the reset means something.
    ASSERT_GT(Prefs::GetFloat(TavernController::timerKey), 4000.0f);
    ASSERT_GT(Prefs::GetFloat(OfferController::offerTimeLeftKey), 200.0f);

    // The timer and the offer are still alive and hold the old remaining times. Deleting their
    // keys is not enough: the reset must also reach these objects, or the next checkpoint would
    // store the old times again.
    P::ResetStats(true);
    Step(2);
    P::playTime = 4.0f;
    P::CheckpointSave();

    // A new player's quest timer starts finished; the offer never ran.
    EXPECT_EQ(Prefs::GetFloat(TavernController::timerKey, -1.0f), 0.0f);
    // Looks at the same timer object that ran before the reset, so it was stopped in place and not
    // replaced by another.
    EXPECT_FALSE(questTimer->running());
    EXPECT_FALSE(Prefs::HasKey(OfferController::offerTimeLeftKey));
    EXPECT_FALSE(offer->offerActive);
    EXPECT_EQ(Prefs::GetString("keptTimer"), "untouched");
}

}  // namespace
}  // namespace game
