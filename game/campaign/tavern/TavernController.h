#pragma once
// The tavern's quest cycle and the owner of its saved quest state. The saved properties read and write
// the preference store at every access and keep no copy, so every scene gets the same answer.
//
// At creation the controller hooks its notification to the time manager's saves and its finish
// handler to the daily timer, starts the cycle once the time manager has started, and registers
// itself in the locator; it unhooks and unregisters itself when destroyed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/framework/ZandoltTimer.h"

namespace game {

class AbstractChallengeCondition;

class TavernController : public engine::Behaviour {
  public:
    static inline const std::string challengesCompletedKey{"challengesCompleted"};
    static inline const std::string challengeActiveKey{"challengeActive"};
    static inline const std::string currentChallengeKey{"fixedCurrentChallenge"};
    static inline const std::string legacyCurrentChallengeKey{"currentChallenge"};
    static inline const std::string hasWonDailyKey{"hasWonDaily"};
    static inline const std::string hasClaimedRewardKey{"hasClaimedReward"};
    static inline const std::string firstTimeKey{"firstTime"};
    static inline const std::string hasNewMissionKey{"newMission"};
    static inline const std::string weekliesCompletedKey{"weekliesCompleted"};
    static inline const std::string dailiesCompletedKey{"dailiesCompleted"};
    static inline const std::string currentChallengeWaveKey{"currentChallengeWave"};
    static inline const std::string tavernNotificationKey{"tavernNotification"};
    static inline const std::string moveToIconKey{"ChallengeMoveToIcon"};
    // The daily quest timer's remaining seconds.
    static inline const std::string timerKey{"DailyChallengeTimer"};
    static constexpr int TAVERN_NOTIFICATION_ID = 1;
    // The length of the daily timer in seconds: one day.
    static constexpr float dailyTimerLength = 86400.0f;

    // Saved quest state.
    static int challengesCompleted();
    static void challengesCompleted(int value);
    static int challengeActive();
    static void challengeActive(int value);
    static int currentChallenge();
    static void currentChallenge(int value);
    static int LEGACY_currentChallenge();
    static void LEGACY_currentChallenge(int value);
    static int hasWonDaily();
    static void hasWonDaily(int value);
    static int hasClaimedReward();
    static void hasClaimedReward(int value);
    static int firstTime();
    static void firstTime(int value);
    static int hasNewMission();
    static void hasNewMission(int value);
    static int weekliesCompleted();
    static void weekliesCompleted(int value);
    static int dailiesCompleted();
    static void dailiesCompleted(int value);
    static int currentChallengeWave();
    static void currentChallengeWave(int value);
    static int tavernNotification();
    static void tavernNotification(int value);
    // True when the stored flag is 1, or when a won quest's reward waits to be claimed.
    static bool moveToIcon();
    static void moveToIcon(bool value);

    // Derived values.
    // The quest number minus one, 0 to 14.
    static int challengeWaveIndex();
    static bool newMissionAvailable() { return hasNewMission() == 1; }
    static bool CheckFirstTime() { return firstTime() == 0; }
    static bool CheckDailyCompleted() { return hasWonDaily() == 1; }
    static bool CheckClaimedReward() { return hasClaimedReward() == 1; }

    // The tavern is open: the wall has reached level 11 and fewer than three weeks are done.
    static bool CheckCondition();

    // Gems of a quest day (0 to 3) in the current week.
    static int CalculateGemReward(int day);
    // The gems of the quest just claimed; 0 for the fifth quest of a week.
    static int GetGemReward();
    // Unlocks the current week's hero and returns its index.
    static int UnlockTavernHero();

    // The daily countdown of the process, shared by every controller: one day long, stopping at 0,
    // stored under `timerKey` and caught up on the time spent offline. Made at first use.
    static std::shared_ptr<ZandoltTimer> DailyTimer();
    // Every quest condition of the process, in their fixed order, read at first use.
    static const std::vector<std::shared_ptr<AbstractChallengeCondition>>& Challenges();
    // The pool quests are rolled from: one list for the whole process, kept across scene loads.
    static std::vector<std::shared_ptr<AbstractChallengeCondition>>& availableChallenges();
    static void ResetStatics();

