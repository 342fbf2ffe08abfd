#include "game/services/CrashReporter.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace game {

void FileCrashReporter::Send(const CrashReport& report) {
    nlohmann::json line = {
        {"appVersion", version_},    {"user", {{"id", userId_}, {"anonymous", anonymous_}}},
        {"message", report.message}, {"stackTrace", report.stackTrace},
        {"tags", report.tags},       {"customData", report.customData}};
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    // Texts from the log may hold bytes that are not UTF-8: they are replaced, never a reason to throw.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace game
