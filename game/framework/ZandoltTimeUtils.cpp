/*
 * Turns seconds or milliseconds into clock text and measures the time since a stored stamp. The
 * two clock methods go through FromUnits, which rounds to whole milliseconds, and then
 * GetFormattedTimespanCustom, which splits them into parts. The stamp method stands apart and asks
 * the time retriever found through the injector.
 */
#include "game/framework/ZandoltTimeUtils.h"

#include <cmath>
#include <cstdint>

#include "engine/text/Format.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineTimeRetriever.h"

namespace game {

std::string ZandoltTimeUtils::GetFormattedSecondsAsClock(float seconds) {
    return GetFormattedTimespanCustom(FromUnits(seconds, 1000.0), CLOCK_FORMAT);
}

std::string ZandoltTimeUtils::GetFormattedMilisecondsAsClock(float milliseconds) {
    return GetFormattedTimespanCustom(FromUnits(milliseconds, 1.0), CLOCK_FORMAT);
}

std::string ZandoltTimeUtils::GetFormattedTimespanCustom(Duration duration, const std::string& format) {
    const int64_t ms = duration.count();
    // Hours are not wrapped, while minutes and seconds wrap at 60: 90061000 ms gives 25, 1 and 1.
    const auto hours = static_cast<int64_t>(std::floor(static_cast<double>(ms) / 3600000.0));
    const int64_t minutes = (ms / 60000) % 60;
    const int64_t seconds = (ms / 1000) % 60;
    return engine::FormatComposite(format, hours, minutes, seconds);
}

int ZandoltTimeUtils::GetTimestampDiferenceSeconds(const std::string& key) {
    engine::Ref<ZandoltEngineTimeRetriever> retriever =
        ZandoltInjector::the().InjectInstance<ZandoltEngineTimeRetriever>();
    if (!retriever || retriever->status() != AbstractZandoltEngineComponent::ComponentStatus::INITIALIZED)
        return 0;
    std::optional<double> stored = ZandoltTimeManager::ReadTimestamp(key);
    if (!stored) return 0;
    const Duration difference =
        ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(retriever->lastTimeStamp()) -
        ZandoltEngineTimeRetriever::UnixTimeStampToDateTime(*stored);
    return static_cast<int>(std::ceil(std::chrono::duration<double>(difference).count()));
}

ZandoltTimeUtils::Duration ZandoltTimeUtils::FromUnits(double value, double millisecondsPerUnit) {
    // Kept within what a clock can show; not-a-number reads as nothing.
    constexpr double kLimit = 9.2e17;
    // Tested first, since fmin and fmax drop a not-a-number operand and would turn it into the
    // limit.
    if (std::isnan(value)) return Duration(0);
    double millis = value * millisecondsPerUnit;
    // The cast below cuts toward zero, so the added half makes it round: 1.5 becomes 2.0 and gives
    // 2, and -1.5 gives -2.
    millis += value >= 0 ? 0.5 : -0.5;
    // Casting a value outside the range of int64_t is undefined; the limit also catches
    // infinities.
    millis = std::fmax(-kLimit, std::fmin(kLimit, millis));
    return Duration(static_cast<int64_t>(millis));
}

}  // namespace game
