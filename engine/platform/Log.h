#pragma once
// The engine's log: info, warning, error and exception lines (all but info with a stack trace), written to
// standard error and to a log file in the data directory, and raised as a log-message event.
//
// The file gets a marker line when it is opened (one per start of the program), a UTC time stamp on
// every entry, and is kept bounded: past its size limit it is renamed to "<file>.1" (replacing the
// one before) and started again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
    std::string text;
    std::string stackTrace;  // empty for info lines
    LogType type = LogType::Log;
};

class Log {
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Logs an exception that escaped game code, with the stack trace it carries when it is an
    // engine::Exception, or the trace of the place that caught it otherwise.
    static void LogException(const std::exception& e);
    static void LogException(std::string_view what, std::string_view stackTrace);

    // The current call stack as text, one frame a line.
    static std::string StackTrace(int skipFrames = 1);

    // Listeners of the log-message event. Messages logged on another thread are queued and raised on
    // the main thread at the next DeliverPending (the engine calls it at each frame's start).
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void DeliverPending();

    // Where the log file goes; empty means no file. The engine sets it from the data directory.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    static void SetFilePath(const std::string& path, std::size_t maxBytes = kMaxFileBytes);

    // Text from outside (another program's messages, web answers) made safe for one log line: line
    // breaks and other control characters escaped, cut to about maxBytes on a character boundary.
    static std::string Excerpt(std::string_view text, std::size_t maxBytes = 256);
    // Quiets standard error (tests that log on purpose); the event and the file still get every line.
    static void SetEchoToStderr(bool echo);
    static void MarkMainThread();
    static void Reset();

    // Counts of the lines written so far by type, for tests.
    static int Count(LogType type);
    static const std::string& LastMessage();
};

// An exception that remembers where it was thrown.
class Exception : public std::exception {
public:
    explicit Exception(std::string message);
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& stackTrace() const { return stack_; }

private:
    std::string message_;
    std::string stack_;
};

}  // namespace engine
