#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/ConfigPrefsController.h"

namespace game {
// How a saved value is kept in the preference store.
enum class SavedType {
    Int,    // a 32-bit integer
    Float,  // a 32-bit float
    Flag,   // a boolean kept as the integer 1 or 0
};

// One row of the saved player state: a key, or the prefix of an array's keys, with the type it is
// stored as and the value that loading and the property getters use when the key is absent.
struct SavedKey {
    // A single key.
    static constexpr int kSingle = 0;
    // Array keys whose indices follow a list of the caller's (owned cards, formation slots).
    static constexpr int kOpen = -1;

    std::string_view name;
    // kSingle, kOpen, or the number of array elements: keys name + "0" to name + (count - 1).
    int count;
    SavedType type;
    double defaultValue;

    // The key of array element index (the key itself for a single key).
    std::string Key(int index = 0) const {
        return count == kSingle ? std::string(name) : std::string(name) + std::to_string(index);
    }
};

// The key table of PlayerPrefsController: every key it owns. Loading, the properties and the
// savers read and write through these rows, so a key's name, type and default live here only.
struct PlayerPrefsKeys {
    using K = SavedKey;
    static constexpr int kCities = 121;
    static constexpr int kTutorialSteps = 28;

    // Progress and settings.
    static constexpr K playerMoney{"playerMoney", K::kSingle, SavedType::Float, 0};
    static constexpr K playerGems{"playerGems", K::kSingle, SavedType::Int, 0};
    static constexpr K playerWave{"playerWave", K::kSingle, SavedType::Int, 1};
    static constexpr K playerExpPoints{"playerExpPoints", K::kSingle, SavedType::Int, 0};
    static constexpr K playerLevel{"playerLevel", K::kSingle, SavedType::Int, 1};
    static constexpr K playerExp{"playerExp", K::kSingle, SavedType::Float, 50};
    // True only when it holds 1.
    static constexpr K vipUser{"vipUser", K::kSingle, SavedType::Flag, 0};
    static constexpr K playTime{"playTime", K::kSingle, SavedType::Float, 0};
    static constexpr K videosSeen{"videosSeen", K::kSingle, SavedType::Int, 0};
    static constexpr K isSfx{"isSfx", K::kSingle, SavedType::Flag, 1};
    static constexpr K isMusic{"isMusic", K::kSingle, SavedType::Flag, 1};
    static constexpr K isSpeedFast{"isSpeedFast", K::kSingle, SavedType::Flag, 0};

    // Camp.
    static constexpr K wallLvl{"wallLvl", K::kSingle, SavedType::Int, 0};
    static constexpr K archersLvl{"archersLvl", K::kSingle, SavedType::Int, 0};
    static constexpr K heroSelected{"heroSelected_", 2, SavedType::Int, 0};
    static constexpr K heroLevel{"heroLevel_", 7, SavedType::Int, 0};
    static constexpr K towerAmmo{"towerAmmo_", 6, SavedType::Int, 0};
    static constexpr K towerLvl{"towerLvl", K::kSingle, SavedType::Int, 1};
    static constexpr K towerAmmoSmallLvl{"towerAmmoSmallLvl", K::kSingle, SavedType::Int, 1};
    static constexpr K towerAmmoBigLvl{"towerAmmoBigLvl", K::kSingle, SavedType::Int, 1};
    static constexpr K catapultAmmo{"catapultAmmo_", 2, SavedType::Int, 0};
    static constexpr K catapultLvl{"catapultLvl", K::kSingle, SavedType::Int, 1};
    static constexpr K catapultAmmoSmallLvl{"catapultAmmoSmallLvl", K::kSingle, SavedType::Int, 1};
    static constexpr K catapultAmmoBigLvl{"catapultAmmoBigLvl", K::kSingle, SavedType::Int, 1};

