/*
 * Listens to the engine log and turns the messages worth reporting into crash reports for a
 * CrashReporter. Awake must come before Start: it clears the run's counters and makes the client,
 * and Start then attaches the log listener that feeds HandleException. That method filters by
 * type, by text and by stack traces already sent, then builds the tags and sends. OnDestroy
 * detaches the listener.
 */
#include "game/services/ZandoltEngineCrashlytics.h"

#include <algorithm>
#include <filesystem>

#include "engine/net/Url.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "game/services/ServiceSettings.h"

namespace game {

namespace {

constexpr const char* kPlayGamesPlugin = "[Play Games Plugin DLL]";

const char* TypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
            return "Error";
        case engine::LogType::Assert:
            return "Assert";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Log:
            return "Log";
        case engine::LogType::Exception:
            return "Exception";
    }
    return "Error";
}

// The games plugin's lines start with a banner; the report keeps its name and the part from the
// keyword on.
std::string WithoutPluginBanner(const std::string& message) {
    // Cuts everything before the keyword: "!!! [Play Games Plugin DLL] 10:00 WARNING: slow"
    // becomes "[Play Games Plugin DLL] WARNING: slow". Without the keyword the message comes back
    // whole.
    auto from = [&](const char* keyword) {
        const size_t at = message.find(keyword);
        return at == std::string::npos ? message : std::string(kPlayGamesPlugin) + " " + message.substr(at);
    };
    if (message.find(std::string("!!! ") + kPlayGamesPlugin) != std::string::npos) return from("WARNING");
    if (message.find(std::string("*** ") + kPlayGamesPlugin) != std::string::npos) return from("ERROR");
    return message;
}

}  // namespace

// Never returns null, so Awake can call the result at once; turning reports off means a reporter
// object of the null kind.
std::unique_ptr<CrashReporter> ZandoltEngineCrashlytics::MakeReporter(const std::string& apiKey,
                                                                      const std::string& address) {
    if (apiKey.empty()) {
        engine::Log::Info("CRASH REPORTS - No key set: crash reports are off");
        return std::make_unique<NullCrashReporter>();
    }
    if (!engine::Url::HasScheme(address, "https")) {
        engine::Log::Error("CRASH REPORTS - The service address is not https, crash reports are off: " +
                           engine::Url::ForLog(address));
        return std::make_unique<NullCrashReporter>();
    }
    return std::make_unique<FileCrashReporter>(
        (std::filesystem::path(engine::Paths::DataDirectory()) / REPORT_FILE).string());
}

void ZandoltEngineCrashlytics::Awake() {
    logErrorCounter = 0;
    sendedStackTraces.clear();
    userID = engine::Device::UniqueIdentifier();
    client = MakeReporter(ServiceSettings::CrashReportKey(), ServiceSettings::crashReportService);
    client->SetAppVersion(engine::Device::ApplicationVersion());
    client->SetUser(userID, true);
}

void ZandoltEngineCrashlytics::Start() {
    engine::Ref<ZandoltEngineCrashlytics> self(this);
    // The listener asks the Ref for the component at each message and drops the message when it
    // gets null.
    listener_ = engine::Log::AddListener([self](const engine::LogMessage& message) {
        if (ZandoltEngineCrashlytics* crashlytics = self.get())
            crashlytics->HandleException(message.text, message.stackTrace, message.type);
    });
}

void ZandoltEngineCrashlytics::OnDestroy() {
    // Zero stands for no listener, so a call without a prior Start, or a second call, removes
    // nothing.
    if (listener_) engine::Log::RemoveListener(listener_);
    listener_ = 0;
}

int ZandoltEngineCrashlytics::IncreaseLogCounter(engine::LogType type) {
    const int before = logErrorCounter;
    if (type != engine::LogType::Warning) ++logErrorCounter;
    return before;
}

void ZandoltEngineCrashlytics::HandleException(const std::string& message, const std::string& stackTrace,
                                               engine::LogType type) {
    if (type == engine::LogType::Log || type == engine::LogType::Assert) return;
    if (type == engine::LogType::Warning && message.find("improper JSON formatting:") != std::string::npos)
        return;
    // Log lines written during Send come back through the listener; the flag stops that recursion.
    // The trace is stored only after Send, so the search below could not catch them.
    if (reporting_ || !client) return;
    // Only the trace is compared: a message with a known trace is dropped even if its text or type
    // differs, and an empty trace counts like any other.
    if (std::find(sendedStackTraces.begin(), sendedStackTraces.end(), stackTrace) != sendedStackTraces.end())
        return;
    CrashReport report;
    report.message = WithoutPluginBanner(message);
    report.stackTrace = stackTrace;
    // The count is taken after the filters, so dropped messages do not raise it. The first error
    // is tagged ErrorCount_0 and the next ErrorCount_1; a warning after those carries ErrorCount_2
    // and leaves the count at 2.
    report.tags = {TypeName(type), "ErrorCount_" + std::to_string(IncreaseLogCounter(type)), "Android"};
    reporting_ = true;
    client->Send(report);
    reporting_ = false;
    sendedStackTraces.push_back(stackTrace);
}

}  // namespace game
