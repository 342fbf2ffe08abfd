/*
 * Holds the fixed texts that go out with analytics events and declares the helpers that fill in
 * the variable parts. An event is sent as its name with two parallel lists, parameter names and
 * their values, where a value may be a source label, a range label or a number turned into text.
 * The constants need no set-up; the senders go through Analytics(), which keeps the component in
 * one shared reference until ResetStatics() clears it.
 */
#pragma once
// The analytics vocabulary: event and parameter names, the source labels, the amount range labels,
// the screen names and the three senders that several windows share. Each name constant holds its
// own name, so a caller reads the same text it sends.
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "game/battle/WorldScreen.h"

namespace game {

// A forward declaration is enough for the references below; code that calls the component needs
// its full header, as the source file does.
class ZandoltEngineFirebase;

// All members are static, so no object is needed. The constants are plain char pointers: ==
// between two of them compares addresses, so turn one side into a std::string to compare texts.
class AnaliticConstants {
  public:
    // Events.
    static constexpr const char* firstLoadingComplete = "firstLoadingComplete";
    static constexpr const char* gdprAccepted = "gdprAccepted";
    static constexpr const char* gdprRequest = "gdprRequest";
    static constexpr const char* earnHard = "earnHard";
    // Starts with a capital, unlike the other event names, and is sent exactly so.
    static constexpr const char* Purchase = "Purchase";
    static constexpr const char* gameStarted = "gameStarted";
    static constexpr const char* saveAnomalyDetected = "saveAnomalyDetected";
    // Lower-case g here and in minigameRestart, capital G in miniGameStarted, miniGameCompleted
    // and miniGameFail. Use the constants rather than typing the text, since a different case is a
    // different string.
    static constexpr const char* minigameQuit = "minigameQuit";
    static constexpr const char* gamedataReset = "gamedataReset";
    // SendSpendHardAnalitic sends this with hardSpendSource, currentWave and amountRangeHard.
    static constexpr const char* spentHard = "spentHard";
    // SendSpendSoftAnalitic sends this with softSpendSource, currentWave and amountRangeSoft.
    static constexpr const char* spentSoft = "spentSoft";
    static constexpr const char* waveStarted = "waveStarted";
    static constexpr const char* waveFailed = "waveFailed";
    static constexpr const char* waveCompleted = "waveCompleted";
    static constexpr const char* earnSoft = "earnSoft";
    static constexpr const char* conquerStarted = "conquerStarted";
    static constexpr const char* conquerFailed = "conquerFailed";
    static constexpr const char* conquerCompleted = "conquerCompleted";
    static constexpr const char* defenseStarted = "defenseStarted";
    static constexpr const char* defenseFail = "defenseFail";
    static constexpr const char* defenseCompleted = "defenseCompleted";
    static constexpr const char* levelUp = "levelUp";
    // The text is just "waves"; the constant's name and its text differ here.
    static constexpr const char* wavesPrefix = "waves";
    static constexpr const char* tutorialAnomalyDetected = "tutorialAnomalyDetected";
    static constexpr const char* shareWave = "shareWave";
    static constexpr const char* displayVideoAds = "displayVideoAds";
    // SendVideoAdAnalitic sends this with watchVideoSource and currentWave, without an amount.
    static constexpr const char* watchVideoAds = "watchVideoAds";
    static constexpr const char* gainCard = "gainCard";
    static constexpr const char* upgradeCard = "upgradeCard";
    static constexpr const char* consumeCard = "consumeCard";
    static constexpr const char* buyChest = "buyChest";
    static constexpr const char* purchaseHero = "purchaseHero";
    static constexpr const char* upgradeHero = "upgradeHero";
    static constexpr const char* hireMercenary = "hireMercenary";
    static constexpr const char* upgradeBank = "upgradeBank";
    static constexpr const char* spentPoint = "spentPoint";
    static constexpr const char* displayOffer = "displayOffer";
    static constexpr const char* openOffer = "openOffer";
    static constexpr const char* questStarted = "questStarted";
    static constexpr const char* questCompleted = "questCompleted";
    static constexpr const char* claimReward = "claimReward";
    static constexpr const char* miniGameStarted = "miniGameStarted";
    static constexpr const char* minigameRestart = "minigameRestart";
    static constexpr const char* miniGameCompleted = "miniGameCompleted";
    static constexpr const char* miniGameFail = "miniGameFail";
    // Another constant whose text differs from its name: it ends in "Level", not in "Prefix".
    static constexpr const char* firstPlayArcherPrefix = "firstPlayArcherLevel";

