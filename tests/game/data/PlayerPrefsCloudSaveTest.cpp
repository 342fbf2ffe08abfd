/*
 * Checks how a player's progress is written as one JSON document and restored from it, or from an
 * older text of separated fields. Progress lives in three places: the static fields of
 * PlayerPrefsController, the key store in memory and the store's file. Most tests fill these with
 * known values, write a document, alter or wipe something, read back and compare documents. Where
 * the file itself matters, the store is reopened, and the static fields are reloaded if they are
 * checked too. The table at the end feeds both readers texts they must refuse and checks that none
 * of the three places changed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "support/GameTest.h"
#include "support/StoreLock.h"

namespace {

using game::PlayerPrefsController;
using P = PlayerPrefsController;
using Prefs = engine::PlayerPrefs;
using Json = nlohmann::ordered_json;

// Compares the store at the level of its file, which reading keys back could not do. Binary mode
// keeps line endings as they are, and a file that cannot be opened gives an empty string.
std::string FileBytes() {
    std::ifstream in(Prefs::FilePath(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Progress with a distinct value in every field the document carries, saved to the store file.
void FillProgress() {
    P::playTime = 3600.5f;
    // The fraction is there to be lost: the document carries whole coins, so a restored game holds
    // 144307.
    P::playerMoneyDirect(144307.9f);
    P::playerGemsDirect(321);
    P::playerWave(57);
    P::playerExpPoints(12);
    P::playerLevel = 9;
    P::playerExp = 40.0f;
    P::WallLvl = 14;
    P::ArchersLvl = 11;
    P::heroeSelected = {game::HeroeType::Gladiator, game::HeroeType::Vesta};
    // Gives the seven heroes levels 2 to 8. Later tests rely on the last one, heroeLvl[6], being
    // 8.
    for (std::size_t i = 0; i < P::heroeLvl.size(); ++i) P::heroeLvl[i] = static_cast<int>(i) + 2;
    P::TowerAmmo = {game::TowerAmmoType::Small, game::TowerAmmoType::Big, game::TowerAmmoType::Small,
                    game::TowerAmmoType::Small, game::TowerAmmoType::Big, game::TowerAmmoType::Small};
    P::TowerLvl = 4;
    P::TowerAmmoSmallLvl = 3;
    P::TowerAmmoBigLvl = 2;
    P::CatapultAmmo = {game::CatapultAmmoType::Small, game::CatapultAmmoType::Big};
    P::CatapultLvl = 5;
    P::CatapultAmmoSmallLvl = 6;
    P::CatapultAmmoBigLvl = 7;
    int n = 0;
    for (auto* line : {&P::UnitsTechSpear[0], &P::UnitsTechMelee[0], &P::UnitsTechRanged[0]}) *line = ++n;
    P::UnitsTechMounted[3] = 2;
    P::UnitsTechSiege[1] = 3;
    for (std::size_t i = 0; i < P::UnitsTechMercenary.size(); ++i) P::UnitsTechMercenary[i] = i % 2 == 0;
    P::GeneralTechBase_TowerDamage = 1;
    P::GeneralTechBase_ExperienceKill = 2;
    P::GeneralTechArmy_MeleeDamage = 3;
    P::GeneralTechArmy_MercenaryCost = 4;
    P::GeneralTechPowers_ArchersShower = 5;
    // The cycles of 3, 5 and 4 keep the three city lists from mirroring each other, so a mix-up
    // between them shows. The test of the older text relies on the results: city 7 has 7 % 4 = 3
    // stars, city 102 is conquered because 102 % 3 is 0, and city 104 has level 4.
    for (std::size_t c = 0; c < P::CitiesConquered.size(); ++c) {
        P::CitiesConquered[c] = c % 3 == 0;
        P::CitiesLevel[c] = static_cast<int>(c % 5);
        P::CitiesStars[c] = static_cast<int>(c % 4);
    }
    // The cycle above would give it 0 stars. Loading would then turn that into 3, and the round
    // trip would report a difference that has nothing to do with the document.
    P::CitiesStars[0] = 3;  // the capital, as loading makes it
    P::cardEffectArray.clear();
    P::cardGradeArray.clear();
    // Both lists must grow together, since a card is an effect and a grade at the same position.
    // The last card, 21, gets effect 21 % 11 = 10 and grade 21 % 3 = 0.
    for (int i = 0; i < 22; ++i) {
        P::cardEffectArray.push_back(static_cast<game::CardEffect>(i % 11));
        P::cardGradeArray.push_back(static_cast<game::CardGrade>(i % 3));
    }
    // Reading a document ends with every step done, so a step left open here would come back
    // changed.
    P::tutorialSteps.fill(true);
    P::tutorialSpecialArmy = true;
    // The assignments to static fields above change memory only. Each of these calls carries its
    // own group over to the store.
    P::SavePlayerStats();
    P::SaveDefenceStats();
    P::SaveGeneralBonus();
    P::SaveUnitsTech();
    P::SaveMap();
    P::SaveCharacters();
    P::SaveJustTutorial();
    P::SaveJustCards();

    using T = game::TavernController;
    T::challengesCompleted(3);
    T::challengeActive(1);
    T::currentChallenge(2);
    T::hasWonDaily(1);
    T::weekliesCompleted(2);
    T::dailiesCompleted(4);
    T::currentChallengeWave(6);
    T::tavernNotification(0);
    Prefs::SetFloat(T::timerKey, 5000.5f);
    Prefs::SetInt("ChallengeConditionSavedValueInt", 7);
    Prefs::SetFloat("ChallengeConditionSavedValue", 2.25f);
    game::ChallengeGameManager::invertInput(false);
    Prefs::SetInt("ChallengeTutorialDone", 1);
    P::openOffer(true);
    P::firstTimeGPG(false);
    P::offerWave(8);
    P::offerRatio(2);
    P::offerTimer(120.5f);
    P::lastOfferShown(3);
    P::offerIndex(1);
    P::indexPurchased(2);
    P::offerWaveCounter(9);
    P::rateReminder(2);
    Prefs::SetInt(P::videosSeenKey, 3);
    P::iOSModelShowInterstitial(8);
    Prefs::SetString("selectedLanguage", "en");
    for (const char* key : {"lastVersionMajor", "lastVersionMinor", "lastVersionMicro"})
        Prefs::SetInt(key, 1);
    // The value has to differ from the one read for a missing key, or a lost key would go
    // unnoticed. An empty store gives -1 for bankLvl, for example.
    for (const char* key : {"playerVictories", "playerVictoriesMap", "bankLvl", "ratedGame", "vipUser",
                            "tutorialDefendMode", "tutorialBank"})
        Prefs::SetInt(key, 1);
    Prefs::SetInt("tutorial_mercenary_4", 1);
    // Leaves nothing unsaved, which the refusal test needs when it later expects HasUnsavedChanges
    // to be false.
    Prefs::Save();
}

// The keys whose values differ between two documents, for a readable failure.
std::vector<std::string> Differences(const std::string& a, const std::string& b) {
    // Both texts must be valid JSON, as parse throws on anything else.
    const Json x = Json::parse(a);
    const Json y = Json::parse(b);
    std::vector<std::string> keys;
    // The contains check has to come first, because operator[] on a const document requires the
    // key to exist.
    for (const auto& [key, value] : x.items())
        if (!y.contains(key) || y[key] != value) keys.push_back(key);
    // Adds only keys the first document lacks, so no key is listed twice.
    for (const auto& [key, value] : y.items())
        if (!x.contains(key)) keys.push_back(key);
    return keys;
}

class PlayerPrefsCloudSaveTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        // Every line that is not an error goes into warnings, so that list may hold plain messages
        // as well.
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) {
            (m.type == engine::LogType::Error ? errors : warnings).push_back(m.text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture is destroyed.
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    // A time manager with one running timer, registered as the engine host registers its own.
    static game::ZandoltTimeManager& RunningTimeManager() {
        auto* timeManager = engine::GameObject::Create("Time")->AddComponent<game::ZandoltTimeManager>();
        game::ZandoltInjector::the().SetObject<game::ZandoltTimeManager>(engine::Ref(timeManager));
        timeManager->CreateNewTimer(100.0f, 0.0f, true, true, "");
        return *timeManager;
    }
    // Replaces only the store's contents in memory. The static fields of PlayerPrefsController
    // keep their values until ResetStatics and LoadInitial are called, so a check of those fields
    // needs both calls as well.
    static void ReopenStore() {
        Prefs::Close();
        Prefs::OpenDefault();
    }

    std::vector<std::string> errors, warnings;

  private:
    int listener_ = 0;
};

TEST_F(PlayerPrefsCloudSaveTest, AnEmptyStoreWritesEveryFieldInOrderWithTheStoredDefaults) {
    const Json doc = Json::parse(P::CloudSaveWrite());
    ASSERT_EQ(doc.size(), 532u);
    EXPECT_EQ(doc.begin().key(), "challengesCompleted");
    EXPECT_EQ((--doc.end()).key(), "tutorialBank");
    for (const auto& [key, value] : doc.items()) {
        // Searching with rfind from position 0 is a test for the prefix. The tutorialStep_ fields
        // are JSON numbers, and all the others are strings even when they hold a number.
        EXPECT_EQ(value.is_number(), key.rfind("tutorialStep_", 0) == 0) << key;
        if (!value.is_number()) {
            EXPECT_TRUE(value.is_string()) << key;
        }
    }
    // No tavern is running: its fields come from the store, with the tavern's defaults.
    EXPECT_EQ(doc["fixedCurrentChallenge"], "-1");
    EXPECT_EQ(doc["tavernNotification"], "1");
    EXPECT_EQ(doc["DailyChallengeTimer"], "86400");
    EXPECT_EQ(doc["ChallengeInvertInput"], "True");
    EXPECT_EQ(doc["firstTimeGPGKey"], "True");
    EXPECT_EQ(doc["showInterstitial"], "16");
    EXPECT_EQ(doc["bankLvl"], "-1");
    EXPECT_EQ(doc["playerWave"], "1");
    EXPECT_EQ(doc["selectedLanguage"], "");
    EXPECT_EQ(doc["tutorialStep_0"], 0);
}

TEST_F(PlayerPrefsCloudSaveTest, OwnedCardsAddTwoFieldsEachBeforeTheTutorialFields) {
    FillProgress();
    const std::string text = P::CloudSaveWrite();
    EXPECT_EQ(text.find_first_of(" \n"), std::string::npos);
    const Json doc = Json::parse(text);
    // The 22 cards add 44 fields to the 532 of an empty store. They start at position 519, so they
    // fill 519 to 562 and 13 fields follow them.
    ASSERT_EQ(doc.size(), 576u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys[574], "tutorialDefendMode");
    EXPECT_EQ(keys[575], "tutorialBank");
    EXPECT_EQ(keys[519], "cardsEffect_0");
    EXPECT_EQ(keys[520], "cardsGrade_0");
    EXPECT_EQ(doc["cardsEffect_21"], "10");
    EXPECT_EQ(doc["cardsGrade_21"], "0");
    EXPECT_EQ(doc["genBase_7"], "2");
    // Flags have two written forms: mercenary technologies use 1 and 0, while fields such as
    // ChallengeInvertInput use True and False.
    EXPECT_EQ(doc["techMerc_0"], "1");
    EXPECT_EQ(doc["heroSelected_1"], "6");
    EXPECT_EQ(doc["DailyChallengeTimer"], "5000.5");
    EXPECT_EQ(doc["ChallengeInvertInput"], "False");
}

TEST_F(PlayerPrefsCloudSaveTest, CoinsAreWrittenCutTowardZero) {
    const struct {
        float coins;
        // The cut drops the fraction instead of rounding, so -2.5 gives -2 and 0.99 gives 0.
        // Beyond the range of a 32-bit integer the value stops at the limit, as 3e12 shows; a
        // plain conversion of such a float to int would be undefined.
        const char* text;
    } cases[] = {{144307.9f, "144307"}, {-2.5f, "-2"}, {0.99f, "0"}, {3e12f, "2147483647"}};
    for (const auto& c : cases) {
        Prefs::SetFloat("playerMoney", c.coins);
        EXPECT_EQ(Json::parse(P::CloudSaveWrite())["playerMoney"], c.text) << c.coins;
    }
}

TEST_F(PlayerPrefsCloudSaveTest, AWrittenDocumentRestoresEveryKeyOfAWipedStore) {
    FillProgress();
    const std::string written = P::CloudSaveWrite();
    P::NukeData();
    // Proves that the wipe changed something. Without this, a read that did nothing could still
    // pass the comparison below.
    ASSERT_FALSE(Differences(written, P::CloudSaveWrite()).empty());

    ASSERT_TRUE(P::CloudSaveRead(written, false));
    // What the next start reads: the store file, loaded into fresh mirrors.
    ReopenStore();
    // The reset must come before the load, so that the values compared can only come from the
    // reopened store and not from what the read left in the static fields.
    P::ResetStatics();
    P::LoadInitial(false);
    EXPECT_EQ(Differences(written, P::CloudSaveWrite()), std::vector<std::string>{});
    EXPECT_EQ(P::cardEffectArray.size(), 22u);
    EXPECT_FLOAT_EQ(P::playerMoney(), 144307.0f);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PlayerPrefsCloudSaveTest, AReadEndsWithEveryTutorialStepDoneAndOnlyTheDocumentsKeys) {
    FillProgress();
    Json doc = Json::parse(P::CloudSaveWrite());
    doc["tutorialStep_5"] = 0;
    doc["playTime"] = "0";  // a new player's save over a device with hours of play
    doc.erase("selectedLanguage");
    // A grade placed before its effect still pairs with the effect by document order.
    doc.erase("cardsEffect_0");
    doc.erase("cardsGrade_0");
    // The ordered document keeps insertion order, so the grade of card 0 now comes first of all
    // and its effect last. The reader fills each list in the order it meets the fields and does
    // not use the card number as a position: Gold (2) ends up at the front of the grades and
    // SkillCooldown (9) at the back of the effects.
    Json reordered = Json::object();
    reordered["cardsGrade_0"] = "2";
    for (const auto& [key, value] : doc.items()) reordered[key] = value;
    reordered["cardsEffect_0"] = "9";
    // The document has no such field, so the key disappears only if the read clears the store
    // instead of merging into it.
    Prefs::SetInt("attackFormation_Type_3", 2);

    ASSERT_TRUE(P::CloudSaveRead(reordered.dump(), false));
    ReopenStore();
    // The default of -1 tells a step missing from the store apart from one stored as 0. Step 5 was
    // 0 in the document and still has to end as 1.
    for (int i = 0; i < 28; ++i) EXPECT_EQ(Prefs::GetInt("tutorialStep_" + std::to_string(i), -1), 1) << i;
    EXPECT_FALSE(Prefs::HasKey("selectedLanguage"));
    EXPECT_FALSE(Prefs::HasKey("attackFormation_Type_3"));
    EXPECT_EQ(Prefs::GetFloat("playTime", -1.0f), 0.0f);
    ASSERT_EQ(P::cardGradeArray.size(), 22u);
    EXPECT_EQ(P::cardGradeArray.front(), game::CardGrade::Gold);
    EXPECT_EQ(P::cardEffectArray.back(), game::CardEffect::SkillCooldown);
}

TEST_F(PlayerPrefsCloudSaveTest, IndexesBeyondTheirListAreSkippedWithALogLine) {
    FillProgress();
    Json doc = Json::parse(P::CloudSaveWrite());
    // These four indexes are proper numbers that fall outside their lists, including a negative
    // one, and each costs only its own field. An index that is not a number, such as heroLvl_x in
    // the table below, makes the reader refuse the whole document.
    doc["genBase_9"] = "5";
    doc["heroLvl_99"] = "3";
    doc["cityStars_-1"] = "3";
    doc["tutorialMercenary_9"] = "1";

    ASSERT_TRUE(P::CloudSaveRead(doc.dump(), true));
    EXPECT_EQ(P::GeneralTechBase_TowerDamage, 1);
    EXPECT_EQ(P::heroeLvl[6], 8);
    EXPECT_FALSE(Prefs::HasKey("tutorial_mercenary_9"));
    int skipped = 0;
    // Each comparison adds 0 or 1, so this counts the log lines that mention a skip.
    for (const std::string& w : warnings) skipped += w.find("skipped") != std::string::npos;
    EXPECT_EQ(skipped, 4);
}

TEST_F(PlayerPrefsCloudSaveTest, ARestoredSaveThatCannotBeFlushedIsReportedAsAFailure) {
    const std::string document = P::CloudSaveWrite();
    testsupport::StoreLock lock;
    // False here does not mean refused: the values were applied in memory and only the write to
    // the file failed. A refused text, by contrast, leaves no unsaved changes.
    EXPECT_FALSE(P::CloudSaveRead(document, true));
    EXPECT_TRUE(Prefs::HasUnsavedChanges()) << "kept for the next save";
}

TEST_F(PlayerPrefsCloudSaveTest, ReadingStopsTheTimeManagerOnlyWhenAsked) {
    game::ZandoltTimeManager& timeManager = RunningTimeManager();
    const std::string written = P::CloudSaveWrite();

    // The call that keeps the timers has to come first, because after the other one there is no
    // timer left to observe.
    ASSERT_TRUE(P::CloudSaveRead(written, false));
    EXPECT_EQ(timeManager.timers.size(), 1u);
    ASSERT_TRUE(P::CloudSaveRead(written, true));
    EXPECT_TRUE(timeManager.timers.empty());
}

TEST_F(PlayerPrefsCloudSaveTest, TheOlderTextMovesItsCoinsInAsGainedAndKeepsWhatItDoesNotCarry) {
    FillProgress();
    std::vector<float> gained;
    game::ZandoltEventHandler::onMoneyGained.AddCallback(
        game::ZandoltTypedSignal<float>::SignalTypedCallback::Lambda([&](float d) { gained.push_back(d); }));
    // Positions carry the meaning in this text. Coins are at 0, the wave at 1, the first hero slot
    // at 7 and the first hero level at 9. Two blocks of one hundred cities start at 85 (conquered)
    // and 185 (level), so city 99 is at 184 and 284. The last position is 288, which makes 289
    // fields.
    std::vector<std::string> fields(289, "0");
    fields[0] = "5000";
    fields[1] = "42";
    fields[3] = "7";
    fields[4] = "12.5";
    fields[7] = "3";
    fields[9] = "4";
    fields[57] = "1";
    fields[66] = "2";
    fields[84] = "3";
    fields[85 + 99] = "1";
    fields[185 + 99] = "4";
    fields[288] = "1";
    std::string text;
    // Two separators follow each field, yet the positions above still hold, so the empty pieces
    // between them are not counted as fields.
    for (const std::string& f : fields) text += f + ";;";
    text += "\n";

    ASSERT_TRUE(P::CloudSaveRead_Legacy(text));
    // The whole amount arrives as a single gain, not as the difference from the 144307.9 coins
    // held before.
    EXPECT_EQ(gained, std::vector<float>{5000.0f});
    ReopenStore();
    P::ResetStatics();
    P::LoadInitial(false);
    EXPECT_FLOAT_EQ(P::playerMoney(), 5000.0f);
    EXPECT_EQ(P::playerWave(), 42);
    EXPECT_EQ(P::playerLevel, 7);
    EXPECT_FLOAT_EQ(P::playerExp, 12.5f);
    EXPECT_EQ(P::heroeSelected[0], game::HeroeType::Arcani);
    EXPECT_EQ(P::heroeLvl[0], 4);
    EXPECT_TRUE(P::UnitsTechMercenary[0]);
    EXPECT_EQ(P::GeneralTechBase_TowerDamage, 2);
    EXPECT_EQ(P::GeneralTechPowers_ArchersShower, 3);
    EXPECT_TRUE(P::CitiesConquered[99]);
    EXPECT_EQ(P::CitiesLevel[99], 4);
    EXPECT_TRUE(P::tutorialSpecialElephants);
    // Not in the older text: the gems and cards are gone; stars, heroes 5 to 7 and cities from 100
    // keep what the game held.
    EXPECT_EQ(P::playerGems(), 0);
    EXPECT_TRUE(P::cardEffectArray.empty());
    // The kept numbers come from the patterns in FillProgress, and all of them lie beyond what the
    // older text can address.
    EXPECT_EQ(P::CitiesStars[7], 3);
    EXPECT_EQ(P::heroeLvl[6], 8);
    EXPECT_TRUE(P::CitiesConquered[102]);
    EXPECT_EQ(P::CitiesLevel[104], 4);
    for (int i = 0; i < 28; ++i) EXPECT_TRUE(P::tutorialSteps[static_cast<std::size_t>(i)]) << i;
}

// A text either reader refuses: nothing of the progress may change, in memory or in the file.
struct RefusedCase {
    const char* name;
    // Chooses the reader: true for the older text, false for the JSON document.
    bool older;
    // Built when the test runs, because the valid document it alters exists only after the fixture
    // has filled the store.
    std::function<std::string(const std::string& document)> text;
};
// GoogleTest finds this by overload and prints the name, where it would otherwise dump the bytes
// of the struct.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// The written document with one field set (an absent key goes last, after every good field).
std::function<std::string(const std::string&)> WithField(const char* key, Json value) {
    // The key is captured as a pointer, so it must outlive the returned function; the table passes
    // string literals.
    return [key, value](const std::string& document) {
        Json doc = Json::parse(document);
        doc[key] = value;
        return doc.dump();
    };
}
std::function<std::string(const std::string&)> WithoutField(const char* key) {
    return [key](const std::string& document) {
        Json doc = Json::parse(document);
        doc.erase(key);
        return doc.dump();
    };
}
std::function<std::string(const std::string&)> Raw(std::string text) {
    return [text](const std::string&) { return text; };
}
// Every field is "1" except the one at badPosition. The default of -1 matches no position, which
// leaves a text whose only fault can be its number of fields.
std::string OlderText(int fields, int badPosition = -1, const char* bad = "") {
    std::string text;
    for (int i = 0; i < fields; ++i) text += (i == badPosition ? std::string(bad) : std::string("1")) + ";";
    return text;
}

class RefusedTextTable : public PlayerPrefsCloudSaveTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTextTable, ChangesNothingAndSaysWhy) {
    const RefusedCase& c = GetParam();
    FillProgress();
    game::ZandoltTimeManager& timeManager = RunningTimeManager();
    std::vector<float> gained;
    game::ZandoltEventHandler::onMoneyGained.AddCallback(
        game::ZandoltTypedSignal<float>::SignalTypedCallback::Lambda([&](float d) { gained.push_back(d); }));
    // Both snapshots come after the timer and the listener are in place, so nothing but the read
    // can account for a difference.
    const std::string before = P::CloudSaveWrite();
    const std::string bytes = FileBytes();
    const std::string text = c.text(before);

    // The reader of the document is asked to stop the time manager, so the timer that is still
    // there afterwards shows that the text is checked before anything is stopped.
    EXPECT_FALSE(c.older ? P::CloudSaveRead_Legacy(text) : P::CloudSaveRead(text, true));
    EXPECT_EQ(Differences(before, P::CloudSaveWrite()), std::vector<std::string>{});
    EXPECT_EQ(P::cardEffectArray.size(), 22u);
    EXPECT_FALSE(Prefs::HasUnsavedChanges());
    EXPECT_EQ(FileBytes(), bytes);
    EXPECT_EQ(timeManager.timers.size(), 1u);
    EXPECT_TRUE(gained.empty());
    // Exactly one line is expected, so a refusal must not log a second error for the same text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("was refused"), std::string::npos) << errors[0];
}

// Several cases sit just past a limit: hero type 8 follows Ripper at 7, card grade 3 follows Gold
// at 2, cardsGrade_22 follows the last card at 21, and 288 fields are one short of 289. The texts
// "nan" and "inf" are there because common number parsers accept them, so the coins need a check
// for a finite value.
INSTANTIATE_TEST_SUITE_P(
    , RefusedTextTable,
    ::testing::Values(RefusedCase{"empty document", false, Raw("")},
                      RefusedCase{"cut short", false, Raw(R"({"wallLvl":"3",)")},
                      RefusedCase{"not an object", false, Raw(R"(["wallLvl","3"])")},
                      RefusedCase{"integer in words", false, WithField("wallLvl", "ten")},
                      RefusedCase{"integer beyond 32 bits", false, WithField("playerGems", "99999999999")},
                      RefusedCase{"number in place of text", false, WithField("archersLvl", 5)},
                      RefusedCase{"coins not a number", false, WithField("playerMoney", "nan")},
                      RefusedCase{"bool not True or False", false, WithField("firstTimeGPGKey", "1")},
                      RefusedCase{"hero type unknown", false, WithField("heroSelected_1", "8")},
                      RefusedCase{"card grade unknown", false, WithField("cardsGrade_9", "3")},
                      RefusedCase{"card grade without its effect", false, WithField("cardsGrade_22", "1")},
                      RefusedCase{"card effect without its grade", false, WithoutField("cardsGrade_21")},
                      RefusedCase{"index not a number", false, WithField("heroLvl_x", "1")},
                      RefusedCase{"list field without index", false, WithField("cityLvl", "1")},
                      RefusedCase{"tutorial step as text", false, WithField("tutorialStep_4", "1")},
                      RefusedCase{"older text too short", true, Raw(OlderText(288))},
                      RefusedCase{"older text empty", true, Raw(";;;")},
                      RefusedCase{"older field not a number", true, Raw(OlderText(289, 10, "x1"))},
                      RefusedCase{"older coins not finite", true, Raw(OlderText(289, 0, "inf"))},
                      RefusedCase{"older hero slot unknown", true, Raw(OlderText(289, 8, "9"))},
                      RefusedCase{"older ammunition unknown", true, Raw(OlderText(289, 15, "2"))}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in test names, so "cut short" becomes cut_short. Case
        // names must stay different after this replacement, because duplicate test names are
        // rejected.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
