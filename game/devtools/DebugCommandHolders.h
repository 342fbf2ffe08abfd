/*
 * Declares the console's tabs as holders that share one life cycle. Building the console runs
 * Init, where a tab binds its collaborators, and then Commands, which lists its methods in a
 * CommandTable. A click later reaches the CMD_ method through the table's invoker, with the
 * fields' texts already converted to the method's parameter types. The Set methods hand a
 * collaborator over directly. Holders can outlive a console, so their fields keep their values
 * from one console to the next.
 */
#pragma once
// The console's tabs: one holder per subject, each listing its CMD_ commands in button order.
// Commands are developer cheats and test tools; nothing else calls them. A command whose
// collaborator is missing stops with a log line (the console catches it); what it changed before
// stays changed. Developer builds only.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/ChestGrade.h"
#include "game/devtools/AbstractCommanderHolder.h"

namespace game {

// Forward declarations are enough here: the tabs hold these types only through Ref, shared_ptr or
// a reference, so files that include this header do not pull in their definitions.
class OfferController;
class TavernController;
class ZandoltEngineAds;
class ZandoltEngineLocalNotifications;
class ZandoltTimer;

class DebugAdsCommand : public AbstractCommanderHolder {
  public:
    std::string vipKey{"vipUser"};
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    // May run more than once on the same object: each console built from the same holder list
    // calls it again, so the binding must bear repetition.
    void Init() override;
    void Commands(CommandTable& reg) override;
    void SetAds(const engine::Ref<ZandoltEngineAds>& ads) { zandoltEngineAds = ads; }
    void CMD_CheckAdsEnabled();
    void CMD_CheckInterestial();
    void CMD_CheckVideoReward();
    void CMD_ShowInterstitial();
    void CMD_ShowVideoReward();
    void CMD_ShowBannerTop();
    void CMD_ShowBannerBottom();
    void CMD_SetPlayerVIP();
    void CMD_RemovePlayerVIP();

  private:
    ZandoltEngineAds& Ads() const;
};

class DebugDailiesCommand : public AbstractCommanderHolder {
  public:
    engine::Ref<TavernController> tavernController;
    std::string dailyMisionScene{"DailyMissionScene"};
    void Init() override;
    void Commands(CommandTable& reg) override;
    void SetTavernController(const engine::Ref<TavernController>& tavern) { tavernController = tavern; }
    void CMD_WinChallenge();
    // Parameters may only be int32, float, bool or std::string, taken by value; another type fails
    // the static_assert when the command is added to the table.
    void CMD_SetDailiesCompleted(std::int32_t value);
    void CMD_SetChallengesCompleted(std::int32_t value);
    void CMD_SetWeekliesCompleted(std::int32_t value);
    void CMD_CompleteDaily();
    void CMD_DailyAndChallengeComplete();
    void CMD_RewardClaimed();
    void CMD_SetTimer(float timeInSeconds);
    void CMD_RerollChallenge();
    void CMD_GoToChallengeState();
    void CMD_ResetChallengeTutorial();
    void CMD_SkipChallengeTutorial();

  private:
    TavernController& Tavern() const;
};

class DebugGameplayCommand : public AbstractCommanderHolder {
  public:
    // Nothing to bind: this tab keeps no collaborator in a field.
    void Init() override {}
    void Commands(CommandTable& reg) override;
    void CMD_IncrementExperience();
    void CMD_SetExperience(float value);
    void CMD_IncrementLevel();
    void CMD_SetLevel(std::int32_t level);
    void CMD_IncrementWave();
    void CMD_SetWave(std::int32_t wave);
    void CMD_IncrementGold();
    void CMD_SetGold(float gold);
    void CMD_IncrementCurrency();
    void CMD_SetCurrency(std::int32_t currency);
    void CMD_UnlockHeroes(std::int32_t level);
    void CMD_UnlockMercenaries(std::int32_t mercenaryIndex);
    void CMD_ForceMoneyForVideo() {}
    void CMD_ForceVideoRewardDamage() {}
    void CMD_ForceRatePopup() {}
    void CMD_AllHeroHabilities(std::int32_t level);
    void CMD_AddBronzeCards(std::int32_t count);
    void CMD_AddSilverCards(std::int32_t count);
    void CMD_AddGoldCards(std::int32_t count);

