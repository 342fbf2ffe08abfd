#pragma once
// The play-games component: cloud save and load, achievements and leaderboards. In this edition the
// games service is never signed in to: the component stays OFF, a cloud save or load only writes log
// lines and moves the cloud status (a save and a load end in ERROR), and a delete request resets the player
// state locally and reports SUCCESS once that reset is saved.
#include <cstddef>
#include <string>
#include <vector>

#include "game/framework/ZandoltSignal.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/CloudStatus.h"

namespace game {

class ZandoltEngineGPGConfiguration;

class ZandoltEngineGPG : public AbstractZandoltEngineComponent {
  public:
    static constexpr const char* GPG_ERROR_WINDOW_PATH = "Windows/CanvasGPGError";
    static constexpr const char* ACHIEVEMENT_PROGRESS_KEY = "ZandoltEngine_achievProg_";

    engine::Ref<ZandoltEngineGPGConfiguration> zandoltEngineGPGConfiguration;
    // Progress of the incremental achievements, one entry per achievement id.
    std::vector<int> achivementsProgressPending;
    CloudStatus statusCloud = CloudStatus::LOADING;
    // The last cloud save read.
    std::string loadedGameCloudString;
    // Dispatched when a cloud load ends.
    ZandoltSignal cloudLoadCompleted;
    static inline int clearCount = 0;
    static inline bool cloudLegacyTry = false;

    // Reads the pending achievement progress; the status then waits for the sign-in result.
    void Initialize(engine::Ref<ZandoltEngine> engine,
                    engine::Ref<ZandoltEngineGPGConfiguration> configuration);
    void TrySaveGame();
    void TryLoadGame();
    // Stops the time manager and resets the player state; SUCCESS once the reset is flushed, ERROR
    // when the store could not be saved.
    void DeleteGame();
    void ClearGame(const std::string& cloudFileName);
    // Both cloud files cleared: SUCCESS.
    void SaveClearDone();
    // A load found nothing: the older save file is tried once, then NO_SAVE_GAME.
    void LoadEndOrTryLegacy();
    void ProcessAuthentication(bool success);
    // A failed first sign-in shows "Windows/CanvasGPGError".
    void ProcessFirstTimeAuthentication(bool success);
    void SuccessAuthentication();
    // Gives up on the games service: ERROR, and the waiting cloud load ends.
    void EndGPGConnection();
    // Needs the progress array of a signed-in service; an index outside it is refused.
    void IncrementAchievement(int index, int amount);

    // The games service is not reached in this edition: these do nothing.
    void AuthenticateUserFirstTime() {}
    void AuthenticateUser(bool) {}
    void UnauthenticateUser() {}
    void RetryGPGConnection() {}
    void LogIn(bool) {}
    void LogOff() {}
    void LogInOff(bool) {}
    void ShowLeaderboard(int, bool) {}
    void SubmitToLeaderboard(long, int) {}
    void ShowAchievement(bool) {}
    // The games service is not reached: each unlock is logged and noted, in the order asked.
    void UnlockAchievement(int achievementIndex);
    // The newest unlocks, oldest first. Every wave and map check unlocks again what still holds, so a
    // long session would grow the list without end; the last checks are all anyone reads.
    static constexpr std::size_t kUnlocksKept = 64;
    std::vector<int> unlockedAchievements;

    static void ResetStatics();
};

}  // namespace game
