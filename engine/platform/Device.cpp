/*
 * Answers from one process-wide state with two locks: one for the cached identifier, the other for
 * the values the host sets, the clock and the opener hook. The identifier comes from memory, else
 * from its file, else it is made and written there. The clock and the hook are copied under the
 * lock and called after its release, so they may call back into Device. Reading the language
 * touches none of this state.
 */
#include "engine/platform/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/net/Url.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

// POSIX leaves this declaration to the program. It is handed to the opener, which thus inherits
// the environment, such as the display to use.
extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;

// What making the identifier has to report; logged once its lock is released, so that a log
// listener may ask for the identifier too.
struct Notes {
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

struct DeviceState {
    // Apart from the other mutex because it is held while the identifier's file is read and
    // written; the plain getters need not wait for the disk.
    std::mutex idMutex;
    std::optional<std::string> id;
    std::mutex mutex;
    std::string model = "Desktop";
    std::string version;
    std::string identifier;
    bool reachable = true;
    std::function<double()> clock;
    std::function<void(const std::string&)> openHook;
};

// Built on the first call, which C++ makes safe between threads, so it also works for callers that
// run during static initialization.
DeviceState& DeviceS() {
    static DeviceState s;
    return s;
}

// Accepts just what MakeId prints: upper-case digits count as broken, and so does any other
// length.
bool IsValidId(const std::string& id) {
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string MakeId(Notes& notes) {
    std::uint64_t parts[2] = {0, 0};
    try {
        std::random_device device;
        // One call of the device gives 32 bits, so each half takes two: one moved to the upper 32
        // bits, the other filling the lower.
        for (auto& p : parts) p = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception& e) {
        // No entropy source: the clock and the address space still make a one-off value.
        notes.warnings.push_back(std::string("Device: no random source (") + e.what() + "), using the clock");
        std::seed_seq seq{
            static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()),
            reinterpret_cast<std::uintptr_t>(&parts)};
        std::mt19937_64 gen(seq);
        for (auto& p : parts) p = gen();
    }
    char text[kIdLength + 1];
    // Each half is padded with zeros to 16 digits, so 0x2a becomes fourteen zeros and "2a".
    // Without the padding a small value would give a shorter text, which IsValidId would refuse on
    // the next run.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(parts[0]),
                  static_cast<unsigned long long>(parts[1]));
    return text;
}

// WriteId ends the file with a newline; untrimmed, the text would have 33 characters and be taken
// for broken.
std::string Trimmed(std::string text) {
    const char* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Reads the kept identifier; a missing file gives nothing, a broken one a log line and nothing.
std::optional<std::string> ReadId(const std::filesystem::path& path, Notes& notes) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    // At most 256 bytes are read, however large the file is. A shorter file ends the read early,
    // and gcount then tells how much of the buffer is real.
    std::string text(256, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::string id = Trimmed(text);
    if (IsValidId(id)) return id;
    notes.warnings.push_back("Device: the device id in " + path.string() +
                             " is broken; a new one replaces it");
    return std::nullopt;
}

// Writes beside the target and renames over it, so a run that stops midway leaves the old file or
// none, not half an identifier. A failure is just noted: the caller keeps its identifier in
// memory.
void WriteId(const std::filesystem::path& path, const std::string& id, Notes& notes) {
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        // Pushes the buffered text out now, so that a full disk shows in the test below; left to
        // the destructor, the failure would go unnoticed and the rename would go ahead.
        out.flush();
        if (!out) {
            notes.errors.push_back("Device: cannot write the device id to " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec)
        notes.errors.push_back("Device: cannot keep the device id in " + path.string() + ": " + ec.message());
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// True for an empty text, so callers check the length themselves.
bool AllLetters(std::string_view s) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

std::string Device::UniqueIdentifier() {
    auto& st = DeviceS();
    {
        std::lock_guard lock(st.idMutex);
        if (st.id) return *st.id;
    }
    auto path = std::filesystem::path(Paths::DataDirectory()) / "device-id";
    Notes notes;
    std::string id;
    {
        std::lock_guard lock(st.idMutex);
        // Looked at again, since another thread may have made the identifier between the two
        // locks; without this a second one would replace it.
        if (!st.id) {
            if (auto kept = ReadId(path, notes)) {
                st.id = *kept;
            } else {
                st.id = MakeId(notes);
                WriteId(path, *st.id, notes);
            }
        }
        id = *st.id;
    }
    for (auto& w : notes.warnings) Log::Warning(w);
    for (auto& e : notes.errors) Log::Error(e);
    return id;
}

std::string Device::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty text counts as unset and the next is tried. The first with a
        // text decides, even if its locale just gives "en".
        if (value && *value) return LanguageOfLocale(value);
    }
    return "en";
}

std::string Device::LanguageOfLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    auto split = locale.find_first_of("_-");
    std::string_view language = locale.substr(0, split);
    std::string_view region = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // Language codes have two or three letters: "C" is too short and "POSIX" too long, so both end
    // here.
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return "en";
    std::string tag = Lower(language);
    // A region of another length is dropped: "zh_tw" gives "zh-TW", but "zh_Hant" gives "zh".
    if (tag == "zh" && region.size() == 2 && AllLetters(region)) {
        tag += '-';
        for (char c : region) tag += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return tag;
}

std::string Device::Model() {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    return st.model;
}

void Device::SetModel(std::string model) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.model = std::move(model);
}