    // Units and characters.
    static constexpr K unitsTechSpear{"unitsTechSpear_", 7, SavedType::Int, 0};
    static constexpr K unitsTechMelee{"unitsTechMelee_", 10, SavedType::Int, 0};
    static constexpr K unitsTechRanged{"unitsTechRanged_", 5, SavedType::Int, 0};
    static constexpr K unitsTechMounted{"unitsTechMounted_", 4, SavedType::Int, 0};
    static constexpr K unitsTechSiege{"unitsTechSiege_", 4, SavedType::Int, 0};
    static constexpr K mercenary{"mercenary_", 9, SavedType::Flag, 0};

    // The general's technologies: base ones, army ones, powers.
    static constexpr K generalTowerDamage{"generalTowerDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalCatapultDamage{"generalCatapultDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalArchersRange{"generalArchersRange", K::kSingle, SavedType::Int, 0};
    static constexpr K generalArchersDamage{"generalArchersDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalWallHp{"generalWallHp", K::kSingle, SavedType::Int, 0};
    static constexpr K generalIncomeColony{"generalIncomeColony", K::kSingle, SavedType::Int, 0};
    static constexpr K generalIncomeKill{"generalIncomeKill", K::kSingle, SavedType::Int, 0};
    static constexpr K generalExperienceKill{"generalExperienceKill", K::kSingle, SavedType::Int, 0};
    static constexpr K generalMeleeDamage{"generalMeleeDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalRangedDamage{"generalRangedDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalSiegeDamage{"generalSiegeDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalSiegeHealth{"generalSiegeHealth", K::kSingle, SavedType::Int, 0};
    static constexpr K generalSpawnCooldown{"generalSpawnCooldown", K::kSingle, SavedType::Int, 0};
    static constexpr K generalHeroHealth{"generalHeroHealth", K::kSingle, SavedType::Int, 0};
    static constexpr K generalHeroDamage{"generalHeroDamage", K::kSingle, SavedType::Int, 0};
    static constexpr K generalMercenaryCost{"generalMercenaryCost", K::kSingle, SavedType::Int, 0};
    static constexpr K generalPowersWarCry{"generalPowersWarCry", K::kSingle, SavedType::Int, 0};
    static constexpr K generalPowersCatapultsShower{"generalPowersCatapultsShower", K::kSingle,
                                                    SavedType::Int, 0};
    static constexpr K generalPowersArchersShower{"generalPowersArchersShower", K::kSingle, SavedType::Int,
                                                  0};

    // Map, tutorial, cards and formation.
    static constexpr K citiesConquered{"citiesConquered_", kCities, SavedType::Flag, 0};
    static constexpr K citiesLevel{"citiesLevel_", kCities, SavedType::Int, 0};
    static constexpr K citiesStars{"citiesStars_", kCities, SavedType::Int, 0};
    static constexpr K tutorialStep{"tutorialStep_", kTutorialSteps, SavedType::Flag, 0};
    static constexpr K tutorialSpecialArmy{"tutorialSpecialArmy", K::kSingle, SavedType::Flag, 0};
    static constexpr K tutorialSpecialElephants{"tutorialSpecialElephants", K::kSingle, SavedType::Flag, 0};
    static constexpr K playerCards{"playerCards", K::kSingle, SavedType::Int, 0};
    static constexpr K playerCardsEffect{"playerCardsEffect_", K::kOpen, SavedType::Int, 0};
    static constexpr K playerCardsGrade{"playerCardsGrade_", K::kOpen, SavedType::Int, 0};
    static constexpr K attackFormationType{"attackFormation_Type_", K::kOpen, SavedType::Int, 0};
    static constexpr K attackFormationIndex{"attackFormation_Index_", K::kOpen, SavedType::Int, -1};

    // Properties without a mirror: every get reads the store, every set writes it.
    static constexpr K currentOfferWave{"currentOfferWave", K::kSingle, SavedType::Int, 0};
    static constexpr K currentOfferRatio{"currentOfferRatio", K::kSingle, SavedType::Int, 0};
    // True only when it holds 1.
    static constexpr K openedOffer{"openedOffer", K::kSingle, SavedType::Flag, 0};
    static constexpr K offerWave{"offerWave", K::kSingle, SavedType::Int,
                                 ConfigPrefsController::offerMinWave};
    static constexpr K lastOffer{"lastOffer", K::kSingle, SavedType::Int, 1};
    static constexpr K offerIndex{"offerIndex", K::kSingle, SavedType::Int, 0};
    static constexpr K offerTimeLeft{"offerTimeLeft", K::kSingle, SavedType::Float, 0};
    static constexpr K iapIndex{"iapIndex", K::kSingle, SavedType::Int, 0};
    // Absent reads as true; a stored value is true only when it is 1.
    static constexpr K firstTimeGPGKey{"firstTimeGPGKey", K::kSingle, SavedType::Flag, 1};
    static constexpr K showInterstitial{"showInterstitial", K::kSingle, SavedType::Int, 16};
    static constexpr K rateReminder{"rateReminder", K::kSingle, SavedType::Int, 0};
    // The bank's pending reward, kept as a float beside its int mirror.
    static constexpr K bankCheckPendingReward{"bankCheckPendingReward", K::kSingle, SavedType::Float, 0};

    // Loading, reset and migration.
    static constexpr K playerSaveAnomalyDetected{"PlayerSaveAnomalyDetected", K::kSingle, SavedType::Int, 0};
    static constexpr K legacyUser{"legacyUser", K::kSingle, SavedType::Int, 0};
    static constexpr K lastVersionMajor{"lastVersionMajor", K::kSingle, SavedType::Int, 0};
    static constexpr K lastVersionMinor{"lastVersionMinor", K::kSingle, SavedType::Int, 0};
    static constexpr K lastVersionMicro{"lastVersionMicro", K::kSingle, SavedType::Int, 0};

    static constexpr std::array all{
        playerMoney,
        playerGems,
        playerWave,
        playerExpPoints,
        playerLevel,
        playerExp,
        vipUser,
        playTime,
        videosSeen,
        isSfx,
        isMusic,
        isSpeedFast,
        wallLvl,
        archersLvl,
        heroSelected,
        heroLevel,
        towerAmmo,
        towerLvl,
        towerAmmoSmallLvl,
        towerAmmoBigLvl,
        catapultAmmo,
        catapultLvl,
        catapultAmmoSmallLvl,
        catapultAmmoBigLvl,
        unitsTechSpear,
        unitsTechMelee,
        unitsTechRanged,
        unitsTechMounted,
        unitsTechSiege,
        mercenary,
        generalTowerDamage,
        generalCatapultDamage,
        generalArchersRange,
        generalArchersDamage,
        generalWallHp,
        generalIncomeColony,
        generalIncomeKill,
        generalExperienceKill,
        generalMeleeDamage,
        generalRangedDamage,
        generalSiegeDamage,
        generalSiegeHealth,
        generalSpawnCooldown,
        generalHeroHealth,
        generalHeroDamage,
        generalMercenaryCost,
        generalPowersWarCry,
        generalPowersCatapultsShower,
        generalPowersArchersShower,
        citiesConquered,
        citiesLevel,
        citiesStars,
        tutorialStep,
        tutorialSpecialArmy,
        tutorialSpecialElephants,
        playerCards,
        playerCardsEffect,
        playerCardsGrade,
        attackFormationType,
        attackFormationIndex,
        currentOfferWave,
        currentOfferRatio,
        openedOffer,
        offerWave,
        lastOffer,
        offerIndex,
        offerTimeLeft,
        iapIndex,
        firstTimeGPGKey,
        showInterstitial,
        rateReminder,
        bankCheckPendingReward,
        playerSaveAnomalyDetected,
        legacyUser,
        lastVersionMajor,
        lastVersionMinor,
        lastVersionMicro,
    };

    // The row of a key name or array prefix; null when the table has none.
    static const SavedKey* Find(std::string_view name) {
        for (const SavedKey& k : all)
            if (k.name == name) return &k;
        return nullptr;
    }
};
}  // namespace game
