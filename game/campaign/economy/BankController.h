#pragma once
// The bank pays coins for the time the player is away from the camp: each computation adds, per
// minute away (up to 360), the stamped level's share of the stamped colony income to a pending
// reward, capped at what 360 minutes pay.
#include <string>

#include "engine/core/Component.h"

namespace game {

class BankController : public engine::Behaviour {
  public:
    static inline const std::string keyTimeStamp{"bankCheckTimeStamp"};
    static inline const std::string keyBankCheckLevel{"bankCheckLevel"};
    static inline const std::string keyMoneyPerMinute{"bankCheckColoniesIncome"};
    static inline const std::string keyPendingReward{"bankCheckPendingReward"};
    static inline const std::string BANK_LEVEL_KEY{"bankLvl"};
    static inline const std::string keyNotification{"bankNotification"};
    static constexpr int BANK_NOTIFICATION_ID = 3;

    // The time away has been computed since the start or since the flag was last cleared.
    static inline bool rewardCalculated = false;
    // The bank's level: -1 not built, 0 to 20. Read from and written to the store at every access.
    static int bankLevel();
    static void bankLevel(int value);

    bool isInitialized = false;
    // The bank icon has been refreshed after the last computation.
    bool isChecked = false;
    // Seconds of game time between two status checks, and since the last one.
    float timeToCheckStatusFlag = 10.0f;
    float timeToCheckStatus = 0.0f;
    // Minutes away below which nothing is added.
    float minimumMinutesNeeded = 1.0f;

    // The main scene's controller calls it once at creation.
    void Initialize();
    // Computes the time away when not yet done, else stamps.
    void CheckStatus();
    void ForceStatus() { CheckStatus(); }
    bool IsReady() const { return rewardCalculated; }
    // -1 before the computation or when nothing is pending, else the pending coins.
    int GetRewardAccumulated() const;
    // The level's share of the colonies' current income, per minute.
    static float GetRewardPerMinute(int level);
    // The cap: what 360 minutes pay at the level; -1 stands for the stamped level.
    static int GetMaxReward(int level);
    // Pays the pending reward, with the extra share after a rewarded video.
    void PayReward(bool giveExtra);
    // Schedules the bank's reminder; runs on the time manager's save signal.
    void SetNotification();
    bool CheckTimeRetrieverInitialized() const { return true; }

    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();
    // The time the bank reads: the time retriever's stamp, in developer builds moved forward by
    // devClockOffsetSeconds and by the minutes in CASTRA_BANK_CLOCK_OFFSET_MINUTES.
    static double Now();
#if CASTRA_DEV_TOOLS
    static inline double devClockOffsetSeconds = 0.0;
#endif

  private:
    void SaveTimeStamp();
    void CalculateTimeAway();
};

}  // namespace game
