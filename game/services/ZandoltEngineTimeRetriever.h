#pragma once
// The current time as seconds since 1970 in universal time: read from the device clock when the
// component is initialised, then advanced by the unscaled frame time, so that time spent in the
// background, where no frames run, is not counted. Reads -1 while disabled.
#include <chrono>

#include "game/framework/ZandoltSignal.h"
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineTimeRetriever : public AbstractZandoltEngineComponent {
  public:
    using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

    // Copied from the engine configuration's enableTimeRetriever at initialisation.
    bool isEnabled = false;
    ZandoltSignal onTimeRetrieved;

    double lastTimeStamp() const { return isEnabled ? lastTimeStamp_ : -1.0; }

    void Initialize(engine::Ref<ZandoltEngine> engine, bool enableTimeRetriever, bool debug);
    void TryRequestTime(bool overwrite);
    void RetrieveTime();
    // 1970-01-01 00:00:00 UTC plus the seconds, rounded to whole milliseconds.
    static DateTime UnixTimeStampToDateTime(double seconds);

    void Update() override;

  private:
    double lastTimeStamp_ = 0.0;
};

}  // namespace game
