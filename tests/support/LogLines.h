#pragma once
// The log lines written from Listen on, for tests that look for what the game reported. The test
// fixtures reset the log in their set-up, so a fixture listens from its own SetUp.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace testsupport {

class LogLines {
  public:
    LogLines() = default;
    ~LogLines() {
        if (id_) engine::Log::RemoveListener(id_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void Listen() {
        id_ = engine::Log::AddListener([this](const engine::LogMessage& m) { lines.push_back(m.text); });
    }
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool HasPart(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

}  // namespace testsupport