    // Parameters.
    static constexpr const char* hardEarnSource = "hardEarnSource";
    // The shared senders fill this from PlayerPrefsController::playerWave() at the moment of
    // sending, as decimal text.
    static constexpr const char* currentWave = "currentWave";
    // The senders put a GetRangeHard label here, not the amount itself: 30 gems go out as "25-50".
    static constexpr const char* amountRangeHard = "amountRangeHard";
    static constexpr const char* iapID = "iapID";
    static constexpr const char* iapPrice = "iapPrice";
    static constexpr const char* currentScreen = "currentScreen";
    static constexpr const char* playerSoft = "playerSoft";
    static constexpr const char* playerHard = "playerHard";
    static constexpr const char* conqueredCities = "conqueredCities";
    static constexpr const char* bankLevel = "bankLevel";
    static constexpr const char* questNumber = "questNumber";
    static constexpr const char* isVipUser = "isVipUser";
    static constexpr const char* hardSpendSource = "hardSpendSource";
    static constexpr const char* softSpendSource = "softSpendSource";
    // Filled with a GetRangeSoft label: 30000 coins go out as "25000-50000".
    static constexpr const char* amountRangeSoft = "amountRangeSoft";
    static constexpr const char* lastWave = "lastWave";
    static constexpr const char* softEarnSource = "softEarnSource";
    static constexpr const char* colonyNumber = "colonyNumber";
    static constexpr const char* difficulty = "difficulty";
    static constexpr const char* playerLevel = "playerLevel";
    static constexpr const char* displayVideoSource = "displayVideoSource";
    static constexpr const char* watchVideoSource = "watchVideoSource";
    static constexpr const char* cardName = "cardName";
    static constexpr const char* chestName = "chestName";
    static constexpr const char* heroName = "heroName";
    static constexpr const char* heroLevel = "heroLevel";
    static constexpr const char* mercenaryName = "mercenaryName";
    static constexpr const char* abilityName = "abilityName";
    static constexpr const char* abilityCost = "abilityCost";
    static constexpr const char* lastQuestNumber = "lastQuestNumber";

