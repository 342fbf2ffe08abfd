#include "engine/platform/Log.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct LogState {
    std::mutex mutex;
    // Shared, so that a line's delivery can hold them in a kept list without copying their captures
    // (a listener removed while it is called lives until the call ends).
    std::map<int, std::shared_ptr<Log::Listener>> listeners;
    std::vector<std::shared_ptr<Log::Listener>> calling;  // the main thread's delivery list, kept
    LogMessage message;                                    // the message being delivered on it
    int nextId = 1;
    std::vector<LogMessage> pending;
    std::thread::id mainThread = std::this_thread::get_id();
    std::unique_ptr<std::FILE, FileCloser> file;
    std::string filePath;
    std::size_t fileBytes = 0;  // the file's size as far as this process knows
    std::size_t fileLimit = Log::kMaxFileBytes;
    bool echo = true;
    int counts[5] = {0, 0, 0, 0, 0};
    std::string last;
    bool delivering = false;
    std::string lineBuffer, entryBuffer;  // used with the mutex held
};

LogState& State() {
    static LogState s;
    return s;
}

const char* TypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "ERROR";
        case LogType::Assert: return "ASSERT";
        case LogType::Warning: return "WARNING";
        case LogType::Log: return "INFO";
        case LogType::Exception: return "EXCEPTION";
    }
    return "INFO";
}

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+0x12) [0xaddr]".
    std::string s(symbol);
    auto open = s.find('(');
    auto plus = s.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !name) return s;
    std::string out = std::string(name) + " " + s.substr(plus);
    std::free(name);
    return out;
}

// The current UTC time to the millisecond, as "2024-05-01T12:34:56.789Z", written into `text`; returns
// its length.
constexpr std::size_t kUtcStampRoom = 40;
std::size_t WriteUtcNow(char (&text)[kUtcStampRoom]) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    const int more = std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return std::min(sizeof text - 1, n + static_cast<size_t>(std::max(more, 0)));
}

std::string UtcNow() {
    char text[kUtcStampRoom];
    return std::string(text, WriteUtcNow(text));
}

// Opens (or reopens, after a rotation) the file for appending. Called with the mutex held. Only a
// regular file at the name itself is written: a symbolic link planted there could point at any file
// of the player's, and a pipe would stop the game until someone reads it.
void OpenFile(LogState& st, const char* marker) {
    st.file.reset();
    st.fileBytes = 0;
    const int fd = ::open(st.filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0600);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        if (st.echo) std::fprintf(stderr, "[Error] The log file %s cannot be used; the log goes to this output only\n",
                                  st.filePath.c_str());
        return;
    }
    st.file.reset(fdopen(fd, "a"));
    if (!st.file) {
        ::close(fd);
        return;
    }
    st.fileBytes = static_cast<std::size_t>(info.st_size);
    const std::string line =
        "===== " + UtcNow() + " " + marker + " (process " + std::to_string(getpid()) + ") =====\n";
    std::fputs(line.c_str(), st.file.get());
    std::fflush(st.file.get());
    st.fileBytes += line.size();
}

// Writes one entry to the file, first starting a new file when the entry would pass the limit.
void WriteToFile(LogState& st, const std::string& entry) {
    if (!st.file) return;
    if (st.fileBytes + entry.size() > st.fileLimit && st.fileBytes > 0) {
        st.file.reset();
        std::error_code ec;
        std::filesystem::rename(st.filePath, st.filePath + ".1", ec);
        if (ec) std::filesystem::resize_file(st.filePath, 0, ec);
        OpenFile(st, "log continued");
        if (!st.file) return;
    }
    std::fwrite(entry.data(), 1, entry.size(), st.file.get());
    std::fflush(st.file.get());
    st.fileBytes += entry.size();
}

void Emit(LogType type, std::string_view text, std::string_view stackTrace) {
    auto& st = State();
    {
        std::lock_guard lock(st.mutex);
        st.counts[static_cast<int>(type)]++;
        st.last.assign(text);
        // Built in buffers kept between lines: a line of the running commentary reaches no heap.
        std::string& line = st.lineBuffer;
        line.assign("[").append(TypeName(type)).append("] ").append(text);
        if (st.echo) std::fprintf(stderr, "%s\n", line.c_str());
        if (st.file) {
            std::string& entry = st.entryBuffer;
            char stamp[kUtcStampRoom];
            entry.assign(stamp, WriteUtcNow(stamp)).append(" ").append(line).append("\n");
            if (type != LogType::Log && !stackTrace.empty()) entry.append(stackTrace).append("\n");
            WriteToFile(st, entry);
        }
        if (std::this_thread::get_id() != st.mainThread) {
            st.pending.push_back({std::string(text), std::string(stackTrace), type});
            return;
        }
        // A listener that logs must not recurse into the listeners again.
        if (st.delivering) return;
        // The message listeners see is kept too, so that a line of the commentary reaches no heap.
        st.message.text.assign(text);
        st.message.stackTrace.assign(stackTrace);
        st.message.type = type;
        st.calling.clear();
        for (auto& [id, l] : st.listeners) st.calling.push_back(l);
        st.delivering = true;
    }
    // Only the main thread reaches here, once at a time (the flag above), so the kept list is its own.
    for (auto& l : st.calling) {
        try {
            (*l)(st.message);
        } catch (...) {
        }
    }
    std::lock_guard lock(st.mutex);
    st.calling.clear();
    st.delivering = false;
}

}  // namespace

