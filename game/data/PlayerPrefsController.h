#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/AdModel.h"
#include "game/data/ArmyType.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/data/CatapultAmmoType.h"
#include "game/data/HeroeType.h"
#include "game/data/PlayerPrefsKeys.h"
#include "game/data/TowerAmmoType.h"

namespace game {
class ChangelogData;

// The player's progress. Every saved value lives twice: under its key in the preference store
// (PlayerPrefsKeys) and in a static field, the mirror, that the rest of the game reads and changes.
// Properties and savers write the store but never flush it; CheckpointSave is the flush point.
class PlayerPrefsController {
  public:
    // What player state reports to the services around it. Each is a no-op until wired: whoever
    // creates those services installs them (after ResetStatics, which clears them).
    struct Services {
        // The engine object's debug switch (the checkpoint's debug line).
        std::function<bool()> debugEnabled;
        // The time manager's save of its keyed timers, when a time manager is registered.
        std::function<void()> saveKeyedTimers;
        // The currency events: coins gained (positive difference) and spent (negative difference),
        // gems gained and spent.
        std::function<void(float)> moneyGained;
        std::function<void(float)> moneySpent;
        std::function<void(int)> currencyGained;
        std::function<void(int)> currencySpent;
        // Analytics: a once-only event (negative infinity = no value), a custom event with
        // parameters, and the hard-currency spending event.
        std::function<void(const std::string& name, float value)> sendUniqueAnalytic;
        std::function<void(const std::string& name, const std::vector<std::string>& valueNames,
                           const std::vector<std::string>& values)>
            sendCustomAnalytic;
        std::function<void(const std::string& source, int amount)> sendSpendHardAnalytic;
        // Stops the live holders of progress that write it back on their own (the time manager's
        // keyed timers, a running offer), so that the checkpoint after a reset writes none of it.
        std::function<void()> resetLiveHolders;
        // Builds the balance price tables; loading runs it last.
        std::function<void()> initializeBalanceTables;
    };
    static inline Services services;

    // Key constants.
    static inline const std::string playerWaveKey{"playerWave"};
    static inline const std::string videosSeenKey{"videosSeen"};
    static inline const std::string playTimeKey{"playTime"};
    static inline const std::string offerWaveCountKey{"offerWave"};
    static inline const std::string iapIndexPurchasedKey{"iapIndex"};
    static inline const std::string currentOfferIndexKey{"offerIndex"};
    static inline const std::string lastOfferKey{"lastOffer"};
    static inline const std::string offerTimeLeftKey{"offerTimeLeft"};
    static inline const std::string currentOfferRatioKey{"currentOfferRatio"};
    static inline const std::string currentOfferWaveKey{"currentOfferWave"};
    static inline const std::string openedOfferKey{"openedOffer"};
    static inline const std::string firstTimeGPGKey{"firstTimeGPGKey"};
    static inline const std::string vipUserKey{"vipUser"};
    static inline const std::string majorVersionKey{"lastVersionMajor"};
    static inline const std::string minorVersionKey{"lastVersionMinor"};
    static inline const std::string microVersionKey{"lastVersionMicro"};

    // Mirrors behind properties.
    static inline float _playerMoney = 0.0f;
    static inline int _playerGems = 0;
    static inline int _playerWave = 0;
    static inline int _playerExpPoints = 0;
    static inline bool _vipUser = false;
    static inline int _pendingBankReward = 0;

