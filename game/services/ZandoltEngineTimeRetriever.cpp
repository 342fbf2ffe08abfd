/*
 * Keeps a running clock from one device reading plus the frame times added in Update.
 * TryRequestTime lets a reading through only while the component is enabled. RetrieveTime stores
 * the time and sets INITIALIZED before it dispatches onTimeRetrieved, so listeners already find
 * both in place.
 */
#include "game/services/ZandoltEngineTimeRetriever.h"

#include <cmath>
#include <ctime>

#include "engine/platform/Device.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace game {

namespace {

// The long date and long time of a moment in local time, as the debug line shows them.
std::string LongLocalDateAndTime(ZandoltEngineTimeRetriever::DateTime moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::strftime(text, sizeof text, "%A, %d %B %Y %H:%M:%S", &local);
    return text;
}

}  // namespace

void ZandoltEngineTimeRetriever::Initialize(engine::Ref<ZandoltEngine> engine, bool enableTimeRetriever,
                                            bool debug) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    debugEnabled = debug;
    // Has to be set before TryRequestTime, which reads it; when false, the status stays
    // INITIALIZING.
    isEnabled = enableTimeRetriever;
    TryRequestTime(false);
    TryLogDebugInfo("TIME RETRIEVER - Initializing");
}

void ZandoltEngineTimeRetriever::TryRequestTime(bool overwrite) {
    if (isEnabled) {
        RetrieveTime();
    } else {
        TryLogDebugError("TIME RETRIEVER - Service disabled");
    }
}

void ZandoltEngineTimeRetriever::RetrieveTime() {
    lastTimeStamp_ = engine::Device::UtcNowSeconds();
    SetStatus(ComponentStatus::INITIALIZED);
    onTimeRetrieved.Dispatch();
    TryLogDebugInfo("TIME RETRIEVER - Date/time retrieved: " + engine::FormatNumber(lastTimeStamp_, "R") +
                    " /// " + LongLocalDateAndTime(UnixTimeStampToDateTime(lastTimeStamp_)));
}

ZandoltEngineTimeRetriever::DateTime ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(double seconds) {
    // Kept within the years 0 to 9999, as a calendar date can be.
    constexpr double kLimit = 253402300799.0;
    // Tested before the clamp, because fmin and fmax return the other operand for a NaN: it would
    // come out as the upper limit instead of 1970.
    if (std::isnan(seconds)) seconds = 0.0;
    seconds = std::fmax(-kLimit, std::fmin(kLimit, seconds));
    double millis = seconds * 1000.0;
    // The cast below cuts toward zero, so half a millisecond is added away from zero first: 1.2346
    // seconds gives 1234.6, then 1235.1, then 1235, and -1.2346 gives -1235.
    millis += millis >= 0 ? 0.5 : -0.5;
    return DateTime(std::chrono::milliseconds(static_cast<int64_t>(millis)));
}

void ZandoltEngineTimeRetriever::Update() {
    // Frames before the first reading are left out, as there is no base time to add them to.
    if (isEnabled && status() == ComponentStatus::INITIALIZED)
        lastTimeStamp_ += engine::Time::unscaledDeltaTime();
}

}  // namespace game