std::string Device::ApplicationVersion() {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    return st.version;
}

void Device::SetApplicationVersion(std::string version) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.version = std::move(version);
}

std::string Device::ApplicationIdentifier() {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    return st.identifier;
}

void Device::SetApplicationIdentifier(std::string identifier) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.identifier = std::move(identifier);
}

bool Device::IsInternetReachable() {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    return st.reachable;
}

void Device::SetInternetReachable(bool reachable) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.reachable = reachable;
}

double Device::UtcNowSeconds() {
    std::function<double()> clock;
    {
        auto& st = DeviceS();
        std::lock_guard lock(st.mutex);
        clock = st.clock;
    }
    // An empty function tests false, which is how clearing the override brings the system clock
    // back.
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Device::SetClockOverride(std::function<double()> clock) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.clock = std::move(clock);
}

bool Device::OpenURL(const std::string& url) {
    // Both checks come before the hook is fetched, so a hook sees the same addresses the opener
    // would.
    if (!Url::HasScheme(url, "https") && !Url::HasScheme(url, "market")) {
        Log::Error("Device: refused to open " + Url::ForLog(url) +
                   ": only https and market addresses are opened");
        return false;
    }
    if (Url::HasControlCharacters(url)) {
        Log::Error("Device: refused to open an address with control characters");
        return false;
    }
    std::function<void(const std::string&)> hook;
    {
        auto& st = DeviceS();
        std::lock_guard lock(st.mutex);
        hook = st.openHook;
    }
    if (hook) {
        hook(url);
        return true;
    }
    // No shell: the address is one argument of the opener.
    std::string program = "xdg-open";
    // The argument array wants writable characters, hence local copies; they must last until the
    // spawn call returns.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Gives the error number as its result instead of through errno, so rc is what strerror gets.
    // Zero means that the opener started, not that it could show the address.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("Device: cannot start xdg-open to open " + Url::ForLog(url) + ": " + std::strerror(rc));
        return false;
    }
    // Reap the opener when it ends so that it leaves no zombie behind.
    std::thread([pid] {
        // Waits on a thread of its own, so the caller is not held up until the opener ends. The
        // process number is captured by value because this thread outlives the call.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void Device::SetOpenUrlHook(std::function<void(const std::string&)> hook) {
    auto& st = DeviceS();
    std::lock_guard lock(st.mutex);
    st.openHook = std::move(hook);
}

void Device::Reset() {
    auto& st = DeviceS();
    {
        // The two locks are taken one after the other, not nested, so there is no lock order to
        // keep.
        std::lock_guard lock(st.idMutex);
        st.id.reset();
    }
    std::lock_guard lock(st.mutex);
    // These repeat the initial values in DeviceState; a default changed there must be changed here
    // too.
    st.model = "Desktop";
    st.version.clear();
    st.identifier.clear();
    st.reachable = true;
    st.clock = nullptr;
    st.openHook = nullptr;
}

}  // namespace engine