    // Mirrors.
    static inline float playTime = 0.0f;
    static inline int playerLevel = 0;
    static inline float playerExp = 0.0f;
    static inline bool isSfx = true;
    static inline bool isMusic = true;
    static inline bool isFastForward = false;
    static inline int WallLvl = 0;
    static inline int ArchersLvl = 0;
    static inline std::array<HeroeType, 2> heroeSelected{HeroeType::None, HeroeType::None};
    // By HeroeType - 1; 0 = not owned.
    static inline std::array<int, 7> heroeLvl{};
    static inline std::array<TowerAmmoType, 6> TowerAmmo{};
    static inline int TowerLvl = 0;
    static inline int TowerAmmoSmallLvl = 0;
    static inline int TowerAmmoBigLvl = 0;
    static inline std::array<CatapultAmmoType, 2> CatapultAmmo{};
    static inline int CatapultLvl = 0;
    static inline int CatapultAmmoSmallLvl = 0;
    static inline int CatapultAmmoBigLvl = 0;
    static inline std::array<int, 7> UnitsTechSpear{};
    static inline std::array<int, 10> UnitsTechMelee{};
    static inline std::array<int, 5> UnitsTechRanged{};
    static inline std::array<int, 4> UnitsTechMounted{};
    static inline std::array<int, 4> UnitsTechSiege{};
    // By ArmyMercenaryType.
    static inline std::array<bool, 9> UnitsTechMercenary{};
    static inline int GeneralTechBase_TowerDamage = 0;
    static inline int GeneralTechBase_CatapultDamage = 0;
    static inline int GeneralTechBase_ArchersRange = 0;
    static inline int GeneralTechBase_ArchersDamage = 0;
    static inline int GeneralTechBase_WallHp = 0;
    static inline int GeneralTechBase_IncomeColony = 0;
    static inline int GeneralTechBase_IncomeKill = 0;
    static inline int GeneralTechBase_ExperienceKill = 0;
    static inline int GeneralTechArmy_MeleeDamage = 0;
    static inline int GeneralTechArmy_RangedDamage = 0;
    static inline int GeneralTechArmy_SiegeDamage = 0;
    static inline int GeneralTechArmy_SiegeHealth = 0;
    static inline int GeneralTechArmy_SpawnCooldown = 0;
    static inline int GeneralTechArmy_HeroHealth = 0;
    static inline int GeneralTechArmy_HeroDamage = 0;
    static inline int GeneralTechArmy_MercenaryCost = 0;
    static inline int GeneralTechPowers_WarCry = 0;
    static inline int GeneralTechPowers_CatapultsShower = 0;
    static inline int GeneralTechPowers_ArchersShower = 0;
    // By city number; city 0 is the capital.
    static inline std::array<bool, PlayerPrefsKeys::kCities> CitiesConquered{};
    static inline std::array<int, PlayerPrefsKeys::kCities> CitiesLevel{};
    static inline std::array<int, PlayerPrefsKeys::kCities> CitiesStars{};
    static inline std::array<bool, PlayerPrefsKeys::kTutorialSteps> tutorialSteps{};
    static inline bool tutorialSpecialArmy = false;
    static inline bool tutorialSpecialElephants = false;
    // The owned cards, two parallel lists.
    static inline std::vector<CardEffect> cardEffectArray;
    static inline std::vector<CardGrade> cardGradeArray;

    // Memory only.
    static inline float lastCheckpointPlayTime = 0.0f;
    static inline bool resetGame = false;
    static inline bool forceTutorialDone = false;
    static inline std::array<CardEffect, 3> cardEffectActivated{CardEffect::None, CardEffect::None,
                                                                CardEffect::None};
    static inline std::array<CardGrade, 3> cardGradeActivated{CardGrade::Bronze, CardGrade::Bronze,
                                                              CardGrade::Bronze};
    static inline std::vector<int> generalTechBaseArmyList;
    static inline std::vector<int> generalTechPowersList;
    static inline float timeIncomeCounter = 0.0f;
    static inline float timeSaveCounter = 0.0f;
    static inline AdModel gameAdModel = AdModel::Unsetted;
    static inline AdModel remoteAdModelToSet = AdModel::Unsetted;
    static inline std::string savedVersion;

    // Properties with a mirror: get returns the mirror; set writes the key, then the mirror.
    static float playerMoney() { return _playerMoney; }
    // Dispatches coins gained or spent with the difference to the stored value.
    static void playerMoney(float value);
    static void playerMoneyDirect(float value);
    static int playerGems() { return _playerGems; }
    // Dispatches gems gained or spent with the difference to the stored value.
    static void playerGems(int value);
    static void playerGemsDirect(int value);
    static int playerWave() { return _playerWave; }
    static void playerWave(int value);
    static int playerExpPoints() { return _playerExpPoints; }
    static void playerExpPoints(int value);
    static bool vipUser() { return _vipUser; }
    static void vipUser(bool value);
    static int pendingBankReward() { return _pendingBankReward; }
    static void pendingBankReward(int value);

    // Properties without a mirror.
    static int offerWave();
    static void offerWave(int value);
    static int offerRatio();
    static void offerRatio(int value);
    static bool openOffer();
    static void openOffer(bool value);
    static int offerWaveCounter();
    static void offerWaveCounter(int value);
    static int lastOfferShown();
    static void lastOfferShown(int value);
    static int offerIndex();
    static void offerIndex(int value);
    static float offerTimer();
    static void offerTimer(float value);
    static int indexPurchased();
    static void indexPurchased(int value);
    static bool firstTimeGPG();
    static void firstTimeGPG(bool value);
    static int iOSModelShowInterstitial();
    static void iOSModelShowInterstitial(int value);
    static int rateReminder();
    static void rateReminder(int value);

