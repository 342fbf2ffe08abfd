#pragma once
// Crash reporting: forwards logged errors and exceptions, and most warnings, to the crash-report
// service, once per stack trace in a run, tagged with the kind of message, a running error count and
// the platform. The engine host neither references nor initialises it; its status is not used.
//
// The service's key and address are settings. Without a key, or with an address that is not https,
// the reports go nowhere (a log line says why); the key itself is never logged nor put in a report.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/CrashReporter.h"

namespace game {

class ZandoltEngineCrashlytics : public AbstractZandoltEngineComponent {
  public:
    static constexpr const char* REPORT_FILE = "crash-reports.jsonl";

    // The stack traces reported in this run.
    std::vector<std::string> sendedStackTraces;
    int logErrorCounter = 0;
    std::unique_ptr<CrashReporter> client;
    // The device's unique identifier.
    std::string userID;

    // The reporter for a key and a service address: the local file reporter, or the null one when the
    // key is empty or the address is not https.
    static std::unique_ptr<CrashReporter> MakeReporter(const std::string& apiKey, const std::string& address);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HandleException(const std::string& message, const std::string& stackTrace, engine::LogType type);
    // The count before this message; warnings do not raise it.
    int IncreaseLogCounter(engine::LogType type);

  private:
    int listener_ = 0;
    // A report that logs (a failing reporter) must not report itself again.
    bool reporting_ = false;
};

}  // namespace game
