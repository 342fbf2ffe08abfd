/*
 * Keeps the player's saved progress in two places: static fields the game plays from and rows of
 * engine::PlayerPrefs named by the key table. LoadInitial fills the fields from the store,
 * refusing or cutting impossible values. After that, currency-like setters write field and row
 * together, while the other fields reach the store through the group savers. The savers end in
 * CheckpointSave, which flushes the store and merges repeated requests from one frame. ResetStats
 * and NukeData clear rows and fields together, and CheckNewVersionBalance converts a store that
 * predates version keys. Events go out through optional hooks in services.
 */
#include "game/data/PlayerPrefsController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/challenge/minigame/ChallengeGameManager.h"
#include "game/data/BalanceMath.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/CheckpointFlushSystem.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsBalanceStateReader.h"
#include "game/ui/ChangelogData.h"

namespace game {
namespace {

using Keys = PlayerPrefsKeys;
using Prefs = engine::PlayerPrefs;
using Config = ConfigPrefsController;

// Beyond this many owned cards a stored count is taken as damage: reading or deleting that many keys
// would stall the game.
constexpr int kMaxCards = 100000;
// Formation slots the reset deletes.
constexpr int kFormationSlots = 50;
// Tutorial analytics markers the reset can delete: 0 to 33.
constexpr int kTutorialMarkers = 34;

// Gives the shortest text that reads back as the same float, which fits easily in 32 characters,
// so the error code needs no check. to_chars adds no terminating zero, hence the string is built
// from the end pointer.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reads of saved values. A key that holds another type than its row's is refused with an error line
// and reads as the row's default, as does a float that is not finite.
int ReadInt(const SavedKey& row, int index = 0) {
    const std::string key = row.Key(index);
    const int fallback = static_cast<int>(row.defaultValue);
    const int value = Prefs::GetInt(key, fallback);
    // The second read, with another fallback, tells a stored default from a refused value. With
    // default 1, a stored integer 1 gives 1 both times; a key of another type gives 1 and then 2,
    // and is logged.
    if (value == fallback && Prefs::HasKey(key) && Prefs::GetInt(key, fallback + 1) == fallback + 1) {
        engine::Log::Error("PlayerPrefsController: the saved value of \"" + key +
                           "\" is not an integer; using the default " + std::to_string(fallback));
    }
    return value;
}

float ReadFloat(const SavedKey& row, int index = 0) {
    const std::string key = row.Key(index);
    const auto fallback = static_cast<float>(row.defaultValue);
    const float value = Prefs::GetFloat(key, fallback);
    // NaN equals nothing, the fallback included, so it would slip through the comparison further
    // down and has to be caught first.
    if (!std::isfinite(value)) {
        engine::Log::Error("PlayerPrefsController: the saved value of \"" + key +
                           "\" is not a finite number; using the default " + FloatText(fallback));
        return fallback;
    }
    // The same double read as in ReadInt: a float equal to the default answers the same twice, a
    // refused key echoes whichever fallback it is given.
    if (value == fallback && Prefs::HasKey(key) && Prefs::GetFloat(key, fallback + 1.0f) == fallback + 1.0f) {
        engine::Log::Error("PlayerPrefsController: the saved value of \"" + key +
                           "\" is not a float; using the default " + FloatText(fallback));
    }
    return value;
}

// A boolean kept as 1 or 0: true when not 0.
bool ReadFlag(const SavedKey& row, int index = 0) {
    return ReadInt(row, index) != 0;
}

// An enumeration stored as its integer value; a value outside first..last is refused.
template <class E>
E ReadEnum(const SavedKey& row, int index, E first, E last) {
    const int value = ReadInt(row, index);
    // Both ends are inclusive. When an enumeration grows past the last value named in LoadInitial,
    // that argument must move too, or saved values of the new entry are replaced by the default.
    if (value < static_cast<int>(first) || value > static_cast<int>(last)) {
        const int fallback = static_cast<int>(row.defaultValue);
        engine::Log::Error("PlayerPrefsController: the saved value " + std::to_string(value) + " of \"" +
                           row.Key(index) + "\" is out of range; using " + std::to_string(fallback));
        return static_cast<E>(fallback);
    }
    return static_cast<E>(value);
}

void WriteInt(const SavedKey& row, int value, int index = 0) {
    Prefs::SetInt(row.Key(index), value);
}

void WriteFloat(const SavedKey& row, float value, int index = 0) {
    Prefs::SetFloat(row.Key(index), value);
}

void WriteFlag(const SavedKey& row, bool value, int index = 0) {
    Prefs::SetInt(row.Key(index), value ? 1 : 0);
}

// The stored value a currency setter measures against; its type is checked at loading.
float StoredMoney() {
    const float stored = Prefs::GetFloat(std::string(Keys::playerMoney.name), 0.0f);
    // A NaN would make the difference in playerMoney NaN as well; both of its comparisons would
    // then be false and the change would go unreported.
    return std::isfinite(stored) ? stored : 0.0f;
}

// The values a loaded level, wave or count can take in play. Anything outside was not reached by
// playing (an edited or damaged store) and would reach the balance formulas as negative incomes or
// overflowing rewards.
struct Range {
    // Both ends belong to the range; ReadInRange accepts a value equal to either.
    int min;
    int max;
};

// Runs at compile time on the balance tables, so the level ranges below follow a change to a table
// without being edited.
template <std::size_t N>
constexpr int Sum(const std::array<int, N>& counts) {
    int sum = 0;
    for (int n : counts) sum += n;
    return sum;
}

using Balance = BalancePrefsController;
// The price tables end at the top level: the wall and its archers are priced from level 0, the
// other camp pieces from level 1.
constexpr Range kWallLevels{0, Sum(Balance::upgrades_Walls)};
constexpr Range kArcherLevels{0, Sum(Balance::upgrades_Archers)};
// The extra 1 keeps the number of upgrades equal to the table's sum when counting starts at 1. If
// the counts added up to 10, walls would run from 0 to 10 and towers from 1 to 11, ten upgrades
// each.
constexpr Range kTowerLevels{1, Sum(Balance::upgrades_Towers) + 1};
constexpr Range kCatapultLevels{1, Sum(Balance::upgrades_Catapults) + 1};
constexpr Range kTowerAmmoBigLevels{1, Sum(Balance::upgrades_TowerAmmoBig) + 1};
constexpr Range kTowerAmmoSmallLevels{1, Sum(Balance::upgrades_TowerAmmoSmall) + 1};
constexpr Range kCatapultAmmoBigLevels{1, Sum(Balance::upgrades_CatapultAmmoBig) + 1};
constexpr Range kCatapultAmmoSmallLevels{1, Sum(Balance::upgrades_CatapultAmmoSmall) + 1};
constexpr Range kPlayerLevels{1, Balance::experience_Max_Level};
constexpr Range kHeroLevels{0, ConfigPrefsController::heroesMaxLevel};
constexpr Range kUnitTechLevels{0, 3};
constexpr Range kBaseTechLevels{0, ConfigPrefsController::generalBaseMaxUpgrade};
constexpr Range kArmyTechLevels{0, ConfigPrefsController::generalArmyMaxUpgrade};
constexpr Range kPowerTechLevels{0, ConfigPrefsController::generalPowerMaxUpgrade};
// One price per upgrade, so the level after the last purchase equals the number of prices.
constexpr Range kColonyLevels{0, static_cast<int>(ConfigPrefsController::upgradeColonyPriceBase.size())};
constexpr Range kCityStars{0, 3};
// Waves have no last one; this is far beyond any campaign and keeps every wave reward within an int.
constexpr Range kWaves{1, 100000};
// Cuts negative counts only; the upper end is the largest int.
constexpr Range kCounts{0, std::numeric_limits<int>::max()};

// A stored int cut to its range with an error line, as a value of the wrong type is refused.
int ReadInRange(const SavedKey& row, Range range, int index = 0) {
    // Two checks in a row: ReadInt first swaps a value of the wrong type for the row's default,
    // then the result is cut to the nearer end. With kCityStars, a stored 7 becomes 3 and a stored
    // -1 becomes 0.
    const int value = ReadInt(row, index);
    if (value >= range.min && value <= range.max) return value;
    const int cut = std::clamp(value, range.min, range.max);
    engine::Log::Error("PlayerPrefsController: the saved value " + std::to_string(value) + " of \"" +
                       row.Key(index) + "\" is out of range; using " + std::to_string(cut));
    return cut;
}

// Calls an optional hook through engine::SafeCall and does nothing when the hook is empty. That
// lets setters and savers run before services is filled and after ResetStatics has emptied it.
template <class F, class... Args>
void Report(const F& hook, Args&&... args) {
    if (hook) engine::SafeCall([&] { hook(std::forward<Args>(args)...); });
}

void SendUniqueAnalytic(const std::string& name) {
    Report(PlayerPrefsController::services.sendUniqueAnalytic, name, -std::numeric_limits<float>::infinity());
}

// The array's own length decides how many indices are read, so it has to agree with the number of
// keys the row stands for.
template <std::size_t N>
void ReadInts(std::array<int, N>& out, const SavedKey& row, Range range) {
    for (std::size_t i = 0; i < N; ++i) out[i] = ReadInRange(row, range, static_cast<int>(i));
}

template <std::size_t N>
void WriteInts(const std::array<int, N>& values, const SavedKey& row) {
    for (std::size_t i = 0; i < N; ++i) WriteInt(row, values[i], static_cast<int>(i));
}

// The general technologies with their keys, base ones first, then the army ones, then the powers.
struct GeneralTech {
    // Points at the live static field: writing through it changes the level the game plays with,
    // not a copy.
    int* level;
    // Points at the row in the key table itself. MakeLegacyBalance compares this address to tell
    // the three powers apart, so it must not point at a copy of the row.
    const SavedKey* key;
    Range levels;
};

// The single list that saving, loading, resetting, refunding and migration walk, so a technology
// added here reaches them all. The order matters: ResetXP and MakeLegacyBalance pick the cost
// group by position. The size 19 is repeated in both of those methods.
std::array<GeneralTech, 19> GeneralTechs() {
    using P = PlayerPrefsController;
    return {{
        {&P::GeneralTechBase_TowerDamage, &Keys::generalTowerDamage, kBaseTechLevels},
        {&P::GeneralTechBase_CatapultDamage, &Keys::generalCatapultDamage, kBaseTechLevels},
        {&P::GeneralTechBase_ArchersRange, &Keys::generalArchersRange, kBaseTechLevels},
        {&P::GeneralTechBase_ArchersDamage, &Keys::generalArchersDamage, kBaseTechLevels},
        {&P::GeneralTechBase_WallHp, &Keys::generalWallHp, kBaseTechLevels},
        {&P::GeneralTechBase_IncomeColony, &Keys::generalIncomeColony, kBaseTechLevels},
        {&P::GeneralTechBase_IncomeKill, &Keys::generalIncomeKill, kBaseTechLevels},
        {&P::GeneralTechBase_ExperienceKill, &Keys::generalExperienceKill, kBaseTechLevels},
        {&P::GeneralTechArmy_MeleeDamage, &Keys::generalMeleeDamage, kArmyTechLevels},
        {&P::GeneralTechArmy_RangedDamage, &Keys::generalRangedDamage, kArmyTechLevels},
        {&P::GeneralTechArmy_SiegeDamage, &Keys::generalSiegeDamage, kArmyTechLevels},
        {&P::GeneralTechArmy_SiegeHealth, &Keys::generalSiegeHealth, kArmyTechLevels},
        {&P::GeneralTechArmy_SpawnCooldown, &Keys::generalSpawnCooldown, kArmyTechLevels},
        {&P::GeneralTechArmy_HeroHealth, &Keys::generalHeroHealth, kArmyTechLevels},
        {&P::GeneralTechArmy_HeroDamage, &Keys::generalHeroDamage, kArmyTechLevels},
        {&P::GeneralTechArmy_MercenaryCost, &Keys::generalMercenaryCost, kArmyTechLevels},
        {&P::GeneralTechPowers_WarCry, &Keys::generalPowersWarCry, kPowerTechLevels},
        {&P::GeneralTechPowers_CatapultsShower, &Keys::generalPowersCatapultsShower, kPowerTechLevels},
        {&P::GeneralTechPowers_ArchersShower, &Keys::generalPowersArchersShower, kPowerTechLevels},
    }};
}
// Positions 0 to 7 are base technologies, 8 to 15 army ones and 16 to 18 powers. These two counts
// must change together with the list above, or levels are refunded and migrated at another group's
// price.
constexpr int kBaseTechs = 8;
constexpr int kArmyTechs = 8;

// The stored owned-card count, refused when negative or beyond kMaxCards.
int StoredCardCount() {
    // An impossible count becomes 0 rather than being cut to kMaxCards, because a cut count would
    // still make the callers go through a hundred thousand keys.
    const int n = ReadInt(Keys::playerCards);
    if (n < 0 || n > kMaxCards) {
        engine::Log::Error("PlayerPrefsController: the saved card count " + std::to_string(n) +
                           " is impossible; reading no cards");
        return 0;
    }
    return n;
}

// The keys ResetStats deletes, in its order.
std::vector<std::string> ProgressKeys(bool isReset) {
    // The complete list is built before ResetStats deletes anything. This matters for the cards:
    // their number comes from the playerCards row, which is itself on the list. The vipUser and
    // playTime rows are not added, so they outlive ResetStats and go only with NukeData.
    std::vector<std::string> keys;
    auto single = [&](const SavedKey& row) { keys.push_back(row.Key()); };
    auto array = [&](const SavedKey& row) {
        for (int i = 0; i < row.count; ++i) keys.push_back(row.Key(i));
    };
    // Only a full reset removes the tutorial markers; ResetStats(false) leaves them in the store.
    if (isReset) {
        for (int i = 0; i < kTutorialMarkers; ++i) {
            keys.push_back("TutorialStep_" + std::to_string(i));
            keys.push_back("Reset_TutorialStep_" + std::to_string(i));
        }
    }
    // The tavern's and the quest conditions' keys.
    for (const char* key :
         {"challengeActive", "challengesCompleted", "currentChallenge", "fixedCurrentChallenge",
          "currentChallengeWave", "dailiesCompleted", "hasWonDaily", "hasClaimedReward", "weekliesCompleted",
          "firstTime", "newMission", "DailyChallengeTimer", "tavernNotification"}) {
        keys.emplace_back(key);
    }
    keys.push_back(AbstractChallengeCondition::SAVED_VALUE_KEY);
    keys.push_back(AbstractChallengeCondition::SAVED_VALUE_KEY_INT);
    keys.push_back(ChallengeGameManager::INVERT_INPUT_KEY);
    keys.emplace_back("ChallengeTutorialDone");
    // Offers and advertising.
    for (const SavedKey* row :
         {&Keys::currentOfferWave, &Keys::currentOfferRatio, &Keys::offerTimeLeft, &Keys::lastOffer,
          &Keys::offerIndex, &Keys::iapIndex, &Keys::offerWave, &Keys::rateReminder, &Keys::videosSeen}) {
        single(*row);
    }
    keys.emplace_back("selectedLanguage");
    single(Keys::showInterstitial);
    for (const SavedKey* row :
         {&Keys::legacyUser, &Keys::lastVersionMajor, &Keys::lastVersionMinor, &Keys::lastVersionMicro}) {
        single(*row);
    }
    // Progress.
    single(Keys::playerMoney);
    single(Keys::playerGems);
    single(Keys::playerWave);
    single(Keys::playerExpPoints);
    for (const char* key : {"playerVictories", "playerVictoriesMap", "bankLvl", "ratedGame"})
        keys.emplace_back(key);
    single(Keys::isSfx);
    single(Keys::isMusic);
    single(Keys::playerLevel);
    single(Keys::playerExp);
    // The camp, the general's technologies and the unit lines.
    single(Keys::wallLvl);
    single(Keys::archersLvl);
    array(Keys::heroSelected);
    array(Keys::heroLevel);
    array(Keys::towerAmmo);
    single(Keys::towerLvl);
    single(Keys::towerAmmoSmallLvl);
    single(Keys::towerAmmoBigLvl);
    array(Keys::catapultAmmo);
    single(Keys::catapultLvl);
    single(Keys::catapultAmmoSmallLvl);
    single(Keys::catapultAmmoBigLvl);
    for (const GeneralTech& tech : GeneralTechs()) single(*tech.key);
    array(Keys::unitsTechSpear);
    array(Keys::unitsTechMelee);
    array(Keys::unitsTechMounted);
    array(Keys::unitsTechRanged);
    array(Keys::unitsTechSiege);
    // Map and characters.
    for (int i = 0; i < Keys::kCities; ++i) {
        keys.push_back(Keys::citiesConquered.Key(i));
        keys.push_back(Keys::citiesLevel.Key(i));
    }
    array(Keys::citiesStars);
    array(Keys::mercenary);
    // Cards.
    const int cards = StoredCardCount();
    // Each card has two keys, so a stored count of 3 adds six keys, indices 0 to 2 for effect and
    // grade.
    for (int i = 0; i < cards; ++i) {
        keys.push_back(Keys::playerCardsEffect.Key(i));
        keys.push_back(Keys::playerCardsGrade.Key(i));
    }
    single(Keys::playerCards);
    // Tutorial.
    single(Keys::tutorialSpecialArmy);
    single(Keys::tutorialSpecialElephants);
    single(Keys::isSpeedFast);
    array(Keys::tutorialStep);
    for (int i = 0; i < 4; ++i) keys.push_back("tutorial_hero_" + std::to_string(i));
    for (int i = 0; i < 9; ++i) keys.push_back("tutorial_mercenary_" + std::to_string(i));
    keys.emplace_back("tutorialDefendMode");
    keys.emplace_back("tutorialBank");
    // Formation.
    for (int i = 0; i < kFormationSlots; ++i) {
        keys.push_back(Keys::attackFormationType.Key(i));
        keys.push_back(Keys::attackFormationIndex.Key(i));
    }
    // The bank.
    for (const char* key : {"bankCheckTimeStamp", "bankCheckLevel", "bankCheckColoniesIncome"}) {
        keys.emplace_back(key);
    }
    single(Keys::bankCheckPendingReward);
    keys.emplace_back("bankNotification");
    return keys;
}

// One part of a version text: its leading decimal digits, 0 when it has none.
int VersionNumber(const std::string& part) {
    int value = 0;
    // from_chars stops at the first character that is not a digit and leaves value at 0 when it
    // finds no number. It takes no leading spaces or plus sign, but it does take a minus, which is
    // why the sign is checked further down.
    const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        engine::Log::Warning("PlayerPrefsController: the version part \"" + part +
                             "\" is too large; using 0");
        return 0;
    }
    // Traced: "12b" parses as 12 with text left over, so it warns and gives 12; "beta" gives 0;
    // "-3" parses whole but is negative and gives 0.
    if (result.ec != std::errc() || result.ptr != part.data() + part.size() || value < 0) {
        engine::Log::Warning("PlayerPrefsController: the version part \"" + part +
                             "\" is not a number; using " +
                             std::to_string(result.ec == std::errc() && value >= 0 ? value : 0));
        return result.ec == std::errc() && value >= 0 ? value : 0;
    }
    return value;
}

// The gems a hero of level L paid for its levels under the older price tiers.
std::int64_t OldHeroLevelsPrice(int level) {
    std::int64_t sum = 0;
    // Levels cost 1 gem each up to 20, 2 each from 21 to 40, and so on up to 5 each from 81 to
    // 100. Level 25 gives 20 * 1 + 5 * 2 = 30. Levels past 100 add nothing, and a level of 0 or
    // less gives 0.
    for (int l = 1; l <= std::min(level, 100); ++l) sum += (l - 1) / 20 + 1;
    return sum;
}

// The number of a power's unlock levels that playerLevel reaches.
template <std::size_t N>
int PowerUnlocks(const std::array<int, N>& unlock, int playerLevel) {
    // Counts thresholds and does not need them sorted. With thresholds 5, 10 and 15, a player of
    // level 12 has 2 unlocks.
    return static_cast<int>(
        std::count_if(unlock.begin(), unlock.end(), [&](int l) { return playerLevel >= l; }));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Properties

void PlayerPrefsController::playerMoney(float value) {
    // Measured against the store rather than _playerMoney, and before playerMoneyDirect overwrites
    // it. Going from 500 to 350 calls moneySpent with -150: the hook receives a negative amount.
    const float d = value - StoredMoney();
    if (d > 0.0f) {
        Report(services.moneyGained, d);
    } else if (d < 0.0f) {
        Report(services.moneySpent, d);
    }
    playerMoneyDirect(value);
}

// Changes row and field without telling the money hooks. Like the other setters here it does not
// flush; the value waits for the next checkpoint or Prefs::Save.
void PlayerPrefsController::playerMoneyDirect(float value) {
    WriteFloat(Keys::playerMoney, value);
    _playerMoney = value;
}

void PlayerPrefsController::playerGems(int value) {
    // The subtraction is done in 64 bits because the stored number may be anything: 2,000,000,000
    // minus a stored -1,000,000,000 does not fit an int.
    const std::int64_t stored = Prefs::GetInt(std::string(Keys::playerGems.name), 0);
    const int d = ClampToInt(static_cast<std::int64_t>(value) - stored);
    if (d > 0) {
        Report(services.currencyGained, d);
    } else if (d < 0) {
        Report(services.currencySpent, d);
    }
    playerGemsDirect(value);
}

// The silent counterpart of playerGems. MakeLegacyBalance uses it so that a converted balance is
// not reported as gems gained.
void PlayerPrefsController::playerGemsDirect(int value) {
    WriteInt(Keys::playerGems, value);
    _playerGems = value;
}

void PlayerPrefsController::playerWave(int value) {
    WriteInt(Keys::playerWave, value);
    _playerWave = value;
}

void PlayerPrefsController::playerExpPoints(int value) {
    WriteInt(Keys::playerExpPoints, value);
    _playerExpPoints = value;
}

void PlayerPrefsController::vipUser(bool value) {
    WriteFlag(Keys::vipUser, value);
    _vipUser = value;
}

void PlayerPrefsController::pendingBankReward(int value) {
    // A whole number in memory but a float in the store, so this key has to be read with
    // ReadFloat; ReadInt would refuse it.
    WriteFloat(Keys::bankCheckPendingReward, static_cast<float>(value));
    _pendingBankReward = value;
}

int PlayerPrefsController::offerWave() {
    // This property lives under the currentOfferWave row. The row called offerWave belongs to
    // offerWaveCounter, so the two are easily swapped. The offer properties have no field: every
    // get and set goes to the store.
    return ReadInt(Keys::currentOfferWave);
}
void PlayerPrefsController::offerWave(int value) {
    WriteInt(Keys::currentOfferWave, value);
}
int PlayerPrefsController::offerRatio() {
    return ReadInt(Keys::currentOfferRatio);
}
void PlayerPrefsController::offerRatio(int value) {
    WriteInt(Keys::currentOfferRatio, value);
}
bool PlayerPrefsController::openOffer() {
    // Only a stored 1 counts as true, whereas ReadFlag takes anything but 0. A stored 2 would read
    // as false here.
    return ReadInt(Keys::openedOffer) == 1;
}
void PlayerPrefsController::openOffer(bool value) {
    WriteFlag(Keys::openedOffer, value);
}
int PlayerPrefsController::offerWaveCounter() {
    return ReadInt(Keys::offerWave);
}
void PlayerPrefsController::offerWaveCounter(int value) {
    WriteInt(Keys::offerWave, value);
}
int PlayerPrefsController::lastOfferShown() {
    return ReadInt(Keys::lastOffer);
}
void PlayerPrefsController::lastOfferShown(int value) {
    WriteInt(Keys::lastOffer, value);
}
int PlayerPrefsController::offerIndex() {
    return ReadInt(Keys::offerIndex);
}
void PlayerPrefsController::offerIndex(int value) {
    WriteInt(Keys::offerIndex, value);
}
float PlayerPrefsController::offerTimer() {
    return ReadFloat(Keys::offerTimeLeft);
}
void PlayerPrefsController::offerTimer(float value) {
    WriteFloat(Keys::offerTimeLeft, value);
}
int PlayerPrefsController::indexPurchased() {
    return ReadInt(Keys::iapIndex);
}
void PlayerPrefsController::indexPurchased(int value) {
    WriteInt(Keys::iapIndex, value);
}
bool PlayerPrefsController::firstTimeGPG() {
    return ReadInt(Keys::firstTimeGPGKey) == 1;
}
void PlayerPrefsController::firstTimeGPG(bool value) {
    WriteFlag(Keys::firstTimeGPGKey, value);
}
int PlayerPrefsController::iOSModelShowInterstitial() {
    return ReadInt(Keys::showInterstitial);
}
void PlayerPrefsController::iOSModelShowInterstitial(int value) {
    WriteInt(Keys::showInterstitial, value);
}
int PlayerPrefsController::rateReminder() {
    return ReadInt(Keys::rateReminder);
}
void PlayerPrefsController::rateReminder(int value) {
    WriteInt(Keys::rateReminder, value);
}

// ---------------------------------------------------------------------------------------------
// Group savers

void PlayerPrefsController::SavePlayerStats() {
    // Only level and experience are written, because money, gems, wave and experience points went
    // to the store when their setters ran. Most purchase savers finish with this method.
    WriteInt(Keys::playerLevel, playerLevel);
    WriteFloat(Keys::playerExp, playerExp);
    CheckpointSave();
}

void PlayerPrefsController::SaveFinishedWave() {
    SavePlayerStats();
}

void PlayerPrefsController::SaveLevelUp() {
    // Experience restarts at zero, so any surplus beyond the level's requirement is not carried
    // over. The caller decides that the level is complete; no check is made here.
    playerExp = 0.0f;
    playerLevel = ClampToInt(static_cast<std::int64_t>(playerLevel) + 1);
    // This setter writes its own row, which is why only experience and level are written below.
    // The sum is taken in 64 bits so that a huge stored total cannot overflow.
    playerExpPoints(
        ClampToInt(static_cast<std::int64_t>(playerExpPoints()) + Config::playerExperiencePointsPerLevel));
    WriteFloat(Keys::playerExp, playerExp);
    WriteInt(Keys::playerLevel, playerLevel);
    CheckpointSave();
}

void PlayerPrefsController::SaveDefenceStats() {
    WriteInt(Keys::wallLvl, WallLvl);
    WriteInt(Keys::archersLvl, ArchersLvl);
    for (int i = 0; i < Keys::heroSelected.count; ++i) {
        WriteInt(Keys::heroSelected, static_cast<int>(heroeSelected[static_cast<std::size_t>(i)]), i);
    }
    // Hero levels are written by SaveCharacters too, from the same array, so either saver may run
    // first.
    WriteInts(heroeLvl, Keys::heroLevel);
    for (int i = 0; i < Keys::towerAmmo.count; ++i) {
        WriteInt(Keys::towerAmmo, static_cast<int>(TowerAmmo[static_cast<std::size_t>(i)]), i);
    }
    WriteInt(Keys::towerLvl, TowerLvl);
    WriteInt(Keys::towerAmmoSmallLvl, TowerAmmoSmallLvl);
    WriteInt(Keys::towerAmmoBigLvl, TowerAmmoBigLvl);
    for (int i = 0; i < Keys::catapultAmmo.count; ++i) {
        WriteInt(Keys::catapultAmmo, static_cast<int>(CatapultAmmo[static_cast<std::size_t>(i)]), i);
    }
    WriteInt(Keys::catapultLvl, CatapultLvl);
    WriteInt(Keys::catapultAmmoSmallLvl, CatapultAmmoSmallLvl);
    WriteInt(Keys::catapultAmmoBigLvl, CatapultAmmoBigLvl);
    CheckpointSave();
}

void PlayerPrefsController::SaveBoughtBuilding() {
    // The first call normally flushes and the second then finds the frame already checkpointed, so
    // the player's level and experience are flushed at the end of the frame. The same holds for
    // the other savers that chain two or three calls.
    SaveDefenceStats();
    SavePlayerStats();
}

void PlayerPrefsController::SaveGeneralBonus() {
    for (const GeneralTech& tech : GeneralTechs()) WriteInt(*tech.key, *tech.level);
    CheckpointSave();
}

void PlayerPrefsController::SaveBoughtGeneralTech() {
    SaveGeneralBonus();
    SavePlayerStats();
}

void PlayerPrefsController::SaveUnitsTech() {
    WriteInts(UnitsTechSpear, Keys::unitsTechSpear);
    WriteInts(UnitsTechMelee, Keys::unitsTechMelee);
    WriteInts(UnitsTechMounted, Keys::unitsTechMounted);
    WriteInts(UnitsTechRanged, Keys::unitsTechRanged);
    WriteInts(UnitsTechSiege, Keys::unitsTechSiege);
    CheckpointSave();
}

void PlayerPrefsController::SaveBoughtUnitTech() {
    SaveUnitsTech();
    SavePlayerStats();
}

void PlayerPrefsController::SaveMap() {
    // Three keys per city, all sharing the city's index. City 0 is written like the rest, although
    // loading forces it to conquered with three stars.
    for (int i = 0; i < Keys::kCities; ++i) {
        const auto c = static_cast<std::size_t>(i);
        WriteFlag(Keys::citiesConquered, CitiesConquered[c], i);
        WriteInt(Keys::citiesLevel, CitiesLevel[c], i);
        WriteInt(Keys::citiesStars, CitiesStars[c], i);
    }
    CheckpointSave();
}

void PlayerPrefsController::SaveCharacters() {
    for (int i = 0; i < Keys::mercenary.count; ++i) {
        WriteFlag(Keys::mercenary, UnitsTechMercenary[static_cast<std::size_t>(i)], i);
    }
    WriteInts(heroeLvl, Keys::heroLevel);
    CheckpointSave();
}

void PlayerPrefsController::SaveJustCharacters() {
    SaveCharacters();
}

void PlayerPrefsController::SaveCitiesConquered() {
    SaveMap();
    SaveCharacters();
    SavePlayerStats();
}

void PlayerPrefsController::SaveAttackFormation(const std::vector<ArmyType>& unitTypeSelected,
                                                const std::vector<int>& unitIndexSelected) {
    // The type list sets the length; surplus indices are ignored. With three types and two
    // indices, slot 2 is stored with its type and index -1.
    if (unitIndexSelected.size() < unitTypeSelected.size()) {
        engine::Log::Error("PlayerPrefsController: SaveAttackFormation got " +
                           std::to_string(unitTypeSelected.size()) + " slot types but only " +
                           std::to_string(unitIndexSelected.size()) +
                           " indices; the slots without one keep index -1");
    }
    // Only the slots in the list are written, and no length is stored with them, so rows of higher
    // slots keep what they held.
    for (std::size_t i = 0; i < unitTypeSelected.size(); ++i) {
        const int slot = static_cast<int>(i);
        WriteInt(Keys::attackFormationType, static_cast<int>(unitTypeSelected[i]), slot);
        WriteInt(Keys::attackFormationIndex, i < unitIndexSelected.size() ? unitIndexSelected[i] : -1, slot);
    }
    CheckpointSave();
}

void PlayerPrefsController::SaveStartInvasion(const std::vector<ArmyType>& unitTypeSelected,
                                              const std::vector<int>& unitIndexSelected) {
    SaveAttackFormation(unitTypeSelected, unitIndexSelected);
    SavePlayerStats();
}

void PlayerPrefsController::SaveJustTutorial() {
    for (int i = 0; i < Keys::tutorialStep.count; ++i) {
        // Writes the flags as they are in memory. If they were loaded with forceTutorialDone set,
        // the steps are stored as done and stay so after the switch is off.
        WriteFlag(Keys::tutorialStep, tutorialSteps[static_cast<std::size_t>(i)], i);
    }
    WriteFlag(Keys::tutorialSpecialArmy, tutorialSpecialArmy);
    WriteFlag(Keys::tutorialSpecialElephants, tutorialSpecialElephants);
    CheckpointSave();
}

void PlayerPrefsController::SaveTutorial() {
    SaveJustTutorial();
}

void PlayerPrefsController::SaveAudio() {
    WriteFlag(Keys::isSfx, isSfx);
    WriteFlag(Keys::isMusic, isMusic);
    CheckpointSave();
}

void PlayerPrefsController::SaveSoundPrefs() {
    SaveAudio();
}

void PlayerPrefsController::SaveSpeed() {
    WriteFlag(Keys::isSpeedFast, isFastForward);
    CheckpointSave();
}

void PlayerPrefsController::SaveSpeedPrefs() {
    SaveSpeed();
}

void PlayerPrefsController::SaveJustCards() {
    if (cardGradeArray.size() != cardEffectArray.size()) {
        engine::Log::Error("PlayerPrefsController: " + std::to_string(cardEffectArray.size()) +
                           " card effects but " + std::to_string(cardGradeArray.size()) +
                           " card grades; a card without a grade is saved as Bronze");
    }
    // The number of effects is the stored count, and it limits what LoadInitial reads back. Grades
    // beyond that number are not saved.
    WriteInt(Keys::playerCards, static_cast<int>(cardEffectArray.size()));
    for (std::size_t i = 0; i < cardEffectArray.size(); ++i) {
        const int card = static_cast<int>(i);
        WriteInt(Keys::playerCardsEffect, static_cast<int>(cardEffectArray[i]), card);
        WriteInt(Keys::playerCardsGrade,
                 static_cast<int>(i < cardGradeArray.size() ? cardGradeArray[i] : CardGrade::Bronze), card);
    }
    CheckpointSave();
}

void PlayerPrefsController::SaveCards() {
    SaveJustCards();
}

void PlayerPrefsController::SaveJustMoney(float money) {
    // Goes through the reporting setter, so the hooks see the change. The argument is the new
    // total, not an amount to add.
    playerMoney(money);
    CheckpointSave();
}

void PlayerPrefsController::ResetXP(int priceForReset) {
    // Every level is turned back into experience points at its purchase price, and the price in
    // gems is charged. The caller has to make sure beforehand that the player can afford
    // priceForReset, since the balance is not checked here.
    const std::array<GeneralTech, 19> techs = GeneralTechs();
    std::int64_t base = 0;
    std::int64_t army = 0;
    for (int i = 0; i < kBaseTechs; ++i) base += *techs[static_cast<std::size_t>(i)].level;
    for (int i = kBaseTechs; i < kBaseTechs + kArmyTechs; ++i)
        army += *techs[static_cast<std::size_t>(i)].level;
    // Has to be worked out before the levels are zeroed below. If a base level cost 2 points and
    // an army level 3, base levels adding up to 10 and army levels to 4 would return 20 + 12 = 32
    // points, plus the powers at their own prices.
    const std::int64_t refund =
        Config::generalBaseCostUpgrade * base + Config::generalArmyCostUpgrade * army +
        static_cast<std::int64_t>(Config::generalPowerCostUpgrade_WarCry) * GeneralTechPowers_WarCry +
        static_cast<std::int64_t>(Config::generalPowerCostUpgrade_Boulders) *
            GeneralTechPowers_CatapultsShower +
        static_cast<std::int64_t>(Config::generalPowerCostUpgrade_Arrows) * GeneralTechPowers_ArchersShower;
    for (const GeneralTech& tech : techs) *tech.level = 0;
    playerExpPoints(ClampToInt(playerExpPoints() + refund));
    // The reporting setter is used on purpose of the hooks: currencySpent receives the price as a
    // negative difference, apart from the analytic sent at the end.
    playerGems(ClampToInt(static_cast<std::int64_t>(playerGems()) - priceForReset));
    SaveGeneralBonus();
    CheckpointSave();
    Report(services.sendSpendHardAnalytic, std::string("Reset Habilities"), priceForReset);
}

// ---------------------------------------------------------------------------------------------
// Checkpoint

void PlayerPrefsController::CheckpointSave() {
    // Play time doubles as the frame mark: if it has not moved since the last full checkpoint, the
    // call belongs to the same frame. A burst of savers then costs one full save and one queued
    // flush instead of a disk write each.
    if (playTime == lastCheckpointPlayTime) {
        // Already flushed in this frame: what was written since must not wait for a later checkpoint.
        if (engine::Application::isQuitting() || !engine::Application::isFocused()) {
            Prefs::Save();
            CheckpointFlushSystem::Cancel();
        } else {
            CheckpointFlushSystem::FlushAtEndOfFrame();
        }
        return;
    }
    // Play time of zero here means that nothing has been counted yet, so the stored total is taken
    // up first; otherwise the write below would replace it with zero.
    if (playTime == 0.0f) playTime = ReadFloat(Keys::playTime);
    // Runs before Prefs::Save so that whatever the hook writes goes out with this flush. The hook
    // must not call CheckpointSave: the frame mark is set only on the last line, so the call would
    // enter this path again.
    Report(services.saveKeyedTimers);
    WriteFloat(Keys::playTime, playTime);
    Prefs::Save();
    CheckpointFlushSystem::Cancel();
    bool debug = false;
    if (services.debugEnabled) engine::SafeCall([&] { debug = services.debugEnabled(); });
    if (debug) engine::Log::Info("Checkpoint! " + FloatText(playTime) + "\n" + engine::Log::StackTrace());
    lastCheckpointPlayTime = playTime;
}

// ---------------------------------------------------------------------------------------------
// Queries

int PlayerPrefsController::LoadAttackFormation(int dataIndex, int arrayIndex) {
    // Reads straight from the store: dataIndex 0 gives the slot's army type as a plain integer, 1
    // its unit index, and other values give -1. The type is not checked against the enumeration,
    // so the caller must do that before casting.
    if (dataIndex == 0) return ReadInt(Keys::attackFormationType, arrayIndex);
    if (dataIndex == 1) return ReadInt(Keys::attackFormationIndex, arrayIndex);
    return -1;
}

bool PlayerPrefsController::CheckHeroSelected(HeroeType heroType) {
    // Looks at the first two slots. Asking for HeroeType::None answers whether one of them is
    // empty.
    return heroeSelected[0] == heroType || heroeSelected[1] == heroType;
}

int PlayerPrefsController::GetCitiesConqueredCount() {
    // City 0 belongs to the player from the start, so it is counted without looking at its flag.
    // With cities 3 and 7 conquered the result is 3.
    return 1 + static_cast<int>(std::count(CitiesConquered.begin() + 1, CitiesConquered.end(), true));
}

float PlayerPrefsController::GetEmpireCompleted() {
    const auto cities = static_cast<float>(Keys::kCities);
    // A city is worth four shares, one for owning it and one per star, so all cities with three
    // stars make 100. With 25 cities a share would be 1 percent, and the starting city with its
    // three stars alone would give 4.
    const float u = 100.0f / (cities + 3.0f * cities);
    float sum = 0.0f;
    for (std::size_t i = 0; i < CitiesConquered.size(); ++i) {
        if (i == 0 || CitiesConquered[i]) sum += u * (1.0f + static_cast<float>(CitiesStars[i]));
    }
    return sum;
}

std::vector<std::string> PlayerPrefsController::GetSplitedVersion() {
    std::vector<std::string> parts;
    const std::string version = engine::Device::ApplicationVersion();
    std::size_t start = 0;
    // The loop also runs once with start equal to the length, which ends a text with a trailing
    // dot cleanly. Empty parts are dropped, so "1..4" gives "1" and "4", and the 4 moves into
    // second place.
    while (start <= version.size()) {
        std::size_t dot = version.find('.', start);
        if (dot == std::string::npos) dot = version.size();
        if (dot > start) parts.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

std::string PlayerPrefsController::GetCurrentVersion() {
    return "";
}

std::shared_ptr<ChangelogData> PlayerPrefsController::GetVersionChangelog(const std::string& version) {
    // The version text is joined to the path as it stands: "2.1" asks for
    // "Changelogs/Changelog2.1".
    return engine::Resources::LoadAsset<ChangelogData>("Changelogs/Changelog" + version);
}

void PlayerPrefsController::UpdateSkills() {
    // These lists are copies, so they go stale when a level changes and this method must be called
    // again. Their order differs from GeneralTechs: wall health is third here but fifth there, and
    // archers' damage comes before range. An index into one must not be used on the other.
    generalTechBaseArmyList = {
        GeneralTechBase_TowerDamage,   GeneralTechBase_CatapultDamage, GeneralTechBase_WallHp,
        GeneralTechBase_ArchersDamage, GeneralTechBase_ArchersRange,   GeneralTechBase_IncomeColony,
        GeneralTechBase_IncomeKill,    GeneralTechBase_ExperienceKill, GeneralTechArmy_MeleeDamage,
        GeneralTechArmy_RangedDamage,  GeneralTechArmy_SiegeDamage,    GeneralTechArmy_SiegeHealth,
        GeneralTechArmy_SpawnCooldown, GeneralTechArmy_HeroHealth,     GeneralTechArmy_HeroDamage,
        GeneralTechArmy_MercenaryCost};
    generalTechPowersList = {GeneralTechPowers_WarCry, GeneralTechPowers_CatapultsShower,
                             GeneralTechPowers_ArchersShower};
}

bool PlayerPrefsController::ValidateList(const std::vector<int>& list, int referenceValue) {
    // Despite the name, true means that some value lies below the reference: {3, 5} against 4
    // gives true, {4, 5} gives false, and an empty list gives false.
    return std::any_of(list.begin(), list.end(), [&](int v) { return v < referenceValue; });
}

void PlayerPrefsController::MuteGame() {
    // Only the fields change; the store keeps the player's choice for UnmuteGame to read back.
    // Calling SaveAudio while muted would overwrite that choice with silence.
    isSfx = false;
    isMusic = false;
}

void PlayerPrefsController::UnmuteGame() {
    isSfx = ReadInt(Keys::isSfx) == 1;
    isMusic = ReadInt(Keys::isMusic) == 1;
}

// ---------------------------------------------------------------------------------------------
// Loading, reset and migration

void PlayerPrefsController::LoadInitial(bool _shouldReset) {
    // An impossible save is wiped.
    if (ReadInt(Keys::wallLvl) > 200 && ReadInt(Keys::archersLvl) > 125 && ReadInt(Keys::towerLvl) > 125 &&
        ReadInt(Keys::catapultLvl) > 125) {
        // All four camp levels must exceed their limits together, so one odd value does not cost
        // the player the save. The check uses ReadInt because ReadInRange could cut the values
        // below the limits before they were compared.
        engine::Log::Warning(
            "PlayerPrefsController: the saved camp levels are impossible; resetting the save");
        // This row is not among ProgressKeys, so the mark survives the reset that follows and is
        // flushed by its Prefs::Save.
        WriteInt(Keys::playerSaveAnomalyDetected, 1);
        SendUniqueAnalytic("saveAnomalyDetected");
        ResetStats(true);
    }

    // The application was left during a mini-game.
    const SavedKey ragequit{ChallengeGameManager::RAGEQUIT_KEY, SavedKey::kSingle, SavedType::Int, 0};
    // The mark is cleared before it is reported, so one abandoned game is reported once. This
    // comes before the requested resets because they delete the wave being sent, and the wave is
    // read from the store since its field is not loaded yet.
    if (const int quest = ReadInt(ragequit); quest != 0) {
        WriteInt(ragequit, 0);
        Report(services.sendCustomAnalytic, std::string("minigameQuit"),
               std::vector<std::string>{"questNumber", "currentWave"},
               std::vector<std::string>{std::to_string(quest), std::to_string(ReadInt(Keys::playerWave))});
    }

    // The full wipe takes precedence. Both resets must come before the reads below, which then see
    // an empty store and produce defaults.
    if (resetGame) {
        NukeData();
    } else if (_shouldReset) {
        ResetStats(false);
    }

    if (remoteAdModelToSet == AdModel::Unsetted) remoteAdModelToSet = AdModel::Android;
    gameAdModel = remoteAdModelToSet;

    for (int i = 0; i < Keys::tutorialStep.count; ++i) {
        tutorialSteps[static_cast<std::size_t>(i)] = forceTutorialDone || ReadFlag(Keys::tutorialStep, i);
    }
    tutorialSpecialArmy = ReadFlag(Keys::tutorialSpecialArmy);
    tutorialSpecialElephants = ReadFlag(Keys::tutorialSpecialElephants);

    isFastForward = ReadFlag(Keys::isSpeedFast);
    isSfx = ReadFlag(Keys::isSfx);
    isMusic = ReadFlag(Keys::isMusic);

    // Loading through the setter also writes the cut value back, so a damaged wave is repaired in
    // the store and not logged again at the next start.
    playerWave(ReadInRange(Keys::playerWave, kWaves));
    // Read ahead of its field because the coins repair needs it; keeping the result also avoids
    // logging the same range error twice.
    const int storedLevel = ReadInRange(Keys::playerLevel, kPlayerLevels);

    // Coins repair.
    if (!Prefs::HasKey(Keys::playerMoney.Key())) {
        playerMoney(0.0f);
        playerWave(1);
    } else if (ReadFloat(Keys::playerMoney) < 0.0f) {
        playerMoney(static_cast<float>(storedLevel) * 2000.0f);
    }

    if (!Prefs::HasKey(Keys::videosSeen.Key())) WriteInt(Keys::videosSeen, 0);

    vipUser(ReadInt(Keys::vipUser) == 1);
    // The setter compares with the raw stored number, so an intact balance reports nothing, while
    // a repaired one does: a stored -20 read as 0 calls currencyGained with 20.
    playerGems(ReadInRange(Keys::playerGems, kCounts));
    playerExpPoints(ReadInRange(Keys::playerExpPoints, kCounts));
    playerMoney(ReadFloat(Keys::playerMoney));

    playerLevel = storedLevel;
    playerExp = ReadFloat(Keys::playerExp);
    WallLvl = ReadInRange(Keys::wallLvl, kWallLevels);
    ArchersLvl = ReadInRange(Keys::archersLvl, kArcherLevels);
    for (int i = 0; i < Keys::heroSelected.count; ++i) {
        heroeSelected[static_cast<std::size_t>(i)] =
            ReadEnum(Keys::heroSelected, i, HeroeType::None, HeroeType::Ripper);
    }
    ReadInts(heroeLvl, Keys::heroLevel, kHeroLevels);
    for (int i = 0; i < Keys::towerAmmo.count; ++i) {
        TowerAmmo[static_cast<std::size_t>(i)] =
            ReadEnum(Keys::towerAmmo, i, TowerAmmoType::Big, TowerAmmoType::Small);
    }
    TowerLvl = ReadInRange(Keys::towerLvl, kTowerLevels);
    TowerAmmoSmallLvl = ReadInRange(Keys::towerAmmoSmallLvl, kTowerAmmoSmallLevels);
    TowerAmmoBigLvl = ReadInRange(Keys::towerAmmoBigLvl, kTowerAmmoBigLevels);
    for (int i = 0; i < Keys::catapultAmmo.count; ++i) {
        CatapultAmmo[static_cast<std::size_t>(i)] =
            ReadEnum(Keys::catapultAmmo, i, CatapultAmmoType::Big, CatapultAmmoType::Small);
    }
    CatapultLvl = ReadInRange(Keys::catapultLvl, kCatapultLevels);
    CatapultAmmoSmallLvl = ReadInRange(Keys::catapultAmmoSmallLvl, kCatapultAmmoSmallLevels);
    CatapultAmmoBigLvl = ReadInRange(Keys::catapultAmmoBigLvl, kCatapultAmmoBigLevels);
    ReadInts(UnitsTechSpear, Keys::unitsTechSpear, kUnitTechLevels);
    ReadInts(UnitsTechMelee, Keys::unitsTechMelee, kUnitTechLevels);
    ReadInts(UnitsTechRanged, Keys::unitsTechRanged, kUnitTechLevels);
    ReadInts(UnitsTechMounted, Keys::unitsTechMounted, kUnitTechLevels);
    ReadInts(UnitsTechSiege, Keys::unitsTechSiege, kUnitTechLevels);
    for (const GeneralTech& tech : GeneralTechs()) *tech.level = ReadInRange(*tech.key, tech.levels);

    // Must follow the loop above, since it copies the technology levels just loaded.
    UpdateSkills();

    // The last unit of every line tops out at level 2.
    bool clamped = false;
    // The range check lets 3 through for every unit, so the last one is lowered here: a line
    // ending 3, 3 becomes 3, 2. The flag limits the extra save and its checkpoint to loads that
    // changed something.
    auto clampLast = [&](auto& line) {
        if (line.back() >= 3) {
            line.back() = 2;
            clamped = true;
        }
    };
    clampLast(UnitsTechSpear);
    clampLast(UnitsTechMelee);
    clampLast(UnitsTechMounted);
    clampLast(UnitsTechRanged);
    clampLast(UnitsTechSiege);
    if (clamped) SaveUnitsTech();

    for (int i = 0; i < Keys::kCities; ++i) {
        const auto c = static_cast<std::size_t>(i);
        CitiesConquered[c] = ReadFlag(Keys::citiesConquered, i);
        CitiesLevel[c] = ReadInRange(Keys::citiesLevel, kColonyLevels, i);
    }
    // Set after the loop so that no stored value can undo it. GetCitiesConqueredCount and
    // GetEmpireCompleted both count city 0 without looking at its flag.
    CitiesConquered[0] = true;
    for (int i = 0; i < Keys::kCities; ++i)
        CitiesStars[static_cast<std::size_t>(i)] = ReadInRange(Keys::citiesStars, kCityStars, i);
    CitiesStars[0] = 3;

    for (int i = 0; i < Keys::mercenary.count; ++i) {
        UnitsTechMercenary[static_cast<std::size_t>(i)] = ReadFlag(Keys::mercenary, i);
    }

    // Loading can run more than once, so old cards must go first or they would be doubled. Effect
    // and grade are then added in pairs, a refused value being replaced by its default, which
    // keeps both arrays the same length.
    cardEffectArray.clear();
    cardGradeArray.clear();
    const int cards = StoredCardCount();
    for (int i = 0; i < cards; ++i) {
        cardEffectArray.push_back(
            ReadEnum(Keys::playerCardsEffect, i, CardEffect::None, CardEffect::ExtraWallLife));
        cardGradeArray.push_back(ReadEnum(Keys::playerCardsGrade, i, CardGrade::Bronze, CardGrade::Gold));
    }

    // Comes last, so that the hook and the new state reader find the progress fields already
    // loaded.
    Report(services.initializeBalanceTables);
    ConfigPrefsController::SetBalanceStateReader(std::make_shared<PlayerPrefsBalanceStateReader>());
}

void PlayerPrefsController::ResetStats(bool isReset) {
    for (const std::string& key : ProgressKeys(isReset)) Prefs::DeleteKey(key);
    // A saver or a live timer run before the next load must not write the old progress back.
    Report(services.resetLiveHolders);
    // Leaves the fields as loading an empty store would, so the game can go on without a restart.
    // The VIP flag and play time are kept, matching the rows that were not deleted.
    ResetProgressMirrors(true);
    Prefs::Save();
}

void PlayerPrefsController::NukeData() {
    // Unlike ResetStats this removes every key, so the fields ResetProgressMirrors leaves alone,
    // the VIP flag and the play time, have to be cleared by hand below.
    Prefs::DeleteAll();
    ResetProgressMirrors(true);
    _vipUser = false;
    // The play time starts again too, or the next checkpoint would write the old total back.
    playTime = 0.0f;
    lastCheckpointPlayTime = 0.0f;
    Prefs::Save();
}

bool PlayerPrefsController::CheckNewVersionBalance(bool _isResetTutorial) {
    const std::vector<std::string> parts = GetSplitedVersion();
    // Missing parts count as 0, so version "1.4" is stored as 1, 4, 0.
    auto part = [&](std::size_t i) { return i < parts.size() ? VersionNumber(parts[i]) : 0; };
    const int major = part(0);
    const int minor = part(1);
    const int micro = part(2);

    bool migrated = false;
    // A store that has money but no version key comes from an older game and is converted. A new
    // store has neither and is left alone, as is one whose tutorial is being reset. The result
    // tells the caller whether a conversion took place.
    if (!Prefs::HasKey(majorVersionKey) && !_isResetTutorial && Prefs::HasKey(Keys::playerMoney.Key())) {
        MakeLegacyBalance();
        migrated = true;
    }
    WriteInt(Keys::lastVersionMajor, major);
    WriteInt(Keys::lastVersionMinor, minor);
    WriteInt(Keys::lastVersionMicro, micro);
    // Flushed directly, because the checkpoint inside the migration may only have queued a flush
    // and the version rows were written after it.
    Prefs::Save();
    return migrated;
}

void PlayerPrefsController::MakeLegacyBalance() {
    // Here every stored integer reads 0 when absent.
    auto stored = [](const SavedKey& row, int index = 0) {
        // A copy of the row with default 0. Using the row's own default would make a missing level
        // look owned wherever that default is not zero, and its price would be charged.
        const SavedKey zero{row.name, row.count, row.type, 0};
        return ReadInt(zero, index);
    };
    WriteInt(Keys::legacyUser, 1);

    // Works out what the older progress would have earned and subtracts what was bought. At wave
    // 35, 34 waves are done, so t is 3: three gem rewards are counted, and the 4 waves left over
    // become playerVictories.
    const std::int64_t waveDone = static_cast<std::int64_t>(playerWave()) - 1;
    const std::int64_t t = waveDone >= 10 ? waveDone / 10 : 0;
    std::int64_t gems = Config::rewardWavesGems * t;
    for (int h = 0; h < 4; ++h) {
        if (stored(Keys::heroLevel, h) > 0) gems -= Config::storePriceHero[static_cast<std::size_t>(h)];
    }
    for (int h = 0; h < 4; ++h) {
        const int level = stored(Keys::heroLevel, h);
        // A level 1 hero costs its purchase price alone. From level 2 on, the old level prices are
        // added, level 1's gem included, so level 25 takes off another 30 gems.
        if (level >= 2) gems -= OldHeroLevelsPrice(level);
    }
    for (int i = 0; i < Keys::mercenary.count; ++i) {
        if (stored(Keys::mercenary, i) == 1) gems -= Config::storePriceMercenary[static_cast<std::size_t>(i)];
    }
    int conquered = 0;
    for (int i = 1; i < Keys::kCities; ++i) conquered += stored(Keys::citiesConquered, i) == 1 ? 1 : 0;

    // The result replaces the old balance instead of adding to it. When the purchases use up all
    // the earned gems, or more, the player still gets 5.
    playerGemsDirect(gems > 0 ? ClampToInt(gems) : 5);
    Prefs::SetInt("playerVictories", ClampToInt(waveDone - 10 * t));
    // City 0 is left out of the count, and full groups of six are dropped: 14 conquered cities
    // leave 2.
    Prefs::SetInt("playerVictoriesMap", conquered % 6);

    const int level = stored(Keys::playerLevel);
    const std::array<GeneralTech, 19> techs = GeneralTechs();
    std::int64_t spent = 0;
    for (std::size_t i = 0; i < techs.size(); ++i) {
        const SavedKey& key = *techs[i].key;
        // Levels come from the store, not from the live fields. Each is cut to its present maximum
        // before it is priced, so a player does not pay for levels that no longer exist.
        int value = stored(key);
        int max = 0;
        int cost = 0;
        if (i < kBaseTechs) {
            max = Config::generalBaseMaxUpgrade;
            cost = Config::generalBaseCostUpgrade;
        } else if (i < kBaseTechs + kArmyTechs) {
            max = Config::generalArmyMaxUpgrade;
            cost = Config::generalArmyCostUpgrade;
        } else {
            int unlocked = 0;
            if (&key == &Keys::generalPowersWarCry) {
                unlocked = PowerUnlocks(Config::generalPowerUnlock_WarCry, level);
                cost = Config::generalPowerCostUpgrade_WarCry;
            } else if (&key == &Keys::generalPowersCatapultsShower) {
                unlocked = PowerUnlocks(Config::generalPowerUnlock_Boulders, level);
                cost = Config::generalPowerCostUpgrade_Boulders;
            } else {
                unlocked = PowerUnlocks(Config::generalPowerUnlock_Arrows, level);
                cost = Config::generalPowerCostUpgrade_Arrows;
            }
            // Powers are limited twice, by the unlocks the player's level reaches and then by the
            // general maximum. A power stored at 3 with 2 unlocks becomes 2 and is charged for 2.
            if (value > unlocked) value = unlocked;
            max = Config::generalPowerMaxUpgrade;
        }
        if (value > max) value = max;
        // Only the store is corrected; the live level behind tech.level keeps its value until the
        // next load. Running SaveGeneralBonus before that load would write the old level back.
        if (value != stored(key)) WriteInt(key, value);
        spent += static_cast<std::int64_t>(cost) * value;
    }
    // Points are granted for each level after the first, less what the kept technologies cost. At
    // 3 points per level, a level 10 player has 27; with 20 spent, 7 remain. A missing level reads
    // as 0 and makes the result negative, which the next line turns into 0.
    const std::int64_t points = static_cast<std::int64_t>(Config::playerExperiencePointsPerLevel) *
                                    (static_cast<std::int64_t>(level) - 1) -
                                spent;
    playerExpPoints(ClampToInt(std::max<std::int64_t>(points, 0)));
    // Changes the row but not the playerExp field, so SavePlayerStats must not run before the next
    // load or the old experience returns.
    WriteFloat(Keys::playerExp, 0.0f);
    CheckpointSave();
}

void PlayerPrefsController::ResetProgressMirrors(bool asLoaded) {
    // Loading an empty store gives the key table's defaults; a fresh process starts from zeros.
    auto loaded = [&](const SavedKey& row) { return asLoaded ? static_cast<int>(row.defaultValue) : 0; };
    _playerMoney = 0.0f;
    _playerGems = 0;
    _playerWave = loaded(Keys::playerWave);
    _playerExpPoints = 0;
    playerLevel = loaded(Keys::playerLevel);
    playerExp = asLoaded ? static_cast<float>(Keys::playerExp.defaultValue) : 0.0f;
    isSfx = true;
    isMusic = true;
    isFastForward = false;
    WallLvl = 0;
    ArchersLvl = 0;
    heroeSelected.fill(HeroeType::None);
    heroeLvl.fill(0);
    TowerAmmo.fill(TowerAmmoType::Big);
    TowerLvl = loaded(Keys::towerLvl);
    TowerAmmoSmallLvl = loaded(Keys::towerAmmoSmallLvl);
    TowerAmmoBigLvl = loaded(Keys::towerAmmoBigLvl);
    CatapultAmmo.fill(CatapultAmmoType::Big);
    CatapultLvl = loaded(Keys::catapultLvl);
    CatapultAmmoSmallLvl = loaded(Keys::catapultAmmoSmallLvl);
    CatapultAmmoBigLvl = loaded(Keys::catapultAmmoBigLvl);
    UnitsTechSpear.fill(0);
    UnitsTechMelee.fill(0);
    UnitsTechRanged.fill(0);
    UnitsTechMounted.fill(0);
    UnitsTechSiege.fill(0);
    UnitsTechMercenary.fill(false);
    for (const GeneralTech& tech : GeneralTechs()) *tech.level = 0;
    generalTechBaseArmyList.clear();
    generalTechPowersList.clear();
    // Refills both lists with zeros, which works only after the levels themselves were cleared
    // above. In the other mode the lists stay empty.
    if (asLoaded) UpdateSkills();
    CitiesConquered.fill(false);
    CitiesLevel.fill(0);
    CitiesStars.fill(0);
    // The same starting city that LoadInitial sets up, needed because ResetStats and NukeData may
    // be followed by play or a save without another load.
    if (asLoaded) {
        CitiesConquered[0] = true;
        CitiesStars[0] = 3;
    }
    tutorialSteps.fill(asLoaded && forceTutorialDone);
    tutorialSpecialArmy = false;
    tutorialSpecialElephants = false;
    cardEffectArray.clear();
    cardGradeArray.clear();
    _pendingBankReward = 0;
}

void PlayerPrefsController::ResetStatics() {
    // Clears fields and hooks for a fresh start within the same process and deletes no saved key.
    // Hooks go first, so nothing below can reach an old listener.
    services = {};
    lastCheckpointPlayTime = 0.0f;
    resetGame = false;
    forceTutorialDone = false;
    ResetProgressMirrors(false);
    _vipUser = false;
    playTime = 0.0f;
    cardEffectActivated.fill(CardEffect::None);
    cardGradeActivated.fill(CardGrade::Bronze);
    timeIncomeCounter = 0.0f;
    timeSaveCounter = 0.0f;
    gameAdModel = AdModel::Unsetted;
    remoteAdModelToSet = AdModel::Unsetted;
    savedVersion.clear();
    // Drops a flush queued by the earlier session, so it does not fire after the fields have been
    // cleared.
    CheckpointFlushSystem::Cancel();
}

}  // namespace game
