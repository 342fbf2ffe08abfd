/*
 * Gathers the game's tuning numbers and declares the formulas that work on them, all as static
 * members, so no object is needed. The few mutable fields (advertising counters, the pandemonium
 * flag and the translated names) are shared by the whole process without a lock and are cleared by
 * ResetRuntimeState. The formulas read saved levels through the reader given to
 * SetBalanceStateReader, so that call must come before any number that should reflect a real
 * player. Many arrays are indexed by the position of a hero, city, faction or price band, which
 * makes their order and length part of their meaning.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/battle/CohortSubType.h"
#include "game/battle/CohortType.h"
#include "game/data/BalanceStateReader.h"
#include "game/data/Faction.h"
#include "game/data/RomanUnitLine.h"

namespace game {
// The game's compiled-in configuration and balance: every constant as a static field, and the
// formulas that turn them and the saved state into the numbers of play. Balance arithmetic is
// single precision in the order each formula is written; whole numbers truncate toward zero
// unless a formula floors.
class ConfigPrefsController {
  public:
    // Gives the translation of a term in the current language.
    using Translator = std::function<std::string(const std::string& term)>;

    // Game speed and tavern quests.
    static constexpr float speedNormal = 1.0f;
    static constexpr float speedFast = 2.0f;
    static constexpr std::array<int, 5> tavernWallUnlockCondition{12, 40, 80, 120, 150};
    static constexpr std::array<int, 4> dailiesGemBaseReward{1, 2, 2, 3};
    static constexpr int dailiesGemMinModifier = 2;
    static constexpr int dailiesGemMaxModifier = 4;
    static constexpr int maxAmountOfDailies = 5;
    static constexpr int maxAmountOfWeeklies = 3;
    static constexpr int challengeLives = 3;

    // Offers, store packs and saving.
    static constexpr std::array<int, 6> offerGemsReward{120, 280, 600, 1000, 2800, 4000};
    static constexpr int offerMinWave = 21;
    static constexpr int offerWaveFlag = 25;
    static constexpr float offerDuration = 600.0f;
    static constexpr int offerRatioMin = 25;
    static constexpr int offerRatioMax = 35;
    static constexpr int gemsToXP = 4;
    static constexpr int goldMagicNumber = 8;
    static constexpr std::array<int, 6> iapReward{40, 205, 420, 860, 2200, 4500};
    static constexpr float autoSaveTime = 90.0f;

    // Advertising, rating, bank and pandemonium.
    static constexpr int adsVideoMinWave = 10;
    // Multiplies a whole wave's gold in GetVideosIncome, so a video pays a little less than one
    // wave.
    static constexpr float adsVideoMoneyPerWave = 0.9f;
    // Changes at run time, unlike the step and flag constants beside it, and goes back to 0 in
    // ResetRuntimeState.
    static inline int adsVideoCounter = 0;
    static constexpr int adsVideoCounterFlag = 4;
    static constexpr int adsVideoCounterWinWave = 1;
    static constexpr int adsVideoCounterLoseWave = 2;
    static constexpr int adsVideoCounterWinInvasion = 1;
    static constexpr int adsVideoCounterLoseInvasion = 1;
    static constexpr int adsVideoCounterWinDefence = 1;
    static constexpr int adsVideoCounterLoseDefence = 1;
    // Run-time state again, together with the Seen counter below; ResetRuntimeState clears both.
    static inline int adsVideoDamageCounter = 0;
    static inline int adsVideoDamageCounterSeen = 0;
    static constexpr int adsVideoDamageCounterFlag = 3;
    // At 5 a step, this base reaches the maximum of 50 after 6 steps; changing any of the three
    // numbers moves that point.
    static constexpr float adsVideoDamageBase = 20.0f;
    static constexpr float adsVideoDamagePerTry = 5.0f;
    static constexpr float adsVideoDamageMax = 50.0f;
    static inline int adsInterstitialCounter = 0;
    static constexpr int adsInterstitialCounterWinWave = 1;
    static constexpr int adsInterstitialCounterLoseWave = 1;
    static constexpr int adsInterstitialCounterWinInvasion = 1;
    static constexpr int adsInterstitialCounterLoseInvasion = 1;
    static constexpr int adsInterstitialCounterWinDefence = 1;
    static constexpr int adsInterstitialCounterLoseDefence = 1;
    static constexpr int adsShowInterstitialCounter = 16;
    static constexpr int rateMinWave = 23;
    static constexpr int rateWaveReminder = 20;
    // GetRateIncome pays two waves' worth of gold: at wave 23 that is 2 x (3 + 36 x 23) = 1662.
    static constexpr float rateMoneyPerWave = 2.0f;
    static constexpr float rateProbability = 0.25f;
    static constexpr float bankExtraMultiplier = 0.25f;
    static constexpr float bankExtraRequired = 0.4f;
    static constexpr int pandemoniumMinWaves = 14;
    static constexpr int pandemoniumWaves = 8;
    static constexpr float pandemoniumChance = 0.3f;
    // The factor at zero repeats, so it must stay above 1 for the flag alone to make enemies
    // stronger.
    static constexpr float pandemoniumDifficultyAmountBase = 1.05f;
    // Added once per repeat and not compounded: ten repeats give 1.05 + 0.5 = 1.55.
    static constexpr float pandemoniumDifficultyAmountIncrement = 0.05f;
    // Being inline, the two keys have one definition shared by all files that include this header.
    static inline const std::string pandemoniumCounterKey{"pandemoniumCnt"};
    static inline const std::string pandemoniumRepeatedKey{"pandemoniumRepeat"};
    // Switches on the extra factor in GetBalanceMultiplier. Enemies that bypass that function do
    // not feel it: scenario enemies, war elephants, and elephant archers in their attack.
    static inline bool pandemoniumActivated = false;
    static constexpr int bankColoniesRequiredToUnlock = 3;
    static constexpr int bankMinutesFullMin = 3;
    static constexpr int bankMinutesFull = 360;
    static constexpr int bankMinutesFullRepeat = 720;
    // Entry i is 0.10 + 0.03 x i, from 0.10 to 0.70. bankPrice has the same 21 entries, so extend
    // both together.
    static constexpr std::array<float, 21> bankMultiplier{0.10f, 0.13f, 0.16f, 0.19f, 0.22f, 0.25f, 0.28f,
                                                          0.31f, 0.34f, 0.37f, 0.40f, 0.43f, 0.46f, 0.49f,
                                                          0.52f, 0.55f, 0.58f, 0.61f, 0.64f, 0.67f, 0.70f};
    // Entry 0 costs nothing; from entry 1 on the price is 15 + 2 x (i - 1), which ends at 53 for
    // entry 20.
    static constexpr std::array<int, 21> bankPrice{0,  15, 17, 19, 21, 23, 25, 27, 29, 31, 33,
                                                   35, 37, 39, 41, 43, 45, 47, 49, 51, 53};
    static constexpr int rewardWavesGems = 5;

    // Store, heroes, cards and waves.
    static constexpr std::array<int, 3> storePriceChest{10, 15, 20};
    // Read by hero number less one when the hero data is built; heroes beyond the four entries get
    // price 0. A fifth entry would give Gladiatrix a price although its row is not marked
    // purchasable.
    static constexpr std::array<int, 4> storePriceHero{400, 200, 0, 100};
    static constexpr std::array<int, 9> storePriceMercenary{10, 20, 35, 45, 60, 80, 120, 140, 175};
    // Nine entries, like the price table above and the mercenary names; a new mercenary means
    // extending all of them and the list of terms.
    static constexpr std::array<float, 9> storeRequirementMercenary{1.6f,  5.0f,  10.0f, 18.0f, 28.0f,
                                                                    40.0f, 60.0f, 75.0f, 92.0f};
    static constexpr int heroTutorialWaveUnlock = 35;
    // GetHeroPrice does not enforce this limit; its last price band simply starts at level 80 and
    // has no end.
    static constexpr int heroesMaxLevel = 100;
    // One price per 20 hero levels. GetHeroPrice names the entries one by one, so a sixth would
    // have no effect without a new branch there.
    static constexpr std::array<int, 5> heroesPrices{1, 2, 3, 4, 5};
    // The bronze, silver and gold tables are parallel, with ten entries each. Gold is six times
    // bronze throughout (35 and 210, 10 and 60), while silver lies between 2.4 and 2.5 times
    // bronze, so a change to one table usually calls for the others.
    static constexpr std::array<float, 10> cardsEffectBronze{35.0f, 25.0f, 25.0f, 25.0f, 25.0f,
                                                             30.0f, 30.0f, 30.0f, 20.0f, 10.0f};
    static constexpr std::array<float, 10> cardsEffectSilver{85.0f, 60.0f, 60.0f, 60.0f, 60.0f,
                                                             75.0f, 75.0f, 75.0f, 50.0f, 25.0f};
    static constexpr std::array<float, 10> cardsEffectGold{210.0f, 150.0f, 150.0f, 150.0f, 150.0f,
                                                           180.0f, 180.0f, 180.0f, 120.0f, 60.0f};
    static constexpr int miniWavesPerWave = 3;
    static constexpr int waveArmyPerWave = 10;
    static constexpr int waveSiegePerWave = 20;
    // Divisor of the elephant count, so it must not be 0: wave 95 / 30 truncates to 3, which gives
    // 3 elephants.
    static constexpr int waveElephantPerWave = 30;
    static constexpr int waveCohortQuantityMin = 1;
    static constexpr float waveCohortQuantityIncrement = 0.09f;

    // Enemy statistics, indexed by faction bracket - 1 (Italian, Gallic, Iberian, Carthaginian).
    static constexpr float waveUnitsEnemy_Amount_Base = 4.0f;
    // Multiplied by the full wave number and not by the waves since the bracket began. The slope
    // falls from bracket to bracket, so the count drops at each border: 84 at wave 100, but 32 at
    // wave 101.
    static constexpr std::array<float, 4> waveUnitsEnemy_Amount_Increment{0.8f, 0.287f, 0.15f, 0.0934f};
    // With the present slopes this minimum matters only up to wave 17; wave 18 already reaches 4 +
    // 0.8 x 18 = 18.4.
    static constexpr float waveUnitsEnemy_Amount_Army_Min = 18.0f;
    // The four brackets hold the same value, so at present the bracket makes no difference to
    // health. Entry 0 also serves war elephants and scenario enemies, so changing it moves more
    // than the Italian waves.
    static constexpr std::array<float, 4> waveUnitsEnemy_Stats_Hp_Base{70.0f, 70.0f, 70.0f, 70.0f};
    static constexpr std::array<float, 4> waveUnitsEnemy_Stats_Hp_Increment{22.0f, 22.0f, 22.0f, 22.0f};
    // Entry 0 has extra users here too: both elephant kinds and the scenario enemies.
    static constexpr std::array<float, 4> waveUnitsEnemy_Stats_Attack_Base{8.0f, 8.0f, 8.0f, 8.0f};
    static constexpr std::array<float, 4> waveUnitsEnemy_Stats_Attack_Increment{8.0f, 8.0f, 8.0f, 8.0f};
    // Reaches archers directly and other non-siege enemies through the ranged attack functions;
    // siege kinds do not get it.
    static constexpr float waveUnitsEnemy_Stats_Attack_Ranged_Multiplier = 0.7f;
    // Gold for a whole wave, before it is split among soldiers. Video and rating rewards are
    // computed from the same line, so retuning it shifts them as well.
    static constexpr std::array<float, 4> waveUnitsEnemy_Gold_Base{3.0f, 3.0f, 3.0f, 3.0f};
    static constexpr std::array<float, 4> waveUnitsEnemy_Gold_Increment{36.0f, 36.0f, 36.0f, 36.0f};
    // Also a total for the whole wave: wave 50 is worth 10 + 50 = 60 points, however many soldiers
    // share it.
    static constexpr std::array<float, 4> waveUnitsEnemy_Exp_Base{10.0f, 10.0f, 10.0f, 10.0f};
    static constexpr std::array<float, 4> waveUnitsEnemy_Exp_Increment{1.0f, 1.0f, 1.0f, 1.0f};

    // Timing, experience, damage bonuses, cohorts and colonies.
    static constexpr float waveRomanTime = 60.0f;
    static constexpr std::array<float, 3> waveRomanEachTime{10.0f, 35.0f, 61.0f};
    static constexpr float spawnTimeStartPlayer = 1.0f;
    static constexpr float spawnTimeStartBarbarian = 0.0f;
    static constexpr float spawnTimeIncrementBase = 0.015f;
    static constexpr float spawnTimeRequiredPerUnit = 0.5f;
    static constexpr float playerExperienceBase = 10.0f;
    static constexpr float playerExperienceMultiplier = 6.0f;
    static constexpr int playerExperiencePointsPerLevel = 3;
    static constexpr float bonusDamageSpearVsMounted = 0.5f;
    static constexpr float bonusDamageMountedVsJavaline = 0.5f;
    static constexpr float bonusDamageJavalineVsSpear = 0.5f;
    static constexpr float bonusSmallAmmoVsSoldier = 0.5f;
    static constexpr float bonusBigAmmoVsSiege = 5.0f;
    // Entry i is 3 x i + 2, the same stride of three that separates unit tiers in the Roman
    // statistics.
    static constexpr std::array<int, 6> upgradeLvlCohort{2, 5, 8, 11, 14, 17};
    static constexpr std::array<float, 4> upgradeColonyPriceBase{15.0f, 15.0f, 15.0f, 15.0f};
    static constexpr std::array<float, 4> upgradeColonyPriceMultiplier{30.0f, 30.0f, 30.0f, 30.0f};
    // Cost index of each enemy city: entry i for city i + 1.
    static constexpr std::array<int, 120> colonyCostIndex_hardcoded{
        0,  1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,
        20, 21, 22, 23, 24, 25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,
        40, 41, 42, 43, 44, 45,  46,  47,  48,  49,  50,  51,  52,  53,  54,  64,  65,  66,  67,  68,
        69, 70, 71, 72, 73, 74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  92,  93,  94,
        95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 55,
        56, 57, 58, 59, 60, 61,  62,  63,  86,  87,  88,  89,  90,  91,  114, 115, 116, 117, 118, 119};

    // Wall, towers, catapults and colonies.
    static constexpr float lifeWallBase = 100.0f;
    static constexpr float lifePerWallLevel = 50.0f;
    static constexpr float cooldownTower = 5.0f;
    static constexpr float cooldownTowerBase = 0.6f;
    static constexpr float cooldownTowerPerLevel = 0.01f;
    static constexpr float cooldownCatapult = 5.0f;
    static constexpr float cooldownCatapultBase = 0.25f;
    static constexpr float cooldownCatapultPerLevel = 0.01f;
    static constexpr float damageTowerAmmoSmallBase = 2.0f;
    static constexpr float damageTowerAmmoSmallPerLevel = 0.2f;
    static constexpr float damageTowerAmmoBigBase = 4.0f;
    static constexpr float damageTowerAmmoBigPerLevel = 0.4f;
    static constexpr float damageCatapultAmmoSmallBase = 1.2f;
    static constexpr float damageCatapultAmmoSmallPerLevel = 0.135f;
    static constexpr float damageCatapultAmmoBigBase = 3.6f;
    static constexpr float damageCatapultAmmoBigPerLevel = 0.405f;
    static constexpr int colonyColoniesRequiredToUnlock = 8;
    static constexpr std::array<int, 3> colonyCrystalsReward{1, 2, 3};
    static constexpr float colonyIncomeTime = 60.0f;
    // Serves as both the starting amount and the divisor in GetColonyIncome, so the factor is 1 +
    // 0.22 x k / 5, where k is the cost index plus 1. Raising it weakens the cost index instead of
    // raising income, and it must not be 0.
    static constexpr float colonyIncomeBase = 5.0f;
    // At the highest cost index, 119, the factor is 1 + 0.22 x 120 / 5 = 6.28, so such a city
    // earns 6 at level 0.
    static constexpr float colonyIncomeMultiplier = 0.22f;

    // The general's technologies and powers.
    static constexpr float generalResetCostPerLevel = 0.5f;
    // Each of the three unlock tables below has this many entries, in rising order; change the
    // count and the tables together.
    static constexpr int generalPowerMaxUpgrade = 10;
    static constexpr std::array<int, 10> generalPowerUnlock_WarCry{2, 6, 10, 14, 18, 22, 36, 46, 54, 70};
    static constexpr std::array<int, 10> generalPowerUnlock_Arrows{12, 20, 28, 40, 50, 58, 66, 80, 90, 106};
    static constexpr std::array<int, 10> generalPowerUnlock_Boulders{32,  44,  60,  74,  96,
                                                                     118, 128, 140, 150, 160};
    static constexpr int generalPowerCostUpgrade_WarCry = 3;
    static constexpr int generalPowerCostUpgrade_Arrows = 3;
    static constexpr int generalPowerCostUpgrade_Boulders = 3;
    static constexpr float generalPowerWarCryDamageBase = 0.0f;
    static constexpr float generalPowerWarCryDamagePerLevel = 0.03f;
    static constexpr float generalPowerWarCryDurationBase = 4.0f;
    static constexpr float generalPowerWarCryDurationPerLevel = 0.2f;
    static constexpr float generalPowerWarCryCooldown = 5.0f;
    static constexpr float generalPowerWarCryCooldownBase = 0.25f;
    static constexpr float generalPowerWarCryCooldownPerLevel = 0.025f;
    static constexpr float generalPowerBouldersDamageBase = 30.0f;
    static constexpr float generalPowerBouldersDamagePerLevel = 10.0f;
    static constexpr float generalPowerBouldersCooldown = 15.0f;
    static constexpr float generalPowerBouldersCooldownBase = 0.25f;
    static constexpr float generalPowerBouldersCooldownPerLevel = 0.025f;
    static constexpr float generalPowerArrowsDamageBase = 8.0f;
    static constexpr float generalPowerArrowsDamagePerLevel = 6.0f;
    static constexpr float generalPowerArrowsCooldown = 10.0f;
    static constexpr float generalPowerArrowsCooldownBase = 0.25f;
    static constexpr float generalPowerArrowsCooldownPerLevel = 0.025f;
    // GetColoniesIncome multiplies by the saved level as read and does not apply this limit
    // itself.
    static constexpr int generalBaseMaxUpgrade = 25;
    static constexpr int generalBaseCostUpgrade = 1;
    static constexpr float generalBaseTowerDamagePerLevel = 0.01f;
    static constexpr float generalBaseCatapultDamagePerLevel = 0.01f;
    static constexpr float generalBaseWallHpPerLevel = 0.01f;
    static constexpr float generalBaseArchersDamagePerLevel = 0.01f;
    static constexpr float generalBaseArchersRangePerLevel = 0.01f;
    // Share of the total colony income added per level: level 25 adds a quarter, rounded down.
    static constexpr float generalBaseIncomeColonyPerLevel = 0.01f;
    static constexpr float generalBaseIncomeKillPerLevel = 0.004f;
    static constexpr float generalBaseExperienceKillPerLevel = 0.004f;
    // The statistics formulas do not clamp to this limit. At 0.01 per level, level 25 adds a
    // quarter to a statistic.
    static constexpr int generalArmyMaxUpgrade = 25;
    static constexpr int generalArmyCostUpgrade = 1;
    // Raises the Attack value of all non-siege lines, the Ranged line included, and not just that
    // of the Melee line.
    static constexpr float generalArmyMeleeDamagePerLevel = 0.01f;
    // Raises the RangedAttack value of the non-siege lines in the same way.
    static constexpr float generalArmyRangedDamagePerLevel = 0.01f;
    // Replaces both the melee and the ranged technology for siege units.
    static constexpr float generalArmySiegeDamagePerLevel = 0.01f;
    static constexpr float generalArmySiegeHealthPerLevel = 0.01f;
    static constexpr float generalArmySpawnCooldown = 0.01f;
    static constexpr float generalArmyHeroHealthPerLevel = 0.01f;
    // Covers a hero's melee and ranged attack alike.
    static constexpr float generalArmyHeroDamagePerLevel = 0.01f;
    static constexpr float generalArmyMercenaryCostPerLevel = 0.02f;

    // Hero perks.
    static constexpr float heroeRomanCommanderAttack = 0.25f;
    // Perks held as shares are multiplied by 100 for the hero description, so 0.25 shows as 25.
    static constexpr float heroeRomanCommanderHealth = 0.25f;
    static constexpr float heroeBarbarianCommanderFear = 0.05f;
    static constexpr float heroeGladiatorCriticalHitChance = 0.05f;
    // Shown in the description as it stands, without the factor of 100 that the chance above gets.
    static constexpr float heroeGladiatorCriticalHitDamage = 15.0f;
    static constexpr float heroeArcaniExtraMoney = 0.15f;
    static constexpr float heroeGladiatrixBleedChance = 0.3f;
    static constexpr float heroeGladiatrixBleedDPSPercentage = 0.05f;
    // A full multiplier, where 1 means no change; the description takes 1 off first. The share
    // perks hold the gain alone, so copying a value from one form to the other gives a wrong text.
    static constexpr float heroeVestaAttackspeedMultiplier = 1.25f;
    // This and the range below are shown unscaled, like the critical hit damage.
    static constexpr float heroeRipperAttackDotRadius = 0.5f;
    static constexpr float heroeRipperAttackRange = 1.5f;

    // Heroes, wall archers and Roman units.
    static constexpr float unitStats_Hero_Hp_PerLevel = 3.5f;
    // Fractions are kept: base 30 at level 1 gives 30.75, since the hero formulas return floats
    // without rounding.
    static constexpr float unitStats_Hero_Attack_PerLevel = 0.75f;
    static constexpr float unitStats_Hero_RangedAttack_PerLevel = 0.75f;
    // Four levels make one whole point of defence.
    static constexpr float unitStats_Hero_Defence_PerLevel = 0.25f;
    static constexpr float unitStats_General_ObstacleCastDistance = 1.25f;
    static constexpr float unitStats_Roman_Archer_AttackBase = 5.0f;
    static constexpr float unitStats_Roman_Archer_AttackPerLevel = 0.1f;

    // Each unit line has a base and a step per upgrade for every statistic, and a tier counts as
    // three upgrades. Melee health at tier 2, level 0 is therefore 20 + 7 x 6 = 62.
    static constexpr int unitStats_Roman_Melee_Hp = 20;
    static constexpr int unitStats_Roman_Melee_Attack = 3;
    static constexpr int unitStats_Roman_Melee_RangedAttack = 1;
    static constexpr int unitStats_Roman_Melee_Defence = 0;
    static constexpr CohortSubType unitStats_Roman_Melee_Type = CohortSubType::None;
    static constexpr int unitStats_Roman_Melee_Hp_Upgrade = 7;
    static constexpr int unitStats_Roman_Melee_Attack_Upgrade = 1;
    static constexpr int unitStats_Roman_Melee_RangedAttack_Upgrade = 1;
    static constexpr int unitStats_Roman_Melee_Defence_Upgrade = 1;

    // Equals melee health at tier 1, level 0 (20 + 7 x 3 = 41), but the two are separate numbers:
    // changing one does not move the other.
    static constexpr int unitStats_Roman_Spear_Hp = 41;
    static constexpr int unitStats_Roman_Spear_Attack = 4;
    // Starts at 0 but still gains 1 per upgrade, so a tier 1 spear unit at level 0 reports 3.
    static constexpr int unitStats_Roman_Spear_RangedAttack = 0;
    static constexpr int unitStats_Roman_Spear_Defence = 3;
    static constexpr CohortSubType unitStats_Roman_Spear_Type = CohortSubType::Spear;
    static constexpr int unitStats_Roman_Spear_Hp_Upgrade = 9;
    static constexpr int unitStats_Roman_Spear_Attack_Upgrade = 1;
    static constexpr int unitStats_Roman_Spear_RangedAttack_Upgrade = 1;
    static constexpr int unitStats_Roman_Spear_Defence_Upgrade = 1;

    static constexpr int unitStats_Roman_Ranged_Hp = 68;
    // Grows from 0 in the same way: tier 2 at level 0 reports 6.
    static constexpr int unitStats_Roman_Ranged_Attack = 0;
    static constexpr int unitStats_Roman_Ranged_RangedAttack = 3;
    static constexpr int unitStats_Roman_Ranged_Defence = 6;
    static constexpr CohortSubType unitStats_Roman_Ranged_Type = CohortSubType::Javaline;
    static constexpr int unitStats_Roman_Ranged_Hp_Upgrade = 9;
    static constexpr int unitStats_Roman_Ranged_Attack_Upgrade = 1;
    static constexpr int unitStats_Roman_Ranged_RangedAttack_Upgrade = 1;
    static constexpr int unitStats_Roman_Ranged_Defence_Upgrade = 1;

    // Tier 1 at level 1 counts four upgrades, giving 122 + 9 x 4 = 158.
    static constexpr int unitStats_Roman_Mounted_Hp = 122;
    static constexpr int unitStats_Roman_Mounted_Attack = 13;
    static constexpr int unitStats_Roman_Mounted_RangedAttack = 0;
    static constexpr int unitStats_Roman_Mounted_Defence = 12;
    static constexpr CohortSubType unitStats_Roman_Mounted_Type = CohortSubType::Mounted;
    static constexpr int unitStats_Roman_Mounted_Hp_Upgrade = 9;
    static constexpr int unitStats_Roman_Mounted_Attack_Upgrade = 1;
    static constexpr int unitStats_Roman_Mounted_RangedAttack_Upgrade = 1;
    static constexpr int unitStats_Roman_Mounted_Defence_Upgrade = 1;

    static constexpr int unitStats_Roman_Siege_Hp = 1000;
    static constexpr int unitStats_Roman_Siege_Attack = 30;
    static constexpr int unitStats_Roman_Siege_RangedAttack = 0;
    static constexpr int unitStats_Roman_Siege_Defence = 50;
    // The same sub-type as the melee line, so the sub-type alone does not identify siege; the
    // cohort type must be Siege as well.
    static constexpr CohortSubType unitStats_Roman_Siege_Type = CohortSubType::None;
    // Three of these steps separate two tiers, so tier 1 at level 0 has 1000 + 450 = 1450 health.
    static constexpr int unitStats_Roman_Siege_Hp_Upgrade = 150;
    static constexpr int unitStats_Roman_Siege_Attack_Upgrade = 10;
    static constexpr int unitStats_Roman_Siege_RangedAttack_Upgrade = 1;
    static constexpr int unitStats_Roman_Siege_Defence_Upgrade = 5;

    // Army card prices and names, and the interstitial schedule.
    static constexpr float unitStats_Italian_Melee_Cost = 5.0f;
    static constexpr float unitStats_Italian_Ranged_Cost = 5.0f;
    static constexpr float unitStats_Italian_Mounted_Cost = 5.0f;
    static constexpr float unitStats_Gaul_Melee_Cost = 5.0f;
    static constexpr float unitStats_Gaul_Spear_Cost = 5.0f;
    static constexpr float unitStats_Iberian_Ranged_Cost = 5.0f;
    static constexpr float unitStats_Iberian_Mounted_Cost = 5.0f;
    static constexpr float unitStats_Carthaginian_Melee_Cost = 5.0f;
    static constexpr float unitStats_Carthaginian_Spear_Cost = 5.0f;
    static constexpr float unitStats_Roman_Melee_Cost = 1.0f;
    static constexpr float unitStats_Roman_Spear_Cost = 1.0f;
    static constexpr float unitStats_Roman_Ranged_Cost = 1.0f;
    static constexpr float unitStats_Roman_Mounted_Cost = 1.0f;
    static constexpr float unitStats_Roman_Siege_Cost = 1.0f;
    static constexpr float unitStats_Hero_Cost = 2.0f;
    // Translated names of the Roman unit lines and of the mercenaries, filled by
    // PrepareTranslations; empty until then.
    static inline std::array<std::string, 5> unitsStats_Soldier_Name{};
    // Indexed 0 to 8 like GetMercenaryName. The stored text keeps the language of the last
    // PrepareTranslations call, so call it again after a language change.
    static inline std::array<std::string, 9> unitsStats_Mercenary_Name{};
    static constexpr int adsWaveStart = 7;
    static constexpr int adsWaveFlag = 4;

    // Wave types of GetUnitsBarbarianAmount.
    static constexpr int waveTypeNormal = 0;
    static constexpr int waveTypeArmy = 1;
    static constexpr int waveTypeElephants = 2;

    // The source of the saved state the formulas read. Until one is set, a fresh player is assumed:
    // every level 0, no city conquered.
    static void SetBalanceStateReader(std::shared_ptr<const BalanceStateReader> reader);
    // The saved state the formulas read now (the fresh player when none is set); use it at once, a
    // later SetBalanceStateReader replaces it.
    static const BalanceStateReader& GetBalanceStateReader();
    // Back to the state of a fresh process: run-time counters, pandemonium flag, unit names and
    // the state reader.
    static void ResetRuntimeState();

    // Translations.
    static void PrepareTranslations(const Translator& translate);
    // Translates on the spot and leaves the stored names alone. The result is empty for an index
    // outside 0 to 8 or an empty translator.
    static std::string GetMercenaryName(int index, const Translator& translate);

    // Waves and enemies.
    static Faction GetFaction(int wave);
    static int GetUnitsBarbarianAmount(int wave, int waveType);
    // Lies between 0.75 and 1.0 while pandemonium is off. It scales health and attack, but not
    // enemy counts, gold or experience.
    static float GetBalanceMultiplier(int wave);
    // The enemies argument is the number of soldiers sharing the total. Zero or less counts as 1,
    // so the result is then the total of the whole wave.
    static float GetUnitsBarbarianHealth(CohortType type, CohortSubType subType, int wave, int enemies);
    static float GetUnitsBarbarianAttack(CohortType type, CohortSubType subType, int wave, int enemies);
    static float GetUnitBarbarianRangedAttack(CohortType type, CohortSubType subType, int wave, int enemies);
    // The strength index stands where the wave number stands above; pandemonium has no effect on
    // the scenario functions.
    static float GetUnitsScenarioBarbarianHealth(CohortType type, CohortSubType subType, int strengthIndex);
    static float GetUnitsScenarioBarbarianAttack(CohortType type, CohortSubType subType, int strengthIndex);
    static float GetUnitsScenarioBarbarianRangedAttack(CohortType type, CohortSubType subType,
                                                       int strengthIndex);

    // Rewards and income.
    static float GetUnitsBarbarianIncomeMoney(int wave, int enemies);
    static float GetUnitsBarbarianIncomeExp(int wave, int enemies);
    static float GetWaveBarbarianIncomeMoney(int wave, int enemies);
    static int GetVideosIncome(int playerWave);
    static int GetRateIncome(int playerWave);
    // Takes an entry of colonyCostIndex_hardcoded and not a city number. Levels count from 0, and
    // the income is multiplied by level + 1.
    static int GetColonyIncome(int costIndex, int level);
    // Sums the truncated income of each conquered city. The cost table holds each of 0 to 119 once
    // but leaves city order at city 56, which has index 64, so a cost index cannot be derived from
    // the city number.
    static int GetColoniesIncome();
    static int GetHeroPrice(int heroIndex);

    // Roman units and heroes.
    static float GetUnitsRomanHealth(CohortType type, CohortSubType subType, int unitIndex, int upgradeLevel);
    // The unit index is the tier counted from 0, and the upgrade level is the level within it.
    // Neither is range-checked in the statistics functions, unlike the tier in
    // GetUpgradeUnitPrice.
    static float GetUnitsRomanAttack(CohortType type, CohortSubType subType, int unitIndex, int upgradeLevel);
    static float GetUnitsRomanRangedAttack(CohortType type, CohortSubType subType, int unitIndex,
                                           int upgradeLevel);
    static float GetUnitsRomanDefence(CohortType type, CohortSubType subType, int unitIndex,
                                      int upgradeLevel);
    // Reads the upgrade level from the saved state, while the statistics functions above are given
    // it. Returns 0 for an unknown tier or when the table has no price for that level.
    static int GetUpgradeUnitPrice(CohortType type, CohortSubType subType, int unitIndex);
    // The caller supplies the base value and the hero's level; only the technology level comes
    // from the saved state.
    static float GetUnitsRomanHeroHealth(int baseValue, int heroLevel);
    static float GetUnitsRomanHeroAttack(int baseValue, int heroLevel);
    static float GetUnitsRomanHeroRangedAttack(int baseValue, int heroLevel);
    static float GetUnitsRomanHeroDefence(int baseValue, int heroLevel);
};
}  // namespace game