// Info lines are the game's running commentary (a kill's reward, a step reached), often many a frame;
// nothing reads where they came from, so they skip the stack walk and its symbol lookup.
void Log::Info(std::string_view text) { Emit(LogType::Log, text, {}); }
void Log::Warning(std::string_view text) { Emit(LogType::Warning, text, StackTrace(2)); }
void Log::Error(std::string_view text) { Emit(LogType::Error, text, StackTrace(2)); }

void Log::LogException(const std::exception& e) {
    if (auto* ours = dynamic_cast<const Exception*>(&e)) {
        Emit(LogType::Exception, ours->what(), ours->stackTrace());
    } else {
        Emit(LogType::Exception, e.what(), StackTrace(2));
    }
}

void Log::LogException(std::string_view what, std::string_view stackTrace) {
    Emit(LogType::Exception, what, stackTrace);
}

std::string Log::StackTrace(int skipFrames) {
    void* frames[48];
    int n = backtrace(frames, 48);
    char** symbols = backtrace_symbols(frames, n);
    std::ostringstream out;
    for (int i = skipFrames; i < n; ++i) {
        out << "  at " << (symbols ? Demangle(symbols[i]) : std::string("?")) << '\n';
    }
    std::free(symbols);
    return out.str();
}

int Log::AddListener(Listener listener) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    int id = st.nextId++;
    st.listeners.emplace(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void Log::RemoveListener(int id) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.listeners.erase(id);
}

void Log::DeliverPending() {
    auto& st = State();
    std::vector<LogMessage> pending;
    std::vector<std::shared_ptr<Listener>> toCall;
    {
        std::lock_guard lock(st.mutex);
        // Most frames log nothing: copying the listeners for no message would allocate every frame.
        if (st.pending.empty()) return;
        pending.swap(st.pending);
        for (auto& [id, l] : st.listeners) toCall.push_back(l);
    }
    for (auto& m : pending)
        for (auto& l : toCall) {
            try {
                (*l)(m);
            } catch (...) {
            }
        }
}

void Log::SetFilePath(const std::string& path, std::size_t maxBytes) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.file.reset();
    st.filePath = path;
    st.fileLimit = maxBytes;
    if (!path.empty()) OpenFile(st, "log opened");
}

namespace {

// The length of the well-formed UTF-8 character that starts the text, or 0 when it starts with
// none (a stray continuation byte, an overlong or cut sequence).
size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t length = lead >= 0xc2 && lead <= 0xdf ? 2 : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4                                   ? 4
                                                                                           : 0;
    if (length == 0 || text.size() < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c < 0x80 || c > 0xbf) return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f) ||
        (lead == 0xed && second > 0x9f)) {
        return 0;  // overlong, beyond U+10FFFF, or a surrogate
    }
    return length;
}

}  // namespace

std::string Log::Excerpt(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    size_t i = 0;
    while (i < text.size() && out.size() < maxBytes) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (size_t length = Utf8Length(text.substr(i)); length > 0) {
            // A character is copied whole or not at all.
            if (out.size() + length > maxBytes) break;
            out.append(text.substr(i, length));
            i += length;
            continue;
        } else {
            // A byte that does not start a well-formed character is shown as its value.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        ++i;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::SetEchoToStderr(bool echo) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.echo = echo;
}

void Log::MarkMainThread() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.mainThread = std::this_thread::get_id();
}

void Log::Reset() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.listeners.clear();
    st.pending.clear();
    for (int& c : st.counts) c = 0;
    st.last.clear();
}

int Log::Count(LogType type) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.counts[static_cast<int>(type)];
}

const std::string& Log::LastMessage() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.last;
}

Exception::Exception(std::string message) : message_(std::move(message)), stack_(Log::StackTrace(2)) {}

}  // namespace engine
