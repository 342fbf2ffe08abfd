#pragma once
// The tavern's quest cycle and the owner of its saved quest state. The saved properties read and write
// the preference store at every access and keep no copy, so every scene gets the same answer.
//
// At creation the controller hooks its notification to the time manager's saves and its finish
// handler to the daily timer, starts the cycle once the time manager has started, and registers
// itself in the locator; it unhooks and unregisters itself when destroyed.
#include <memory>
#include <string>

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
    static void ResetStatics();

    // The countdown between a claim and the next quest; editor-set, the shared daily timer unless a
    // builder sets another before the controller wakes.
    std::shared_ptr<ZandoltTimer> tavernTimer = DailyTimer();
    // The current quest's condition, or none.
    std::shared_ptr<AbstractChallengeCondition> challengeSelected;
    // The current quest's condition was met: dispatched to the tavern sign.
    ZandoltSignal challengeCompleted;
    // The cycle was started in this scene.
    bool initialized = false;
    // The time manager found at creation.
    engine::Ref<ZandoltTimeManager> zandoltTimeManager;

    bool CheckChallengeSelected() const { return challengeSelected != nullptr; }

    // Starts the cycle once per controller, while the tavern is open: lists the timer with the time
    // manager, which loads it and catches it up on the time away (a timer without a stored value is
    // finished: the first quest is due), ends the wait at once when no quest was ever handed out, and
    // marks the cycle started. Called at creation (or once the time manager has started) and when the
    // camp first places the tavern.
    void TryInitializeTavern();
    // The daily timer finished: a new quest is on its way.
    void OnFinish();
    // Runs at every save of the time manager: cancels the tavern's notification and, while the
    // tavern is open, no quest is selected and the player wants it, schedules it again for the end
    // of the countdown, repeating every timer length.
    void SetNotification();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline std::shared_ptr<ZandoltTimer> dailyTimer_;
};

}  // namespace game
