/*
 * Keeps the state of cloud saves, sign-in and achievements for the windows and code that wait on
 * it. Sign-in results enter through ProcessAuthentication or ProcessFirstTimeAuthentication;
 * success leads to SuccessAuthentication and, when online, to TryLoadGame. Outcomes are left in
 * statusCloud, and some paths also dispatch cloudLoadCompleted. Saves and loads end in ERROR,
 * while DeleteGame can succeed through its local reset. Achievement progress is held in memory and
 * mirrored in the preference store.
 */
#include "game/services/ZandoltEngineGPG.h"

#include <cstdint>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/app/GameInfo.h"
#include "game/data/BalanceMath.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineGPGConfiguration.h"

namespace game {

void ZandoltEngineGPG::Initialize(engine::Ref<ZandoltEngine> engine,
                                  engine::Ref<ZandoltEngineGPGConfiguration> configuration) {
    // The status stays INITIALIZING when this method returns; the sign-in results or
    // EndGPGConnection move it on.
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    zandoltEngineGPGConfiguration = configuration;
    const ZandoltEngineGPGConfiguration* config = configuration.get();
    debugEnabled = config && config->debugGooglePlayGames;
    const size_t achievements = config ? config->achievementsID.size() : 0;
    // Sized by the configuration, so a null one leaves no achievements and IncrementAchievement
    // then refuses each index. Progress is stored by position: reordering achievementsID would
    // hand one achievement's progress to another.
    achivementsProgressPending.assign(achievements, 0);
    for (size_t i = 0; i < achievements; ++i)
        achivementsProgressPending[i] =
            engine::PlayerPrefs::GetInt(ACHIEVEMENT_PROGRESS_KEY + std::to_string(i), 0);
    if (PlayerPrefsController::firstTimeGPG()) PlayerPrefsController::firstTimeGPG(false);
}

void ZandoltEngineGPG::TrySaveGame() {
    statusCloud = CloudStatus::SAVING;
    TryLogDebugInfo("CLOUD SAVE: Trying to save game to the cloud");
    TryLogDebugInfo("CLOUD SAVE: Failed to save game to the cloud, check if user authenticated correctly");
    // Nothing was uploaded: a window waiting on the save must show the failure, not wait for ever.
    statusCloud = CloudStatus::ERROR;
}

// The outcome is left in statusCloud alone; cloudLoadCompleted is not dispatched here.
void ZandoltEngineGPG::TryLoadGame() {
    statusCloud = CloudStatus::LOADING;
    TryLogDebugInfo("CLOUD LOAD: Try to load game from the cloud");
    TryLogDebugInfo(
        "CLOUD LOAD: Failed to load from the cloud, check if user authenticated and scene is splashscene");
    // Nothing was read: as with a save, a window waiting on the load must show the failure (and let
    // the player leave) rather than keep its bar up for ever.
    statusCloud = CloudStatus::ERROR;
}

void ZandoltEngineGPG::DeleteGame() {
    // The time manager may be absent; the reset then goes ahead without stopping it.
    if (engine::Ref<ZandoltTimeManager> timeManager =
            ZandoltInjector::the().InjectInstance<ZandoltTimeManager>())
        timeManager->StopSystem();
    statusCloud = CloudStatus::SAVING;
    PlayerPrefsController::ResetStats(true);
    // Starts the count that SaveClearDone compares with 2, the number of ClearGame calls below.
    clearCount = 0;
    // The current save file, then the older one.
    ClearGame(std::string(kDataFolder) + "_nv");
    ClearGame(kDataFolder);
    // The cloud slots cannot be reached, but the local reset is done once it is on disk: report
    // that, so the window waiting on the delete can offer the restart.
    engine::PlayerPrefs::Save();
    // Unsaved changes after the save mean the reset did not reach the disk, so success is not
    // reported.
    if (engine::PlayerPrefs::HasUnsavedChanges()) {
        TryLogDebugError("CLOUD SAVE: The reset progress could not be saved");
        statusCloud = CloudStatus::ERROR;
    } else {
        statusCloud = CloudStatus::SUCCESS;
    }
}

void ZandoltEngineGPG::ClearGame(const std::string&) {
    TryLogDebugInfo("CLOUD SAVE: Trying to clear game on the cloud");
    TryLogDebugInfo("CLOUD SAVE: Failed to save game to the cloud, check if user authenticated correctly");
}

void ZandoltEngineGPG::SaveClearDone() {
    ++clearCount;
    // Exactly the second completion reports success; the first only counts, and a third does not
    // report again.
    if (clearCount != 2) return;
    statusCloud = CloudStatus::SUCCESS;
    TryLogDebugInfo("CLOUD SAVE: All game saves cleared successfully");
}

void ZandoltEngineGPG::LoadEndOrTryLegacy() {
    // The flag remembers that the retry has been made. The first call sets it and loads again; the
    // second clears it, reports NO_SAVE_GAME and dispatches, so a third call starts the cycle
    // afresh.
    if (cloudLegacyTry) {
        cloudLegacyTry = false;
        statusCloud = CloudStatus::NO_SAVE_GAME;
        cloudLoadCompleted.Dispatch();
        TryLogDebugInfo("No data saved to the cloud yet...");
        return;
    }
    cloudLegacyTry = true;
    TryLogDebugInfo("Trying legacy saved gamed...");
    TryLoadGame();
}

void ZandoltEngineGPG::ProcessAuthentication(bool success) {
    canBeTimedout = !success;
    if (success) {
        SuccessAuthentication();
        return;
    }
    TryLogDebugError("FAILED AUTHENTICATION");
    SetStatus(ComponentStatus::ERROR);
    // The status is set before the dispatch, so a listener that reads it sees the final result.
    statusCloud = CloudStatus::ERROR;
    cloudLoadCompleted.Dispatch();
}

void ZandoltEngineGPG::ProcessFirstTimeAuthentication(bool success) {
    canBeTimedout = !success;
    if (success) {
        SuccessAuthentication();
        return;
    }
    TryLogDebugError("FAILED AUTHENTICATION - Show gpg error dialog");
    // Unlike ProcessAuthentication, a failure here leaves both statuses as they were and
    // dispatches nothing. EndGPGConnection sets the same end state as a failed
    // ProcessAuthentication.
    engine::InstantiatePath(GPG_ERROR_WINDOW_PATH);
}

void ZandoltEngineGPG::SuccessAuthentication() {
    TryLogDebugInfo("SUCCESS AUTHENTICATION");
    SetStatus(ComponentStatus::INITIALIZED);
    if (engine::Device::IsInternetReachable()) {
        TryLoadGame();
    } else {
        // Offline, the component still counts as INITIALIZED; only the cloud side fails, and
        // listeners are told at once.
        statusCloud = CloudStatus::ERROR;
        cloudLoadCompleted.Dispatch();
    }
}

void ZandoltEngineGPG::EndGPGConnection() {
    SetStatus(ComponentStatus::ERROR);
    statusCloud = CloudStatus::ERROR;
    cloudLoadCompleted.Dispatch();
}

void ZandoltEngineGPG::IncrementAchievement(int index, int amount) {
    if (index < 0 || index >= static_cast<int>(achivementsProgressPending.size())) {
        engine::Log::Warning("CLOUD SAVE: No achievement progress at index " + std::to_string(index));
        return;
    }
    // Added in 64 bits because 2147483647 + 1 would overflow an int; ClampToInt then brings the
    // sum back to int.
    const std::int64_t progress = static_cast<std::int64_t>(achivementsProgressPending[index]) + amount;
    // A sum below 1 changes nothing: 3 with -3 stays 3, while 5 with -2 is stored as 3.
    if (progress < 1) return;
    achivementsProgressPending[index] = ClampToInt(progress);
    // Uses the same key that Initialize reads, which is how progress carries over to the next run.
    engine::PlayerPrefs::SetInt(ACHIEVEMENT_PROGRESS_KEY + std::to_string(index),
                                achivementsProgressPending[index]);
}

void ZandoltEngineGPG::ResetStatics() {
    clearCount = 0;
    cloudLegacyTry = false;
}

void ZandoltEngineGPG::UnlockAchievement(int achievementIndex) {
    // Drops the oldest entry to make room, so the list never grows past kUnlocksKept. Repeated
    // unlocks of one index are each kept.
    if (unlockedAchievements.size() >= kUnlocksKept) unlockedAchievements.erase(unlockedAchievements.begin());
    unlockedAchievements.push_back(achievementIndex);
    engine::Log::Info("GPG - Achievement unlocked: " + std::to_string(achievementIndex));
}

}  // namespace game
