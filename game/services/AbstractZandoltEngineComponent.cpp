/*
 * Keeps a component's loading status and announces it: a time-out goes through SetStatus like
 * other changes, so listeners on onStatusChange hear of it too.
 */
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

void AbstractZandoltEngineComponent::SetStatus(ComponentStatus status) {
    // Stored before the dispatch, so a listener that reads status() already sees the new value.
    status_ = status;
    onStatusChange.Dispatch(status);
}

bool AbstractZandoltEngineComponent::GetComponentDoneLoading() const {
    return status_ == ComponentStatus::INITIALIZED || status_ == ComponentStatus::ERROR ||
           status_ == ComponentStatus::TIME_OUT;
}

// The current status is not looked at: past the limit, even an INITIALIZED component is set to
// TIME_OUT, so ask only while it is still loading.
void AbstractZandoltEngineComponent::CheckStatusTimedout(float time, float timeoutTime) {
    if (time > timeoutTime && canBeTimedout) SetStatus(ComponentStatus::TIME_OUT);
}

void AbstractZandoltEngineComponent::TryLogDebugInfo(const std::string& text) const {
    if (debugEnabled && postDebugInfo) postDebugInfo(text);
}

void AbstractZandoltEngineComponent::TryLogDebugError(const std::string& text) const {
    if (debugEnabled && postDebugError) postDebugError(text);
}

}  // namespace game
