#pragma once
// The base of the engine host's service components: a loading status that is announced on a signal
// at every change, a debug switch, and whether the host's loading routine may time the component
// out.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/ZandoltTypedSignal.h"

namespace game {

class ZandoltEngine;

class AbstractZandoltEngineComponent : public engine::Behaviour {
  public:
    enum class ComponentStatus { OFF = 0, INITIALIZING = 1, INITIALIZED = 2, ERROR = 3, TIME_OUT = 4 };

    // The host; set by the component's own initialise step.
    engine::Ref<ZandoltEngine> zandoltEngine;
    bool debugEnabled = false;
    ZandoltTypedSignal<ComponentStatus> onStatusChange;
    bool canBeTimedout = true;

    ComponentStatus status() const { return status_; }
    // Stores the status and dispatches it, also when it does not change.
    void SetStatus(ComponentStatus status);
    // INITIALIZED, ERROR or TIME_OUT.
    bool GetComponentDoneLoading() const;
    // Times the component out once `time` is past `timeoutTime`, unless it may not be timed out.
    void CheckStatusTimedout(float time, float timeoutTime);

    // Debug lines, written only while this component's debug switch is on.
    void TryLogDebugInfo(const std::string& text) const;
    void TryLogDebugError(const std::string& text) const;

    // Where the debug lines go: the host's PostDebugInfo and PostDebugError, which write them when the
    // engine configuration enables the debug log. Until the host wires them, lines go nowhere.
    static inline std::function<void(const std::string&)> postDebugInfo;
    static inline std::function<void(const std::string&)> postDebugError;

  private:
    ComponentStatus status_ = ComponentStatus::OFF;
};

}  // namespace game
