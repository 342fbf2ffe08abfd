#include "engine/platform/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    std::vector<LogMessage> pending;
    std::thread::id mainThread = std::this_thread::get_id();
    std::unique_ptr<std::ofstream> file;
    bool echo = true;
    int counts[5] = {0, 0, 0, 0, 0};
    std::string last;
    bool delivering = false;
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

void Emit(LogMessage msg) {
    auto& st = State();
    std::vector<Log::Listener> toCall;
    {
        std::lock_guard lock(st.mutex);
        st.counts[static_cast<int>(msg.type)]++;
        st.last = msg.text;
        std::string line = std::string("[") + TypeName(msg.type) + "] " + msg.text;
        if (st.echo) std::fprintf(stderr, "%s\n", line.c_str());
        if (st.file && *st.file) {
            *st.file << line << '\n';
            if (msg.type != LogType::Log && !msg.stackTrace.empty()) *st.file << msg.stackTrace << '\n';
            st.file->flush();
        }
        if (std::this_thread::get_id() != st.mainThread) {
            st.pending.push_back(std::move(msg));
            return;
        }
        // A listener that logs must not recurse into the listeners again.
        if (st.delivering) return;
        for (auto& [id, l] : st.listeners) toCall.push_back(l);
        st.delivering = true;
    }
    for (auto& l : toCall) {
        try {
            l(msg);
        } catch (...) {
        }
    }
    std::lock_guard lock(st.mutex);
    st.delivering = false;
}

}  // namespace

void Log::Info(std::string_view text) { Emit({std::string(text), StackTrace(2), LogType::Log}); }
void Log::Warning(std::string_view text) { Emit({std::string(text), StackTrace(2), LogType::Warning}); }
void Log::Error(std::string_view text) { Emit({std::string(text), StackTrace(2), LogType::Error}); }

void Log::LogException(const std::exception& e) {
    if (auto* ours = dynamic_cast<const Exception*>(&e)) {
        Emit({ours->what(), ours->stackTrace(), LogType::Exception});
    } else {
        Emit({e.what(), StackTrace(2), LogType::Exception});
    }
}

void Log::LogException(std::string_view what, std::string_view stackTrace) {
    Emit({std::string(what), std::string(stackTrace), LogType::Exception});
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
    st.listeners.emplace(id, std::move(listener));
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
    std::vector<Listener> toCall;
    {
        std::lock_guard lock(st.mutex);
        pending.swap(st.pending);
        for (auto& [id, l] : st.listeners) toCall.push_back(l);
    }
    for (auto& m : pending)
        for (auto& l : toCall) {
            try {
                l(m);
            } catch (...) {
            }
        }
}

void Log::SetFilePath(const std::string& path) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.file.reset();
    if (!path.empty()) st.file = std::make_unique<std::ofstream>(path, std::ios::app);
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
