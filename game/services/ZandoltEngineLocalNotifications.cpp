/*
 * Keeps only a component status for notification requests and schedules nothing. Initialize stores
 * the engine and the debug switch, passes through INITIALIZING and ends in ERROR. The set and
 * cancel requests test for INITIALIZED, so after that they take their error branch, and their
 * delays, texts and ids are dropped.
 */
#include "game/services/ZandoltEngineLocalNotifications.h"

namespace game {

void ZandoltEngineLocalNotifications::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    zandoltEngine = engine;
    // Taken before the first log call, so that line already follows the new switch.
    debugEnabled = debug;
    TryLogDebugInfo("LOCAL NOTIFICATIONS - Initializing");
    SetStatus(ComponentStatus::INITIALIZING);
    // The phone's notifications are not used in this edition.
    SetStatus(ComponentStatus::ERROR);
}

void ZandoltEngineLocalNotifications::SetNotification(int, const std::string&, const std::string&, int) {
    if (status() == ComponentStatus::INITIALIZED) {
        TryLogDebugInfo("LOCAL NOTIFICATIONS - Setting notification");
    } else {
        TryLogDebugError("LOCAL NOTIFICATIONS - Trying to set notification but not initialized");
    }
}

void ZandoltEngineLocalNotifications::SetRepeatNotification(int, int, const std::string&, const std::string&,
                                                            int) {
    if (status() == ComponentStatus::INITIALIZED) {
        TryLogDebugInfo("LOCAL NOTIFICATIONS - Setting repeat notification");
    } else {
        TryLogDebugError("LOCAL NOTIFICATIONS - Trying to set repeat notification but not initialized");
    }
}

void ZandoltEngineLocalNotifications::CancelNotification(int) {
    if (status() == ComponentStatus::INITIALIZED) {
        TryLogDebugInfo("LOCAL NOTIFICATIONS - Cancelled notification");
    } else {
        TryLogDebugError("LOCAL NOTIFICATIONS - Trying to cancel notification but not initialized");
    }
}

// Unlike the other requests, this one neither tests the status nor logs.
void ZandoltEngineLocalNotifications::CancelAllNotifications() {}

}  // namespace game