  private:
    // A helper and not a command. Build gives no button to a table entry whose name lacks the CMD_
    // prefix.
    void tryLevelUp(float experience);
    void DrawCards(std::int32_t count, ChestGrade chestGrade);
};

class DebugGeneralCommand : public AbstractCommanderHolder {
  public:
    // Shared ownership keeps the timer alive as long as this holder. GameHolders assigns it when
    // it first fills the holder list, so later consoles that reuse the list see the same timer
    // object.
    std::shared_ptr<ZandoltTimer> timer;  // set by the console's builder
    void Init() override {}
    void Commands(CommandTable& reg) override;
    void CMD_DestroyDebugCommander();
    void CMD_ResetScene();
    void CMD_ResetCloud();
    void CMD_ResetTimer();
    void CMD_ForceGC(std::int32_t ammount);
    void CMD_ForceCrashObjects();
    void CMD_ForceCrashRecursion(std::int32_t crashType);
};

// Lists no commands, so a console given this holder shows a tab button with an empty panel.
class DebugLocalAB : public AbstractCommanderHolder {
  public:
    void Init() override {}
    void Commands(CommandTable&) override {}
};

class DebugMapCommand : public AbstractCommanderHolder {
  public:
    void Init() override {}
    void Commands(CommandTable& reg) override;
    void CMD_ConquerCity(std::int32_t cityIndex);
    void CMD_ConquerCitiesTo(std::int32_t cityIndex);
    void CMD_ConquerAllCities();
    void CMD_ReleaseCity(std::int32_t cityIndex);
    void CMD_ReleaseCitiesTo(std::int32_t cityIndex);
    void CMD_ReleaseAllCities();
    void CMD_DefendCitiesTo(std::int32_t cityIndex);
    void CMD_DefendAllCities();
    void CMD_RemoveDefenceTo(std::int32_t cityIndex);
    void CMD_RemoveAllDefences();
};

class DebugNotificationsCommand : public AbstractCommanderHolder {
  public:
    engine::Ref<ZandoltEngineLocalNotifications> zandoltEngineLocalNotifications;
    void Init() override;
    void Commands(CommandTable& reg) override;
    void SetNotificationEngine(const engine::Ref<ZandoltEngineLocalNotifications>& n) {
        zandoltEngineLocalNotifications = n;
    }
    void CMD_CheckNotificationStatus();
    void CMD_TestNotification1Second();
    void CMD_TestNotificationXSecond(std::int32_t seconds);

  private:
    ZandoltEngineLocalNotifications& Notifications() const;
};

class DebugOfferCommand : public AbstractCommanderHolder {
  public:
    engine::Ref<OfferController> offerController;
    void Init() override;
    void Commands(CommandTable& reg) override;
    void SetOfferController(const engine::Ref<OfferController>& offer) { offerController = offer; }
    void CMD_SetOfferTime(float time);
    void CMD_SetOfferWavesCount(std::int32_t waves);
    void CMD_ForceOffer() {}
};

class DebugPanelsCommand : public AbstractCommanderHolder {
  public:
    void Init() override {}
    void Commands(CommandTable&) override {}
};

class DebugSavegameCommand : public AbstractCommanderHolder {
  public:
    // Our own sample of a late campaign, a cloud-save document.
    static inline const std::string kMapSavePath{"Data/DebugMapSave.json"};
    void Init() override {}
    void Commands(CommandTable& reg) override;
    // Takes the string by value because the table accepts std::string but not a const reference to
    // it. The invoker moves the converted text in, so a long save is not copied again at that
    // step.
    void CMD_LoadJSONSave(std::string json);
    void CMD_CopySaveString();
    void CMD_SetMapSave();
    // The slot number is fixed in each of these six commands, so their buttons need no input field
    // and no slot can be mistyped. They pass 1, 2 or 3, not a zero-based index.
    void CMD_SaveLocalSaveSlot1() { SaveLocalSlot(1); }
    void CMD_SaveLocalSaveSlot2() { SaveLocalSlot(2); }
    void CMD_SaveLocalSaveSlot3() { SaveLocalSlot(3); }
    void CMD_LoadLocalSaveSlot1() { LoadLocalSlot(1); }
    void CMD_LoadLocalSaveSlot2() { LoadLocalSlot(2); }
    void CMD_LoadLocalSaveSlot3() { LoadLocalSlot(3); }

  private:
    void SaveLocalSlot(std::int32_t slotIndex);
    void LoadLocalSlot(std::int32_t slotIndex);
};

class DebugTutorialCommand : public AbstractCommanderHolder {
  public:
    std::string tutorialPrefix{"tutorialStep_"};
    // This is an index and not a count, so a pass over all the steps has to include 27 itself.
    std::int32_t tutorialSteps = 27;  // the last step index
    void Init() override {}
    void Commands(CommandTable& reg) override;
    void CMD_ClearPlayerPrefs();
    // Skip and reset share one helper and differ only in the flag, so a change to SetTutorialSteps
    // affects both buttons.
    void CMD_SkipAllTutorials() { SetTutorialSteps(true); }
    void CMD_ResetAllTutorials() { SetTutorialSteps(false); }
    void CMD_SetPlayTime(float value);
    void CMD_ForceCloudSave();
    void CMD_ClearLegacyCloudSave(std::string cloudSaveData);
    void CMD_ClearCloudSave(std::string cloudSaveData);

  private:
    void SetTutorialSteps(bool value);
};

// Brings the application down when it starts: the second crash test of the General tab.
class Crasher : public engine::Behaviour {
  public:
    std::int32_t crashType = 0;
    void Start() override;
};

}  // namespace game
