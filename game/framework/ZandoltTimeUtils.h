#pragma once
// Durations as clock texts: total hours (which may pass 24), minutes and seconds.
#include <chrono>
#include <string>

namespace game {

class ZandoltTimeUtils {
  public:
    using Duration = std::chrono::milliseconds;

    static constexpr const char* CLOCK_FORMAT = "{0:D2}:{1:D2}:{2:D2}";

    // The seconds rounded to whole milliseconds, as "hh:mm:ss": 3725 gives "01:02:05".
    static std::string GetFormattedSecondsAsClock(float seconds);
    static std::string GetFormattedMilisecondsAsClock(float milliseconds);
    // The format filled with the total hours rounded down, the minutes part and the seconds part.
    static std::string GetFormattedTimespanCustom(Duration duration, const std::string& format);
    // Whole seconds, rounded up, from the stamp stored under the key to the current time; 0 without
    // an initialised time retriever or a readable stored stamp.
    static int GetTimestampDiferenceSeconds(const std::string& key);

  private:
    // A duration of the given number of units (1000 per second, 1 per millisecond), rounded to
    // whole milliseconds half away from zero.
    static Duration FromUnits(double value, double millisecondsPerUnit);
};

}  // namespace game