    // Group savers: each writes its keys from the mirrors, then makes a checkpoint.
    static void SavePlayerStats();
    static void SaveFinishedWave();
    static void SaveLevelUp();
    static void SaveDefenceStats();
    static void SaveBoughtBuilding();
    static void SaveGeneralBonus();
    static void SaveBoughtGeneralTech();
    static void SaveUnitsTech();
    static void SaveBoughtUnitTech();
    static void SaveMap();
    static void SaveCharacters();
    static void SaveJustCharacters();
    static void SaveCitiesConquered();
    static void SaveAttackFormation(const std::vector<ArmyType>& unitTypeSelected,
                                    const std::vector<int>& unitIndexSelected);
    static void SaveStartInvasion(const std::vector<ArmyType>& unitTypeSelected,
                                  const std::vector<int>& unitIndexSelected);
    static void SaveJustTutorial();
    static void SaveTutorial();
    static void SaveAudio();
    static void SaveSoundPrefs();
    static void SaveSpeed();
    static void SaveSpeedPrefs();
    static void SaveJustCards();
    static void SaveCards();
    static void SaveJustMoney(float money);
    // Refunds the general's technologies as experience points for a price in gems.
    static void ResetXP(int priceForReset);

    // The flush point. Does nothing when the play time has not advanced since the last checkpoint,
    // except that what was written is still flushed: at the end of the frame, or at once when the
    // application is losing focus or quitting.
    static void CheckpointSave();

    // Queries.
    // dataIndex 0: the slot's ArmyType (default 0); 1: its index (default -1); otherwise -1.
    static int LoadAttackFormation(int dataIndex, int arrayIndex);
    static bool CheckHeroSelected(HeroeType heroType);
    // The capital always counts.
    static int GetCitiesConqueredCount();
    // The share of the empire completed, in percent.
    static float GetEmpireCompleted();
    // The application's version split at ".", empty parts dropped.
    static std::vector<std::string> GetSplitedVersion();
    // The version whose changelog the what's-new window shows.
    static std::string GetCurrentVersion();
    // The asset "Changelogs/Changelog" + version; null when there is none.
    static std::shared_ptr<ChangelogData> GetVersionChangelog(const std::string& version);
    static void UpdateSkills();
    // True when any element is below the reference value.
    static bool ValidateList(const std::vector<int>& list, int referenceValue);
    // In memory only.
    static void MuteGame();
    static void UnmuteGame();

    // Loading, reset and migration.
    // Fills every mirror from the store with its defaults, after the anomaly check and, when asked,
    // a reset.
    static void LoadInitial(bool _shouldReset);
    // Deletes the progress keys (with isReset also the tutorial's analytics markers), puts the
    // mirrors of the deleted keys back to their defaults and flushes.
    static void ResetStats(bool isReset);
    // Deletes every key of the store, puts the mirrors back to their defaults and flushes.
    static void NukeData();
    // Records the application version; true when it migrated an old save, and the caller then runs
    // LoadInitial(false) again.
    static bool CheckNewVersionBalance(bool _isResetTutorial);
    static void MakeLegacyBalance();

    // The cloud save: the whole progress as one compact JSON document, and back.
    // Builds the document from the store and the mirrors; changes nothing.
    static std::string CloudSaveWrite();
    // Replaces the progress with the document's. The document is read and checked whole first: one
    // that does not parse, or a field that does not, changes nothing and returns false. With
    // stopSystem the time manager's timers stay stopped afterwards. False also when the store could
    // not be flushed (the restored progress then stays in memory, and the next save retries).
    static bool CloudSaveRead(const std::string& cloudSave, bool stopSystem);
    // The same for the older ";" save text, which is read but no longer written.
    static bool CloudSaveRead_Legacy(const std::string& _cloudSave);

    // Back to the state of a fresh process, `services` included.
    static void ResetStatics();

  private:
    // The mirrors of the keys the reset deletes: back to what loading gives for absent keys
    // (asLoaded), or to their values at the start of the process.
    static void ResetProgressMirrors(bool asLoaded);
};
}  // namespace game
