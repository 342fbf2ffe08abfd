#pragma once
// Where crash reports go: the crash-report service's client as the crash-reporting component sees
// it. The file reporter keeps the reports in a local file, one JSON object a line; the null reporter
// drops them (reports turned off). Neither ever sees the service's key.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct CrashReport {
    std::string message;
    std::string stackTrace;
    std::vector<std::string> tags;
    std::map<std::string, std::string> customData;
};

class CrashReporter {
  public:
    virtual ~CrashReporter() = default;
    // The application's version and the anonymous user that every report carries.
    virtual void SetAppVersion(const std::string& version) = 0;
    virtual void SetUser(const std::string& userId, bool anonymous) = 0;
    virtual void Send(const CrashReport& report) = 0;
};

class NullCrashReporter : public CrashReporter {
  public:
    void SetAppVersion(const std::string&) override {}
    void SetUser(const std::string&, bool) override {}
    void Send(const CrashReport&) override {}
};

class FileCrashReporter : public CrashReporter {
  public:
    explicit FileCrashReporter(std::string path) : path_(std::move(path)) {}
    void SetAppVersion(const std::string& version) override { version_ = version; }
    void SetUser(const std::string& userId, bool anonymous) override {
        userId_ = userId;
        anonymous_ = anonymous;
    }
    // Appends the report; a file that cannot be written loses the report without a log line, since a
    // log line here would be reported again.
    void Send(const CrashReport& report) override;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string version_;
    std::string userId_;
    bool anonymous_ = true;
};

}  // namespace game
