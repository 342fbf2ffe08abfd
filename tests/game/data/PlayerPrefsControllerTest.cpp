/*
 * Checks that the player state held in static members of PlayerPrefsController and its copy in the
 * PlayerPrefs store stay in step. A test typically sets members, calls a setter or saver, then
 * reads the store directly or reopens it to see what had reached the disk. Savers write their
 * group of keys and end with a checkpoint, which writes the play time, saves the timers and
 * flushes. A second checkpoint at an unchanged play time is skipped, so some tests advance
 * playTime to get a real one.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/data/PlayerManager.h"
#include "game/data/PlayerPrefsController.h"
#include "game/data/PlayerStateFixture.h"

namespace game {
namespace {

using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;

class PlayerPrefsControllerTest : public testsupport::PlayerStateTest {};

// ---------------------------------------------------------------------------------------------
// Currency setters

TEST_F(PlayerPrefsControllerTest, MoneySetterMeasuresAgainstTheStoredValue) {
    // Seeding only the store makes the two candidates for the old value differ: going to 150 must
    // report 50, while measuring from memory would report 150. The step down to 120 is reported as
    // a negative amount, -30, and the repeated 120 reports nothing.
    Prefs::SetFloat("playerMoney", 100.0f);  // the mirror still holds 0
    P::playerMoney(150.0f);
    P::playerMoney(120.0f);
    P::playerMoney(120.0f);
    EXPECT_EQ(moneyGained, std::vector<float>{50.0f});
    EXPECT_EQ(moneySpent, std::vector<float>{-30.0f});
    EXPECT_EQ(P::playerMoney(), 120.0f);
    EXPECT_EQ(Prefs::GetFloat("playerMoney"), 120.0f);

    // A reset deleted the key while memory held coins: the whole new value counts as gained.
    Prefs::DeleteKey("playerMoney");
    // Memory still holds 120, so a difference taken from it would be 380. The missing key counts
    // as 0 instead.
    P::playerMoney(500.0f);
    EXPECT_EQ(moneyGained, (std::vector<float>{50.0f, 500.0f}));
}

TEST_F(PlayerPrefsControllerTest, GemSetterMeasuresAgainstTheStoredValue) {
    // Setting the stored 20 again is no change and raises neither event. Then 20 to 10 gives -10
    // and 10 to 35 gives 25.
    Prefs::SetInt("playerGems", 20);
    P::playerGems(20);
    EXPECT_TRUE(currencyGained.empty());
    EXPECT_TRUE(currencySpent.empty());
    P::playerGems(10);
    P::playerGems(35);
    EXPECT_EQ(currencySpent, std::vector<int>{-10});
    EXPECT_EQ(currencyGained, std::vector<int>{25});
    EXPECT_EQ(P::playerGems(), 35);
    EXPECT_EQ(Prefs::GetInt("playerGems"), 35);
}

// The direct setters update memory and store but skip the gained and spent callbacks, so other
// tests use them to set up a balance.
TEST_F(PlayerPrefsControllerTest, DirectSettersWriteWithoutEvents) {
    P::playerMoneyDirect(75.0f);
    P::playerGemsDirect(9);
    EXPECT_EQ(P::playerMoney(), 75.0f);
    EXPECT_EQ(Prefs::GetFloat("playerMoney"), 75.0f);
    EXPECT_EQ(P::playerGems(), 9);
    EXPECT_EQ(Prefs::GetInt("playerGems"), 9);
    EXPECT_TRUE(moneyGained.empty() && moneySpent.empty() && currencyGained.empty() && currencySpent.empty());
}

TEST_F(PlayerPrefsControllerTest, AFailingListenerDoesNotLoseTheWrite) {
    engine::Log::SetEchoToStderr(false);
    // The exception must not leave the setter, or the test would fail at the call, and the new
    // amount must still reach both the store and memory.
    P::services.moneyGained = [](float) { throw std::runtime_error("listener failed"); };
    P::playerMoney(40.0f);
    EXPECT_EQ(Prefs::GetFloat("playerMoney"), 40.0f);
    EXPECT_EQ(P::playerMoney(), 40.0f);
}

TEST_F(PlayerPrefsControllerTest, ResetXpRefundsTechnologiesAndChargesGems) {
    P::playerGemsDirect(50);
    P::playerExpPoints(2);
    P::GeneralTechBase_WallHp = 4;
    P::GeneralTechArmy_HeroDamage = 3;
    P::GeneralTechPowers_WarCry = 2;
    P::GeneralTechPowers_ArchersShower = 1;
    P::playTime = 1.0f;
    // The argument is the gem price: 50 - 12 leaves 38, and the charge is reported as -12. The
    // refund brings the points from 2 to 18.
    P::ResetXP(12);
    // 4 + 3 points of the base and army groups, 3 per power level.
    EXPECT_EQ(P::playerExpPoints(), 2 + 4 + 3 + 3 * 2 + 3 * 1);
    EXPECT_EQ(P::playerGems(), 38);
    EXPECT_EQ(currencySpent, std::vector<int>{-12});
    EXPECT_EQ(P::GeneralTechBase_WallHp, 0);
    // The -1 fallback tells a stored 0 from a missing key, so this shows the cleared levels were
    // written and not just reset in memory.
    EXPECT_EQ(Prefs::GetInt("generalWallHp", -1), 0);
    EXPECT_EQ(Prefs::GetInt("generalPowersWarCry", -1), 0);
    ASSERT_NE(FindEvent("spentHard"), nullptr);
    EXPECT_EQ(FindEvent("spentHard")->values, (std::vector<std::string>{"Reset Habilities", "12"}));
}

TEST_F(PlayerPrefsControllerTest, LevelUpAddsALevelAndItsPoints) {
    P::playerLevel = 4;
    P::playerExp = 33.0f;
    P::playerExpPoints(1);
    // Experience restarts at 0 instead of carrying over the 33, and the level brings 3 points,
    // from 1 to 4.
    P::SaveLevelUp();
    EXPECT_EQ(P::playerLevel, 5);
    EXPECT_EQ(P::playerExp, 0.0f);
    EXPECT_EQ(P::playerExpPoints(), 4);
    EXPECT_EQ(Prefs::GetInt("playerLevel"), 5);
    EXPECT_EQ(Prefs::GetFloat("playerExp", -1.0f), 0.0f);
    EXPECT_EQ(Prefs::GetInt("playerExpPoints"), 4);
}

// ---------------------------------------------------------------------------------------------
// Group savers

std::vector<std::string> Indexed(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Keeps order and duplicates. The heroLevel_ keys are in both camp and characters, so everyKey
// holds them twice; that only repeats a check.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(PlayerPrefsControllerTest, EachGroupSaverWritesItsKeysOnly) {
    const std::vector<std::string> stats{"playerLevel", "playerExp"};
    const std::vector<std::string> camp =
        Join({{"wallLvl", "archersLvl"},
              Indexed("heroSelected_", 2),
              Indexed("heroLevel_", 7),
              Indexed("towerAmmo_", 6),
              {"towerLvl", "towerAmmoSmallLvl", "towerAmmoBigLvl"},
              Indexed("catapultAmmo_", 2),
              {"catapultLvl", "catapultAmmoSmallLvl", "catapultAmmoBigLvl"}});
    const std::vector<std::string> general{
        "generalTowerDamage",        "generalCatapultDamage", "generalArchersRange",
        "generalArchersDamage",      "generalWallHp",         "generalIncomeColony",
        "generalIncomeKill",         "generalExperienceKill", "generalMeleeDamage",
        "generalRangedDamage",       "generalSiegeDamage",    "generalSiegeHealth",
        "generalSpawnCooldown",      "generalHeroHealth",     "generalHeroDamage",
        "generalMercenaryCost",      "generalPowersWarCry",   "generalPowersCatapultsShower",
        "generalPowersArchersShower"};
    const std::vector<std::string> units =
        Join({Indexed("unitsTechSpear_", 7), Indexed("unitsTechMelee_", 10), Indexed("unitsTechRanged_", 5),
              Indexed("unitsTechMounted_", 4), Indexed("unitsTechSiege_", 4)});
    const std::vector<std::string> map =
        Join({Indexed("citiesConquered_", 121), Indexed("citiesLevel_", 121), Indexed("citiesStars_", 121)});
    const std::vector<std::string> characters = Join({Indexed("mercenary_", 9), Indexed("heroLevel_", 7)});
    const std::vector<std::string> tutorial =
        Join({Indexed("tutorialStep_", 28), {"tutorialSpecialArmy", "tutorialSpecialElephants"}});
    const std::vector<std::string> formation{"attackFormation_Type_0", "attackFormation_Index_0",
                                             "attackFormation_Type_1", "attackFormation_Index_1"};
    // Only index 0 appears because the card arrays set before the loop hold one card; the two must
    // be changed together.
    const std::vector<std::string> cards{"playerCards", "playerCardsEffect_0", "playerCardsGrade_0"};
    const std::vector<ArmyType> types{ArmyType::Heroe, ArmyType::Mercenary};
    const std::vector<int> indices{3, 4};

    struct Case {
        std::string name;
        std::function<void()> save;
        std::vector<std::string> writes;
    };
    const std::vector<Case> cases{
        {"SavePlayerStats", [] { P::SavePlayerStats(); }, stats},
        {"SaveFinishedWave", [] { P::SaveFinishedWave(); }, stats},
        {"SaveDefenceStats", [] { P::SaveDefenceStats(); }, camp},
        {"SaveBoughtBuilding", [] { P::SaveBoughtBuilding(); }, Join({camp, stats})},
        {"SaveGeneralBonus", [] { P::SaveGeneralBonus(); }, general},
        {"SaveBoughtGeneralTech", [] { P::SaveBoughtGeneralTech(); }, Join({general, stats})},
        {"SaveUnitsTech", [] { P::SaveUnitsTech(); }, units},
        {"SaveBoughtUnitTech", [] { P::SaveBoughtUnitTech(); }, Join({units, stats})},
        {"SaveMap", [] { P::SaveMap(); }, map},
        {"SaveCharacters", [] { P::SaveCharacters(); }, characters},
        {"SaveJustCharacters", [] { P::SaveJustCharacters(); }, characters},
        {"SaveCitiesConquered", [] { P::SaveCitiesConquered(); }, Join({map, characters, stats})},
        {"SaveAttackFormation", [&] { P::SaveAttackFormation(types, indices); }, formation},
        {"SaveStartInvasion", [&] { P::SaveStartInvasion(types, indices); }, Join({formation, stats})},
        {"SaveJustTutorial", [] { P::SaveJustTutorial(); }, tutorial},
        {"SaveTutorial", [] { P::SaveTutorial(); }, tutorial},
        {"SaveAudio", [] { P::SaveAudio(); }, {"isSfx", "isMusic"}},
        {"SaveSoundPrefs", [] { P::SaveSoundPrefs(); }, {"isSfx", "isMusic"}},
        {"SaveSpeed", [] { P::SaveSpeed(); }, {"isSpeedFast"}},
        {"SaveSpeedPrefs", [] { P::SaveSpeedPrefs(); }, {"isSpeedFast"}},
        {"SaveJustCards", [] { P::SaveJustCards(); }, cards},
        {"SaveCards", [] { P::SaveCards(); }, cards},
        {"SaveJustMoney", [] { P::SaveJustMoney(10.0f); }, {"playerMoney"}},
    };
    // The keys searched for unwanted writes. A key missing here goes unnoticed when the wrong
    // saver writes it, so new groups must be added. playTime is left out because every saver
    // writes it through its checkpoint.
    const std::vector<std::string> everyKey = Join({stats,
                                                    camp,
                                                    general,
                                                    units,
                                                    map,
                                                    characters,
                                                    tutorial,
                                                    formation,
                                                    cards,
                                                    {"isSfx", "isMusic", "isSpeedFast"},
                                                    {"playerMoney"}});
    P::cardEffectArray = {CardEffect::TowerDamage};
    P::cardGradeArray = {CardGrade::Gold};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the store means that a key found afterwards was written by this saver and not
        // by an earlier one.
        Prefs::DeleteAll();
        // At an unchanged play time the checkpoint would be skipped, and the playTime key just
        // deleted would not come back.
        P::playTime += 1.0f;
        c.save();
        const std::set<std::string> writes(c.writes.begin(), c.writes.end());
        for (const std::string& key : everyKey) EXPECT_EQ(Prefs::HasKey(key), writes.contains(key)) << key;
        // Every saver ends with a checkpoint.
        EXPECT_EQ(Prefs::GetFloat("playTime"), P::playTime);
    }
}

TEST_F(PlayerPrefsControllerTest, CardSaverKeepsNoMoreThanTheOwnedCards) {
    P::cardEffectArray = {CardEffect::MeleeDamage, CardEffect::TowerDamage, CardEffect::SkillCooldown,
                          CardEffect::ArcherDamage, CardEffect::HeroesDamage};
    P::cardGradeArray = {CardGrade::Bronze, CardGrade::Silver, CardGrade::Gold, CardGrade::Gold,
                         CardGrade::Silver};
    P::SaveJustCards();
    // Saving three cards over five must lower the stored count to 3. Loading goes by that count,
    // so the dropped cards do not return, whatever is still stored under indices 3 and 4.
    P::cardEffectArray.resize(3);
    P::cardGradeArray.resize(3);
    P::SaveJustCards();
    EXPECT_EQ(Prefs::GetInt("playerCards"), 3);
    EXPECT_EQ(Prefs::GetInt("playerCardsEffect_2"), static_cast<int>(CardEffect::SkillCooldown));
    EXPECT_EQ(Prefs::GetInt("playerCardsGrade_1"), static_cast<int>(CardGrade::Silver));
    P::LoadInitial(false);
    EXPECT_EQ(P::cardEffectArray.size(), 3u);
    EXPECT_EQ(P::cardGradeArray[2], CardGrade::Gold);
}

TEST_F(PlayerPrefsControllerTest, FormationWithFewerIndicesThanSlotsIsSavedWithoutThem) {
    engine::Log::SetEchoToStderr(false);
    // Two types but one index: slot 0 gets both, slot 1 only its type. When reading back, the
    // first argument selects type (0) or index (1) and the second the slot, so the missing index
    // of slot 1 reads as its default, -1.
    P::SaveAttackFormation({ArmyType::Soldier, ArmyType::Heroe}, {6});
    EXPECT_EQ(P::LoadAttackFormation(0, 1), static_cast<int>(ArmyType::Heroe));
    EXPECT_EQ(P::LoadAttackFormation(1, 0), 6);
    EXPECT_EQ(P::LoadAttackFormation(1, 1), -1);
    EXPECT_GE(engine::Log::Count(engine::LogType::Error), 1);
}

// ---------------------------------------------------------------------------------------------
// Checkpoints

TEST_F(PlayerPrefsControllerTest, CheckpointWritesPlayTimeTimersAndFlushes) {
    P::playTime = 12.5f;
    P::WallLvl = 9;
    P::SaveDefenceStats();
    EXPECT_EQ(timerSaves, 1);
    EXPECT_EQ(P::lastCheckpointPlayTime, 12.5f);
    // Reopening discards what had not reached the disk, so the values read below show that the
    // saver's own checkpoint flushed them.
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("wallLvl"), 9);
    EXPECT_EQ(Prefs::GetFloat("playTime"), 12.5f);
}

TEST_F(PlayerPrefsControllerTest, CheckpointWithoutPlayTimeTakesTheStoredOne) {
    Prefs::SetFloat("playTime", 42.0f);
    // Any value other than 42 keeps this checkpoint from counting as a repeat. With no play time
    // in memory the stored total must be adopted, not overwritten.
    P::lastCheckpointPlayTime = 3.0f;
    P::CheckpointSave();
    EXPECT_EQ(P::playTime, 42.0f);
    EXPECT_EQ(P::lastCheckpointPlayTime, 42.0f);
}

TEST_F(PlayerPrefsControllerTest, SecondCheckpointOfAFrameIsSkippedButItsWritesAreFlushedAtTheFrameEnd) {
    int debugLines = 0;
    const int listener = engine::Log::AddListener([&](const engine::LogMessage& m) {
        if (m.text.rfind("Checkpoint! ", 0) == 0) ++debugLines;
    });
    P::services.debugEnabled = [] { return true; };

    // Outside a frame: the skipped checkpoint has not flushed yet.
    P::playTime = 5.0f;
    // SaveAudio runs a full checkpoint at play time 5. SaveSpeed follows at the same play time, so
    // its checkpoint is skipped and isSpeedFast is lost when the store is reopened.
    P::SaveAudio();
    P::isFastForward = true;
    P::SaveSpeed();
    EXPECT_EQ(timerSaves, 1);
    EXPECT_EQ(debugLines, 1);
    ReopenStore();
    EXPECT_TRUE(Prefs::HasKey("isSfx"));
    EXPECT_FALSE(Prefs::HasKey("isSpeedFast"));

    // Inside a frame: both groups are on disk once the frame has ended.
    struct TwoSavers : engine::Behaviour {
        void Update() override {
            // Moving from 5 to 6 lets the first saver run its checkpoint, while the second is
            // skipped again. The debug lines therefore rise from 1 to 2, not 3.
            P::playTime += 1.0f;
            P::SaveAudio();
            P::SaveSpeed();
        }
    };
    engine::GameObject::Create("savers")->AddComponent<TwoSavers>();
    Step();
    EXPECT_EQ(debugLines, 2);
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("isSpeedFast"), 1);
    EXPECT_EQ(Prefs::GetFloat("playTime"), 6.0f);
    // The listener captures debugLines by reference, so it must be removed before that local goes
    // out of scope.
    engine::Log::RemoveListener(listener);
}

TEST_F(PlayerPrefsControllerTest, SkippedCheckpointFlushesAtOnceOnFocusLossAndQuit) {
    P::playTime = 5.0f;
    P::SaveAudio();
    // Play time stays at 5 from here on, so the checkpoints of SaveSpeed and SaveDefenceStats are
    // both repeats. No frame is stepped either, which means that only an immediate flush can put
    // their keys on disk.
    engine::Application::SendFocus(false);
    P::isFastForward = true;
    P::SaveSpeed();
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("isSpeedFast"), 1);

    engine::Application::SendFocus(true);
    engine::Application::Quit();
    P::WallLvl = 3;
    P::SaveDefenceStats();
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("wallLvl"), 3);
}

TEST_F(PlayerPrefsControllerTest, SavedStateSurvivesAProcessKilledRightAfterACheckpoint) {
    const std::string path = Prefs::FilePath();
    // Closed before the fork so that parent and child do not share an open store; each opens it by
    // path.
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Prefs::Open(path);
        P::playTime = 30.0f;
        P::playerGemsDirect(77);
        P::WallLvl = 14;
        P::SaveDefenceStats();
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to flush. Only
        // what the checkpoint already wrote can survive.
        raise(SIGKILL);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Prefs::Open(path);
    // The child changed its own copy of memory, so the 14 and 77 can reach the parent only through
    // the file.
    P::LoadInitial(false);
    EXPECT_EQ(P::WallLvl, 14);
    EXPECT_EQ(P::playerGems(), 77);
    EXPECT_EQ(Prefs::GetFloat("playTime"), 30.0f);
}

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(PlayerPrefsControllerTest, EmpireAndConquestCountAlwaysIncludeTheCapital) {
    EXPECT_EQ(P::GetCitiesConqueredCount(), 1);
    P::CitiesStars[0] = 3;
    // Each of the 121 cities is worth 4 points, one for being conquered and one per star, 484 in
    // all. The capital alone with three stars gives 100 * 4 / 484, about 0.83 percent.
    EXPECT_NEAR(P::GetEmpireCompleted(), 400.0f / 484.0f, 1e-5f);
    for (std::size_t i = 0; i < P::CitiesConquered.size(); ++i) {
        P::CitiesConquered[i] = true;
        P::CitiesStars[i] = 3;
    }
    EXPECT_EQ(P::GetCitiesConqueredCount(), 121);
    EXPECT_NEAR(P::GetEmpireCompleted(), 100.0f, 1e-3f);
}

TEST_F(PlayerPrefsControllerTest, SmallQueries) {
    P::heroeSelected = {HeroeType::None, HeroeType::Vesta};
    EXPECT_TRUE(P::CheckHeroSelected(HeroeType::Vesta));
    EXPECT_FALSE(P::CheckHeroSelected(HeroeType::Gladiator));
    // The lists differ only in the middle element; the one that contains 2 is refused.
    EXPECT_TRUE(P::ValidateList({3, 1, 4}, 2));
    EXPECT_FALSE(P::ValidateList({3, 2, 4}, 2));

    // Different levels make a swapped position visible. The list order is not that of the general
    // keys in the saver test, where generalArchersRange comes third and generalWallHp fifth.
    P::GeneralTechBase_WallHp = 5;
    P::GeneralTechBase_ArchersRange = 7;
    P::GeneralTechPowers_ArchersShower = 2;
    P::UpdateSkills();
    ASSERT_EQ(P::generalTechBaseArmyList.size(), 16u);
    EXPECT_EQ(P::generalTechBaseArmyList[2], 5);  // wall life comes before the archers
    EXPECT_EQ(P::generalTechBaseArmyList[4], 7);
    EXPECT_EQ(P::generalTechPowersList, (std::vector<int>{0, 0, 2}));

    // Unmuting goes back to the stored preferences: music stays off because 0 is stored, while
    // isSfx, not stored here, takes its default of on. Muting must therefore not write to the
    // store.
    Prefs::SetInt("isMusic", 0);
    P::MuteGame();
    EXPECT_FALSE(P::isSfx || P::isMusic);
    P::UnmuteGame();
    EXPECT_TRUE(P::isSfx);
    EXPECT_FALSE(P::isMusic);

    // This value reads the other way round from a plain flag: true before it is set, false once 1
    // is stored.
    EXPECT_TRUE(PlayerManager::GetValueBool("FinishTutoria"));
    PlayerManager::SetValue("FinishTutoria", 1);
    EXPECT_FALSE(PlayerManager::GetValueBool("FinishTutoria"));
    EXPECT_EQ(PlayerManager::GetValue("IAP_1"), 0);
}

}  // namespace
}  // namespace game
