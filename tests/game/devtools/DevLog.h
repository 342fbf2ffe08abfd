#pragma once
// Collects what the game writes to the log while a test runs, line by line.
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace devtest {

class LogLines {
  public:
    LogLines() {
        id_ = engine::Log::AddListener([this](const engine::LogMessage& m) { lines.push_back(m.text); });
    }
    ~LogLines() { engine::Log::RemoveListener(id_); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The lines from the first one equal to `first` on, or nothing when it never came.
    std::vector<std::string> From(const std::string& first) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == first) return {lines.begin() + static_cast<long>(i), lines.end()};
        return {};
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

    std::vector<std::string> lines;

  private:
    int id_ = -1;
};

}  // namespace devtest
