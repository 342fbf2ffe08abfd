/*
 * Computes wave sizes, enemy and Roman statistics, prices and income from compiled-in constants
 * and the player's saved levels. The saved levels come through one process-wide
 * BalanceStateReader, which SetBalanceStateReader swaps and State reads at each use. Enemy
 * formulas pick a faction bracket from the wave, grow a total linearly, split it among the
 * soldiers and scale it by the balance multiplier, with exceptions for siege kinds. Roman formulas
 * go from cohort kind to unit line to table row, then add a technology share where one applies.
 * Computed numbers are not cached, so a changed saved level shows in the next call.
 */
#include "game/data/ConfigPrefsController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/platform/Log.h"
#include "game/data/BalanceMath.h"
#include "game/data/BalancePrefsController.h"

namespace game {
namespace {

// A player who has not played yet: every level 0, nothing conquered.
class FreshPlayerBalanceState final : public BalanceStateReader {
  public:
    int HeroLevel(int) const override { return 0; }
    bool CityConquered(int) const override { return false; }
    int CityLevel(int) const override { return 0; }
    int UnitTechLevel(RomanUnitLine, int) const override { return 0; }
    int GeneralTechBase(BaseUpgrades) const override { return 0; }
    int GeneralTechArmy(ArmyUpgrades) const override { return 0; }
    int PandemoniumRepeat() const override { return 0; }
};

// Built once on first use and then shared; the object carries no data of its own.
std::shared_ptr<const BalanceStateReader> FreshPlayer() {
    static const auto fresh = std::make_shared<const FreshPlayerBalanceState>();
    return fresh;
}

// Returns the slot itself by reference so that SetBalanceStateReader and ResetRuntimeState can
// assign to it. As a function-local static it is filled on first use, so even a call made during
// static initialisation finds a reader.
std::shared_ptr<const BalanceStateReader>& StateReader() {
    static std::shared_ptr<const BalanceStateReader> reader = FreshPlayer();
    return reader;
}

// Dereferences without a check because each assignment to the slot stores a non-null pointer; keep
// it that way.
const BalanceStateReader& State() {
    return *StateReader();
}

// Entries of the saved hero levels, one per hero.
constexpr int kHeroCount = 7;

using Config = ConfigPrefsController;

// Index of the wave's faction bracket in the per-bracket arrays.
int BracketIndex(int wave) {
    // Relies on Faction counting from 1 for Italian to 4 for Carthaginian, which gives 0 to 3:
    // wave 100 gives 0 and wave 101 gives 1. The result indexes the four-entry arrays unchecked.
    return static_cast<int>(Config::GetFaction(wave)) - 1;
}

// Per-soldier values share a wave's total among its soldiers. The count comes from the running
// home wave and is 0 before one has started, so it is taken as at least 1.
float SoldierShare(int enemies) {
    return static_cast<float>(std::max(enemies, 1));
}

// This test and the three after it match type and sub-type together, because a sub-type changes
// meaning with the type: Mounted is a war elephant only under Siege.
bool IsArcher(CohortType type, CohortSubType subType) {
    return type == CohortType::Ranged && subType == CohortSubType::Javaline;
}
bool IsRam(CohortType type, CohortSubType subType) {
    return type == CohortType::Siege && subType == CohortSubType::None;
}
bool IsWarElephant(CohortType type, CohortSubType subType) {
    return type == CohortType::Siege && subType == CohortSubType::Mounted;
}
bool IsElephantArcher(CohortType type, CohortSubType subType) {
    return type == CohortType::Siege && subType == CohortSubType::Javaline;
}

// The first step whose bound lies above the wave wins, so the bounds are exclusive and must stay
// in ascending order. Wave 2 gives 0.75, wave 3 gives 0.9, wave 100 gives 1.0 and wave 101 gives
// 0.95.
float BalanceFactorOf(int wave) {
    struct Step {
        int below;
        float factor;
    };
    static constexpr std::array<Step, 16> kSteps{{{3, 0.75f},
                                                  {21, 0.9f},
                                                  {101, 1.0f},
                                                  {111, 0.95f},
                                                  {121, 0.975f},
                                                  {351, 1.0f},
                                                  {381, 0.9f},
                                                  {531, 0.925f},
                                                  {571, 0.95f},
                                                  {651, 0.925f},
                                                  {691, 0.915f},
                                                  {801, 0.9f},
                                                  {921, 0.775f},
                                                  {951, 0.785f},
                                                  {971, 0.8f},
                                                  {1091, 0.81f}}};
    for (const Step& step : kSteps) {
        if (wave < step.below) return step.factor;
    }
    // Waves from 1091 on.
    return 0.825f;
}

// The Roman unit line a cohort kind belongs to, for stats and prices.
std::optional<RomanUnitLine> LineOf(CohortType type, CohortSubType subType) {
    // The sub-type decides the line; the type matters only for None, where it separates siege from
    // melee. A Siege cohort with sub-type Mounted therefore gets the Mounted line.
    switch (subType) {
        case CohortSubType::None:
            return type == CohortType::Siege ? RomanUnitLine::Siege : RomanUnitLine::Melee;
        case CohortSubType::Spear:
            return RomanUnitLine::Spear;
        case CohortSubType::Mounted:
            return RomanUnitLine::Mounted;
        case CohortSubType::Javaline:
            return RomanUnitLine::Ranged;
    }
    // Reached only by a value outside the enumerators above; the callers turn it into 0.
    return std::nullopt;
}

enum class RomanStat { Hp, Attack, RangedAttack, Defence };

// The base value and the per-upgrade step of one statistic of a line's row.
std::pair<int, int> RomanRow(RomanUnitLine line, RomanStat stat) {
    // Base values come first and steps second, and the rows below are filled by position. All
    // fields are ints, so a swapped pair would still compile and only show up as wrong statistics.
    struct Row {
        int hp, attack, rangedAttack, defence;
        int hpUpgrade, attackUpgrade, rangedAttackUpgrade, defenceUpgrade;
    };
    static constexpr std::array<Row, 5> kRows{{
        {Config::unitStats_Roman_Melee_Hp, Config::unitStats_Roman_Melee_Attack,
         Config::unitStats_Roman_Melee_RangedAttack, Config::unitStats_Roman_Melee_Defence,
         Config::unitStats_Roman_Melee_Hp_Upgrade, Config::unitStats_Roman_Melee_Attack_Upgrade,
         Config::unitStats_Roman_Melee_RangedAttack_Upgrade, Config::unitStats_Roman_Melee_Defence_Upgrade},
        {Config::unitStats_Roman_Spear_Hp, Config::unitStats_Roman_Spear_Attack,
         Config::unitStats_Roman_Spear_RangedAttack, Config::unitStats_Roman_Spear_Defence,
         Config::unitStats_Roman_Spear_Hp_Upgrade, Config::unitStats_Roman_Spear_Attack_Upgrade,
         Config::unitStats_Roman_Spear_RangedAttack_Upgrade, Config::unitStats_Roman_Spear_Defence_Upgrade},
        {Config::unitStats_Roman_Ranged_Hp, Config::unitStats_Roman_Ranged_Attack,
         Config::unitStats_Roman_Ranged_RangedAttack, Config::unitStats_Roman_Ranged_Defence,
         Config::unitStats_Roman_Ranged_Hp_Upgrade, Config::unitStats_Roman_Ranged_Attack_Upgrade,
         Config::unitStats_Roman_Ranged_RangedAttack_Upgrade, Config::unitStats_Roman_Ranged_Defence_Upgrade},
        {Config::unitStats_Roman_Mounted_Hp, Config::unitStats_Roman_Mounted_Attack,
         Config::unitStats_Roman_Mounted_RangedAttack, Config::unitStats_Roman_Mounted_Defence,
         Config::unitStats_Roman_Mounted_Hp_Upgrade, Config::unitStats_Roman_Mounted_Attack_Upgrade,
         Config::unitStats_Roman_Mounted_RangedAttack_Upgrade,
         Config::unitStats_Roman_Mounted_Defence_Upgrade},
        {Config::unitStats_Roman_Siege_Hp, Config::unitStats_Roman_Siege_Attack,
         Config::unitStats_Roman_Siege_RangedAttack, Config::unitStats_Roman_Siege_Defence,
         Config::unitStats_Roman_Siege_Hp_Upgrade, Config::unitStats_Roman_Siege_Attack_Upgrade,
         Config::unitStats_Roman_Siege_RangedAttack_Upgrade, Config::unitStats_Roman_Siege_Defence_Upgrade},
    }};
    // The enum's number picks the row, so the rows must stay in the order of RomanUnitLine.
    const Row& row = kRows[static_cast<std::size_t>(line)];
    switch (stat) {
        case RomanStat::Hp:
            return {row.hp, row.hpUpgrade};
        case RomanStat::Attack:
            return {row.attack, row.attackUpgrade};
        case RomanStat::RangedAttack:
            return {row.rangedAttack, row.rangedAttackUpgrade};
        case RomanStat::Defence:
            return {row.defence, row.defenceUpgrade};
    }
    return {0, 0};
}

// Stat + Stat_Upgrade x (upgrade level + 3 x unit index): each tier starts three upgrades above
// the one before. Whole-number arithmetic, widened so that no input overflows it.
float RomanBaseValue(RomanUnitLine line, RomanStat stat, int unitIndex, int upgradeLevel) {
    const auto [base, step] = RomanRow(line, stat);
    // Spear health at tier 1, level 2 counts 2 + 3 x 1 = 5 upgrades, hence 41 + 9 x 5 = 86. Level
    // 3 of one tier equals level 0 of the next.
    const std::int64_t upgrades =
        static_cast<std::int64_t>(upgradeLevel) + 3 * static_cast<std::int64_t>(unitIndex);
    return static_cast<float>(base + step * upgrades);
}

// At 0.01 per level, technology level 10 gives a share of 0.1. The level is used as read, with no
// cap applied here.
float ArmyTechShare(float perLevel, ArmyUpgrades tech) {
    return perLevel * static_cast<float>(State().GeneralTechArmy(tech));
}

// Serves both attack statistics. Siege takes the SiegeDamage technology whichever statistic is
// asked for, and the other lines take the technology passed in. A tier 0 siege unit at level 1 has
// 30 + 10 = 40 attack, which SiegeDamage level 10 raises to 44.
float RomanAttackOf(CohortType type, CohortSubType subType, int unitIndex, int upgradeLevel, RomanStat stat,
                    ArmyUpgrades nonSiegeTech, float nonSiegeShare) {
    const std::optional<RomanUnitLine> line = LineOf(type, subType);
    if (!line) return 0.0f;
    const float v = RomanBaseValue(*line, stat, unitIndex, upgradeLevel);
    const float share = *line == RomanUnitLine::Siege
                            ? ArmyTechShare(Config::generalArmySiegeDamagePerLevel, ArmyUpgrades::SiegeDamage)
                            : ArmyTechShare(nonSiegeShare, nonSiegeTech);
    return v + v * share;
}

// x + x x (share x technology level), with x = per level x hero level + base.
float HeroStat(float perLevel, int baseValue, int heroLevel, float techShare) {
    // The technology share applies to the grown value and not just to the base: base 300 at level
    // 10 with 3.5 per level is 335, and a share of 0.1 makes it 368.5.
    const float x = perLevel * static_cast<float>(heroLevel) + static_cast<float>(baseValue);
    return x + x * techShare;
}

// The position in the table is the mercenary's index and does not follow the number in the term:
// index 0 is italian1 and index 1 is italian0. Outside 0 to 8 the result is null, which the caller
// must check.
const char* MercenaryTerm(int index) {
    static constexpr std::array<const char*, 9> kTerms{
        "MAP/invasion_unit_italian1", "MAP/invasion_unit_italian0", "MAP/invasion_unit_italian2",
        "MAP/invasion_unit_gaul0",    "MAP/invasion_unit_gaul1",    "MAP/invasion_unit_iberian0",
        "MAP/invasion_unit_iberian1", "MAP/invasion_unit_cart0",    "MAP/invasion_unit_cart1"};
    if (index < 0 || index >= static_cast<int>(kTerms.size())) return nullptr;
    return kTerms[static_cast<std::size_t>(index)];
}

}  // namespace

// Shares ownership of the reader. Passing null is the way back to the fresh player.
void ConfigPrefsController::SetBalanceStateReader(std::shared_ptr<const BalanceStateReader> reader) {
    StateReader() = reader ? std::move(reader) : FreshPlayer();
}

const BalanceStateReader& ConfigPrefsController::GetBalanceStateReader() {
    return State();
}

// Covers each mutable static of the class as well as the reader. A new mutable field has to be
// added here, or its value outlives the reset. The names stay empty until PrepareTranslations runs
// again.
void ConfigPrefsController::ResetRuntimeState() {
    adsVideoCounter = 0;
    adsVideoDamageCounter = 0;
    adsVideoDamageCounterSeen = 0;
    adsInterstitialCounter = 0;
    pandemoniumActivated = false;
    unitsStats_Soldier_Name.fill({});
    unitsStats_Mercenary_Name.fill({});
    StateReader() = FreshPlayer();
}

void ConfigPrefsController::PrepareTranslations(const Translator& translate) {
    // Calling an empty std::function throws, so it is refused before any name is overwritten.
    if (!translate) {
        engine::Log::Error(
            "ConfigPrefsController: PrepareTranslations without a translator; names left as they are");
        return;
    }
    // This is the index order of unitsStats_Soldier_Name. It differs from the rows in RomanRow,
    // where melee comes first, so a RomanUnitLine number is not an index into these names.
    static constexpr std::array<const char*, 5> kSoldierTerms{
        "MAP/invasion_unit_romanranged", "MAP/invasion_unit_romanspear", "MAP/invasion_unit_romanmelee",
        "MAP/invasion_unit_romancavalry", "MAP/invasion_unit_romansiege"};
    for (std::size_t i = 0; i < kSoldierTerms.size(); ++i)
        unitsStats_Soldier_Name[i] = translate(kSoldierTerms[i]);
    for (std::size_t i = 0; i < unitsStats_Mercenary_Name.size(); ++i) {
        unitsStats_Mercenary_Name[i] = GetMercenaryName(static_cast<int>(i), translate);
    }
}

// The index is checked before the translator, so an unknown index gives an empty string without a
// log entry; an error is logged only for a valid index with an empty translator.
std::string ConfigPrefsController::GetMercenaryName(int index, const Translator& translate) {
    const char* term = MercenaryTerm(index);
    if (term == nullptr) return {};
    if (!translate) {
        engine::Log::Error("ConfigPrefsController: GetMercenaryName without a translator");
        return {};
    }
    return translate(term);
}

// Upper bounds are inclusive. Zero and negative waves count as Italian, and everything from 801 on
// as Carthaginian.
Faction ConfigPrefsController::GetFaction(int wave) {
    if (wave <= 100) return Faction::Italian;
    if (wave <= 350) return Faction::Gallic;
    if (wave <= 800) return Faction::Iberian;
    return Faction::Carthaginian;
}

int ConfigPrefsController::GetUnitsBarbarianAmount(int wave, int waveType) {
    const auto b = static_cast<std::size_t>(BracketIndex(wave));
    if (waveType == waveTypeNormal) {
        // Wave 10 gives 4 + 0.8 x 10 = 12 enemies.
        return TruncateToInt(waveUnitsEnemy_Amount_Base +
                             waveUnitsEnemy_Amount_Increment[b] * static_cast<float>(wave));
    }
    if (waveType == waveTypeArmy) {
        float amount =
            waveUnitsEnemy_Amount_Base + waveUnitsEnemy_Amount_Increment[b] * static_cast<float>(wave);
        // The minimum is applied before truncation: the 12 of wave 10 becomes 18, while wave 20
        // keeps its 20.
        if (amount < waveUnitsEnemy_Amount_Army_Min) amount = waveUnitsEnemy_Amount_Army_Min;
        return TruncateToInt(amount);
    }
    if (waveType == waveTypeElephants) {
        // Counting down a by 4 while it is at least 4, else by 1, until it is 0 or less: one elephant
        // per 4 of the quotient plus one per unit of the remainder, and at least one.
        const int a = TruncateToInt(static_cast<float>(wave) / static_cast<float>(waveElephantPerWave));
        // Waves below 30 land here, since their quotient truncates to 0.
        if (a <= 0) return 1;
        // Wave 210 gives a = 7, so 1 + 3 = 4 elephants, while wave 240 gives a = 8 and only 2. The
        // count does not rise steadily with the wave.
        return a / 4 + a % 4;
    }
    // An unknown wave type has no enemies.
    return 0;
}

float ConfigPrefsController::GetBalanceMultiplier(int wave) {
    float factor = BalanceFactorOf(wave);
    // The flag alone already adds 5 percent. With a wave factor of 1.0 and two repeats the result
    // is 1.05 + 0.05 x 2 = 1.15.
    if (pandemoniumActivated) {
        const float repeated = static_cast<float>(State().PandemoniumRepeat());
        factor = factor * (pandemoniumDifficultyAmountBase + pandemoniumDifficultyAmountIncrement * repeated);
    }
    return factor;
}

// Health of one soldier, as its part of the wave's total. Wave 10 with 5 enemies gives (70 + 22 x
// 10) / 5 = 58, and the wave's factor of 0.9 makes it 52.2.
float ConfigPrefsController::GetUnitsBarbarianHealth(CohortType type, CohortSubType subType, int wave,
                                                     int enemies) {
    const bool elephant = IsWarElephant(type, subType);
    // War elephants stay on the first bracket's numbers at whatever wave they appear.
    const auto i = static_cast<std::size_t>(elephant ? 0 : BracketIndex(wave));
    float x =
        (waveUnitsEnemy_Stats_Hp_Base[i] + waveUnitsEnemy_Stats_Hp_Increment[i] * static_cast<float>(wave)) /
        SoldierShare(enemies);
    if (IsRam(type, subType)) x = x * 7.0f;
    // Returns before the balance multiplier, so neither the wave steps nor pandemonium change a
    // war elephant's health.
    if (elephant) return x * 0.85f;
    return x * GetBalanceMultiplier(wave);
}

float ConfigPrefsController::GetUnitsBarbarianAttack(CohortType type, CohortSubType subType, int wave,
                                                     int enemies) {
    const bool elephant = IsWarElephant(type, subType);
    const bool elephantArcher = IsElephantArcher(type, subType);
    const auto i = static_cast<std::size_t>(elephant || elephantArcher ? 0 : BracketIndex(wave));
    // At wave 10 the total is 8 + 8 x 10 = 88. Split among 5 enemies that is 17.6 for an ordinary
    // soldier, 12.32 for an archer and 88 for a ram, each still to be scaled by the wave's 0.9.
    const float t = waveUnitsEnemy_Stats_Attack_Base[i] +
                    waveUnitsEnemy_Stats_Attack_Increment[i] * static_cast<float>(wave);
    const float share = SoldierShare(enemies);
    float c;
    if (IsArcher(type, subType)) {
        c = t * waveUnitsEnemy_Stats_Attack_Ranged_Multiplier / share;
    } else if (IsRam(type, subType)) {
        c = t / share * 5.0f;
    } else {
        c = t / share;
    }
    // Both elephant kinds took the plain share above; these fixed factors replace the balance
    // multiplier for them.
    if (elephant) return c * 0.4f;
    if (elephantArcher) return c * 0.12f;
    return c * GetBalanceMultiplier(wave);
}

float ConfigPrefsController::GetUnitBarbarianRangedAttack(CohortType type, CohortSubType subType, int wave,
                                                          int enemies) {
    // Every enemy but a siege unit throws javelins with an archer's attack.
    if (type == CohortType::Siege) return GetUnitsBarbarianAttack(type, subType, wave, enemies);
    // Asking as an archer brings in the 0.7 ranged multiplier, whatever kind the enemy really is.
    return GetUnitsBarbarianAttack(CohortType::Ranged, CohortSubType::Javaline, wave, enemies);
}

float ConfigPrefsController::GetUnitsScenarioBarbarianHealth(CohortType type, CohortSubType subType,
                                                             int strengthIndex) {
    // Scenario enemies use the first bracket, a fixed tenth of the total and no balance
    // multiplier. The strength index takes the wave's place: 5 gives (70 + 110) / 10 = 18, and 126
    // for a ram.
    const float x = (waveUnitsEnemy_Stats_Hp_Base[0] +
                     waveUnitsEnemy_Stats_Hp_Increment[0] * static_cast<float>(strengthIndex)) /
                    10.0f;
    if (IsRam(type, subType)) return x * 7.0f;
    return x;
}

float ConfigPrefsController::GetUnitsScenarioBarbarianAttack(CohortType type, CohortSubType subType,
                                                             int strengthIndex) {
    // Strength 5 gives a total of 48: 4.8 for a plain soldier, 3.36 for an archer and 24 for a
    // ram. Elephant kinds have no branch here and take the plain value.
    const float t = waveUnitsEnemy_Stats_Attack_Base[0] +
                    waveUnitsEnemy_Stats_Attack_Increment[0] * static_cast<float>(strengthIndex);
    if (IsArcher(type, subType)) return t * waveUnitsEnemy_Stats_Attack_Ranged_Multiplier / 10.0f;
    if (IsRam(type, subType)) return t / 10.0f * 5.0f;
    return t / 10.0f;
}

float ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(CohortType type, CohortSubType subType,
                                                                   int strengthIndex) {
    if (type == CohortType::Siege) return GetUnitsScenarioBarbarianAttack(type, subType, strengthIndex);
    return GetUnitsScenarioBarbarianAttack(CohortType::Ranged, CohortSubType::Javaline, strengthIndex);
}

// Wave 10 is worth 363 gold, so each of 5 enemies pays 72.6; the fraction is returned unrounded.
float ConfigPrefsController::GetUnitsBarbarianIncomeMoney(int wave, int enemies) {
    return GetWaveBarbarianIncomeMoney(wave, enemies) / SoldierShare(enemies);
}

// Wave 10 with 5 enemies gives (10 + 10) / 5 = 4 points each.
float ConfigPrefsController::GetUnitsBarbarianIncomeExp(int wave, int enemies) {
    const auto b = static_cast<std::size_t>(BracketIndex(wave));
    return (waveUnitsEnemy_Exp_Base[b] + waveUnitsEnemy_Exp_Increment[b] * static_cast<float>(wave)) /
           SoldierShare(enemies);
}

// The enemy count is ignored because the result is the whole wave's total, which lets callers
// without a count pass 0.
float ConfigPrefsController::GetWaveBarbarianIncomeMoney(int wave, int /*enemies*/) {
    const auto b = static_cast<std::size_t>(BracketIndex(wave));
    return waveUnitsEnemy_Gold_Base[b] + waveUnitsEnemy_Gold_Increment[b] * static_cast<float>(wave);
}

// Truncated to whole gold: wave 10 gives 363 x 0.9 = 326.7, so 326.
int ConfigPrefsController::GetVideosIncome(int playerWave) {
    return TruncateToInt(GetWaveBarbarianIncomeMoney(playerWave, 0) * adsVideoMoneyPerWave);
}

int ConfigPrefsController::GetRateIncome(int playerWave) {
    return TruncateToInt(GetWaveBarbarianIncomeMoney(playerWave, 0) * rateMoneyPerWave);
}

int ConfigPrefsController::GetColonyIncome(int costIndex, int level) {
    // Both inputs are widened before 1 is added, so the largest int does not overflow.
    const auto k = static_cast<float>(static_cast<std::int64_t>(costIndex) + 1);
    const auto l = static_cast<float>(static_cast<std::int64_t>(level) + 1);
    // Cost index 54 at level 4 gives (5 + 0.22 x 55) / 5 x 5 = 17.1, truncated to 17.
    const int v = TruncateToInt((colonyIncomeBase + colonyIncomeMultiplier * k) / colonyIncomeBase * l);
    // Keeps the income at 1 or more, even for negative inputs.
    return v < 2 ? 1 : v;
}

int ConfigPrefsController::GetColoniesIncome() {
    const BalanceStateReader& state = State();
    float sum = 0.0f;
    // Cities are numbered from 1 for the reader and from 0 in the cost table, hence the city - 1
    // below.
    for (int city = 1; city <= static_cast<int>(colonyCostIndex_hardcoded.size()); ++city) {
        if (!state.CityConquered(city)) continue;
        sum += static_cast<float>(GetColonyIncome(
            colonyCostIndex_hardcoded[static_cast<std::size_t>(city - 1)], state.CityLevel(city)));
    }
    // Without a conquered city the sum stays 0 and the technology level is not needed.
    if (!(sum > 0.0f)) return 0;
    const int s = TruncateToInt(std::floor(sum));
    const float techLevel = static_cast<float>(state.GeneralTechBase(BaseUpgrades::IncomeColony));
    // The bonus is floored on its own before it is added: 250 at technology level 5 gives
    // floor(12.5) = 12, for 262 in all. The final addition is made in 64 bits and clamped back to
    // int.
    const int bonus =
        TruncateToInt(std::floor(generalBaseIncomeColonyPerLevel * static_cast<float>(s) * techLevel));
    return ClampToInt(static_cast<std::int64_t>(s) + bonus);
}

// An unknown index is logged and then priced like a level 0 hero, so the caller still gets a price
// above 0.
int ConfigPrefsController::GetHeroPrice(int heroIndex) {
    int level = 0;
    if (heroIndex >= 0 && heroIndex < kHeroCount) {
        level = State().HeroLevel(heroIndex);
    } else {
        engine::Log::Error("ConfigPrefsController: GetHeroPrice for unknown hero index " +
                           std::to_string(heroIndex));
    }
    // Each band is 20 levels wide: level 19 costs 1, level 20 costs 2, and level 80 or more costs
    // 5.
    if (level < 20) return heroesPrices[0];
    if (level < 40) return heroesPrices[1];
    if (level < 60) return heroesPrices[2];
    if (level < 80) return heroesPrices[3];
    return heroesPrices[4];
}

float ConfigPrefsController::GetUnitsRomanHealth(CohortType type, CohortSubType subType, int unitIndex,
                                                 int upgradeLevel) {
    const std::optional<RomanUnitLine> line = LineOf(type, subType);
    if (!line) return 0.0f;
    const float v = RomanBaseValue(*line, RomanStat::Hp, unitIndex, upgradeLevel);
    // Only siege has a health technology. A tier 0 siege unit at level 2 has 1000 + 150 x 2 =
    // 1300, and SiegeHealth level 5 makes it 1365.
    if (*line != RomanUnitLine::Siege) return v;
    return v + ArmyTechShare(generalArmySiegeHealthPerLevel, ArmyUpgrades::SiegeHealth) * v;
}

float ConfigPrefsController::GetUnitsRomanAttack(CohortType type, CohortSubType subType, int unitIndex,
                                                 int upgradeLevel) {
    return RomanAttackOf(type, subType, unitIndex, upgradeLevel, RomanStat::Attack, ArmyUpgrades::MeleeDamage,
                         generalArmyMeleeDamagePerLevel);
}

float ConfigPrefsController::GetUnitsRomanRangedAttack(CohortType type, CohortSubType subType, int unitIndex,
                                                       int upgradeLevel) {
    return RomanAttackOf(type, subType, unitIndex, upgradeLevel, RomanStat::RangedAttack,
                         ArmyUpgrades::RangedDamage, generalArmyRangedDamagePerLevel);
}

// No technology raises defence, so the table value is the final one.
float ConfigPrefsController::GetUnitsRomanDefence(CohortType type, CohortSubType subType, int unitIndex,
                                                  int upgradeLevel) {
    const std::optional<RomanUnitLine> line = LineOf(type, subType);
    if (!line) return 0.0f;
    return RomanBaseValue(*line, RomanStat::Defence, unitIndex, upgradeLevel);
}

int ConfigPrefsController::GetUpgradeUnitPrice(CohortType type, CohortSubType subType, int unitIndex) {
    const std::optional<RomanUnitLine> line = LineOf(type, subType);
    if (!line) return 0;
    // The tier is checked before it is handed to the state reader, which therefore sees only tiers
    // the line has.
    if (unitIndex < 0 || unitIndex >= RomanUnitTierCount(*line)) {
        engine::Log::Error("ConfigPrefsController: GetUpgradeUnitPrice for unknown tier " +
                           std::to_string(unitIndex) + " of line " + std::to_string(static_cast<int>(*line)));
        return 0;
    }
    // Prices lie end to end, three per tier: tier 2 at level 1 reads entry 7. The saved level is
    // added as it is, so level 3 reads the first price of the next tier.
    const std::int64_t index =
        3 * static_cast<std::int64_t>(unitIndex) + State().UnitTechLevel(*line, unitIndex);
    const std::span<const int> prices = BalancePrefsController::UnitUpgradePrices(*line);
    // A saved level that leads past the table is logged and priced 0, so the unchecked access
    // below stays in range.
    if (index < 0 || index >= static_cast<std::int64_t>(prices.size())) {
        engine::Log::Error("ConfigPrefsController: no upgrade price at " + std::to_string(index) +
                           " of line " + std::to_string(static_cast<int>(*line)) + " (" +
                           std::to_string(prices.size()) + " prices)");
        return 0;
    }
    return prices[static_cast<std::size_t>(index)];
}

float ConfigPrefsController::GetUnitsRomanHeroHealth(int baseValue, int heroLevel) {
    return HeroStat(unitStats_Hero_Hp_PerLevel, baseValue, heroLevel,
                    ArmyTechShare(generalArmyHeroHealthPerLevel, ArmyUpgrades::HeroHealth));
}

float ConfigPrefsController::GetUnitsRomanHeroAttack(int baseValue, int heroLevel) {
    return HeroStat(unitStats_Hero_Attack_PerLevel, baseValue, heroLevel,
                    ArmyTechShare(generalArmyHeroDamagePerLevel, ArmyUpgrades::HeroDamage));
}

// Growth per level applies to a base of 0 as well: a hero without ranged attack reports 0.75 x 20
// = 15 at level 20, before technology.
float ConfigPrefsController::GetUnitsRomanHeroRangedAttack(int baseValue, int heroLevel) {
    return HeroStat(unitStats_Hero_RangedAttack_PerLevel, baseValue, heroLevel,
                    ArmyTechShare(generalArmyHeroDamagePerLevel, ArmyUpgrades::HeroDamage));
}

// Unlike the other hero statistics this takes no technology share: base 10 at level 20 gives 5 +
// 10 = 15.
float ConfigPrefsController::GetUnitsRomanHeroDefence(int baseValue, int heroLevel) {
    return unitStats_Hero_Defence_PerLevel * static_cast<float>(heroLevel) + static_cast<float>(baseValue);
}

}  // namespace game
