#pragma once
// The tavern's quest cycle and the owner of its saved quest state. The saved properties read and write
// the preference store at every access and keep no copy, so every scene gets the same answer.
#include <string>

#include "engine/core/Component.h"
#include "game/framework/ZandoltSignal.h"

namespace game {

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

    // The current quest's condition was met: dispatched to the tavern sign.
    ZandoltSignal challengeCompleted;
    // The cycle was started in this scene.
    bool initialized = false;
};

}  // namespace game
