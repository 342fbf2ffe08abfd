/*
 * Reads the service keys from the process environment at each call, with a fixed fallback for
 * those not set.
 */
#include "game/services/ServiceSettings.h"

#include <cstdlib>

namespace game {

namespace {

std::string FromEnvironment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::string(value) : fallback;
}

}  // namespace

std::string ServiceSettings::AnalyticsKey() {
    return FromEnvironment("CASTRA_ANALYTICS_KEY", "LOGONLY");
}

std::string ServiceSettings::CrashReportKey() {
    return FromEnvironment("CASTRA_CRASH_API_KEY", "");
}

}  // namespace game