    // What a claim gave: the quest's number (1 to 15), its gems, or the hero it unlocked (-1 for none).
    struct ClaimResult {
        int questNumber = 0;
        int gems = 0;
        int heroIndex = -1;
        // The quests claimed this week counting this one, before a fifth closes the week.
        int dailiesAfterClaim = 0;
    };

    // The countdown between a claim and the next quest; editor-set, the shared daily timer unless a
    // builder sets another before the controller wakes.
    std::shared_ptr<ZandoltTimer> tavernTimer = DailyTimer();
    // Every quest condition, in order; a quest is stored as its position here. Editor-set; the
    // process's list unless a builder sets another before the controller wakes.
    std::vector<std::shared_ptr<AbstractChallengeCondition>> challenges = Challenges();
    // The current quest's condition, or none.
    std::shared_ptr<AbstractChallengeCondition> challengeSelected;
    // Set during one restore when an older save's quest must be migrated.
    bool hasLegacyIndex = false;
    // The current quest's condition was met: dispatched to the tavern sign.
    ZandoltSignal challengeCompleted;
    // The cycle was started in this scene.
    bool initialized = false;
    // The time manager found at creation.
    engine::Ref<ZandoltTimeManager> zandoltTimeManager;

    bool CheckChallengeSelected() const { return challengeSelected != nullptr; }
    bool CheckTimerCompleted() const;
    // The selected condition is met; false without one.
    bool CheckChallengeCompleted() const;
    // The selected condition still counts; false without one.
    bool CheckChallengeRunning() const;

    // Starts the cycle once per controller, while the tavern is open: lists the timer with the time
    // manager, which loads it and catches it up on the time away (a timer without a stored value is
    // finished: the first quest is due), ends the wait at once when no quest was ever handed out, and
    // marks the cycle started. Called at creation (or once the time manager has started) and when the
    // camp first places the tavern.
    void TryInitializeTavern();
    // Once the countdown is over: rebuilds the pool and restores the stored quest or rolls a new one.
    void AssignChallenge();
    // Adds the conditions that may be rolled now; one that may not leaves the pool only while no quest
    // is active.
    void SetAvailableChallenges();
    // Restores the stored quest (migrating an older save's), or rolls a new one when none was handed
    // out or the last was won and claimed; listens to the restored quest while it still runs.
    void TryRestoreChallenge();
    void RestoreChallenge();
    // Hands out a new quest now: sized on the player's wave, rolled from the pool, then saved.
    void SetNewChallenge();
    // The daily timer finished: a new quest is on its way.
    void OnFinish();
    // The current quest's condition was met.
    void OnChallengeCompleted();
    // The claim's state changes up to the window's animation: the reward is paid, the countdown
    // restarts and a fifth quest closes the week.
    ClaimResult ClaimReward();
    // The claim's end, after the window's part: "claimReward" and a checkpoint save.
    static void FinishClaim(const ClaimResult& result);
    // Runs at every save of the time manager: cancels the tavern's notification and, while the
    // tavern is open, no quest is selected and the player wants it, schedules it again for the end
    // of the countdown, repeating every timer length.
    void SetNotification();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Picks from the pool; false, logged, when the pool is empty.
    bool RollChallenge();
    // Logs and selects nothing for a stored position outside `challenges`.
    std::shared_ptr<AbstractChallengeCondition> ChallengeAt(int position) const;
    ZandoltSignal::SignalCallback CompletedHandler();

    // Never destroyed at exit, only emptied by ResetStatics: the quests and the timer live for the
    // whole process, and their signals' ends would call into lists that exit may have destroyed first.
    static inline std::shared_ptr<ZandoltTimer>& dailyTimer_ = *new std::shared_ptr<ZandoltTimer>();
    static inline std::unique_ptr<std::vector<std::shared_ptr<AbstractChallengeCondition>>>& challenges_ =
        *new std::unique_ptr<std::vector<std::shared_ptr<AbstractChallengeCondition>>>();
    static inline std::vector<std::shared_ptr<AbstractChallengeCondition>>& availableChallenges_ =
        *new std::vector<std::shared_ptr<AbstractChallengeCondition>>();
};

}  // namespace game