    // Sources.
    static constexpr const char* hardEarnSourceIAP = "IAP";
    // The same text as softEarnSourceWaves and the two video sources for waves. The parameter it
    // is sent under tells them apart, so pick the constant that belongs to the parameter.
    static constexpr const char* hardEarnSourceWaves = "Waves";
    static constexpr const char* hardEarnSourceDailyQuest = "Daily Quest";
    static constexpr const char* hardEarnSourceColonyDefence = "Defending Colony";
    static constexpr const char* hardSpendSourceBuyHero = "Buy Hero";
    static constexpr const char* hardSpendSourceBuyMercenary = "Buy Mercenary";
    static constexpr const char* hardSpendSourceUpgradeHero = "Upgrade Hero";
    static constexpr const char* hardSpendSourceUpgradeBank = "Upgrade Bank";
    static constexpr const char* hardSpendSourceResetHabilities = "Reset Habilities";
    static constexpr const char* hardSpendSourceBuyChests = "Buy Chests";
    static constexpr const char* softEarnSourceColony = "Colony Income";
    static constexpr const char* softEarnSourceWaves = "Waves";
    static constexpr const char* softEarnSourceVideoad = "Watch Videoad";
    static constexpr const char* softEarnSourceRate = "Rate";
    static constexpr const char* softEarnSourceBank = "Bank";
    // From here to softSpendSourceBuySiege the constants say Buy while their texts speak of
    // upgrades. It is the text that reaches the analytics, so search reports for that.
    static constexpr const char* softSpendSourceBuyWalls = "Upgrade Walls";
    static constexpr const char* softSpendSourceBuyArchers = "Upgrade Archers";
    static constexpr const char* softSpendSourceBuyTowers = "Upgrade Towers";
    static constexpr const char* softSpendSourceBuyCatapults = "Upgrade Catapults";
    static constexpr const char* softSpendSourceBuyTowerBig = "Upgrade Tower Ammo Big";
    static constexpr const char* softSpendSourceBuyTowerSmall = "Upgrade Tower Ammo Small";
    static constexpr const char* softSpendSourceBuyCatapultBig = "Upgrade Catapult Ammo Big";
    static constexpr const char* softSpendSourceBuyCatapultSmall = "Upgrade Cataupt Ammo Small";
    static constexpr const char* softSpendSourceBuyMeleeSoldier = "Upgrarde Melee Soldier";
    static constexpr const char* softSpendSourceBuyLancers = "Upgrade Lancer";
    static constexpr const char* softSpendSourceBuyRangedSoldier = "Upgrade Ranged Soldier";
    static constexpr const char* softSpendSourceBuyCavalry = "Upgrade Cavalry";
    static constexpr const char* softSpendSourceBuySiege = "Upgrade Siege";
    static constexpr const char* softSpendSourceInvade = "Invade";
    static constexpr const char* softSpendSourceUpgradeColony = "Upgrade Colony";
    // The same text as displayVideoSourceBank and softEarnSourceBank; again the parameter makes
    // the difference.
    static constexpr const char* watchVideoSourceBank = "Bank";
    static constexpr const char* displayVideoSourceBank = "Bank";
    static constexpr const char* watchVideoSourceWaves = "Waves";
    static constexpr const char* displayVideoSourceWaves = "Waves";
    static constexpr const char* watchVideoSourceLoosing = "Loosing";
    static constexpr const char* displayVideoSourceLoosing = "Loosing";
    static constexpr const char* powerWarcry = "Warcry";
    static constexpr const char* powerArcherShower = "ArcherShower";
    static constexpr const char* powerCatapultShower = "CatapultShower";

    // By mercenary index.
    static constexpr std::array<const char*, 9> analiticMercenaryNames{
        "Italian Skirmisher", "Italian Swordsman", "Italian Cavalry",   "Gaulish Spearman",  "Gaulish Axeman",
        "Iberian Skirmisher", "Iberian Cavalry",   "Carthag. Spearman", "Carthag. Swordsman"};

    // The amount range labels of coins and gems.
    static std::string GetRangeSoft(float amount);
    // From 10 up a bound belongs to the range below it: 10 gives "5-10" and 11 gives "10-25". 5 is
    // still in "5-10"; 4, zero and negative amounts give "< 5".
    static std::string GetRangeHard(float amount);
    // Values 0 to 5 share three names, two values each; any other value gives "Unknown" instead of
    // failing.
    static std::string GetScreenName(WorldScreen screen);

    // "spentSoft", "spentHard" and "watchVideoAds", each with the player's current wave.
    static void SendSpendSoftAnalitic(const std::string& source, float amount);
    // Takes whole gems and turns them into a float for the range. That is exact up to 16777216,
    // far above the top bound of 500, so no label shifts.
    static void SendSpendHardAnalitic(const std::string& source, int amount);
    // The source goes out unaltered and unchecked; the watchVideoSource texts above are meant for
    // it.
    static void SendVideoAdAnalitic(const std::string& source);

    // The registered analytics component, looked up again once the one held has gone.
    static engine::Ref<ZandoltEngineFirebase> Analytics();
    // Clears the shared reference. Sending still works afterwards, because the next call looks the
    // component up again.
    static void ResetStatics();

  private:
    // One reference for the whole program, empty until the first send. Read it through
    // Analytics(), which refreshes it; used directly it may be empty.
    static inline engine::Ref<ZandoltEngineFirebase> analytics_;
};

}  // namespace game
