#pragma once
// Crash reporting: forwards logged errors and exceptions, once per stack trace, to the crash-report
// service. The engine host neither references nor initialises it; its status is not used.
#include <string>
#include <vector>

#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineCrashlytics : public AbstractZandoltEngineComponent {
  public:
    // The stack traces reported in this run.
    std::vector<std::string> sendedStackTraces;
    int logErrorCounter = 0;
    // The device's unique identifier.
    std::string userID;
};

}  // namespace game
