// The preference store's file on any bytes: no crash; a file that cannot be read is moved aside,
// never deleted; and the store that opens takes a value and keeps it across a save and a reopen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}

// The folder's name in plain storage, so that the exit handler can still read it after the
// statics are gone.
char gFolderAtExit[4096];

void RemoveFolderAtExit() {
    std::error_code ignored;
    fs::remove_all(fs::path(gFolderAtExit), ignored);
}

const fs::path& Dir() {
    static const fs::path dir = [] {
        engine::Log::SetEchoToStderr(false);
        engine::Log::MarkMainThread();
        fs::path d = fs::temp_directory_path() / ("castra-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        // A run that ends normally leaves nothing behind; one that finds a fault aborts and keeps
        // the folder, with the file that showed it.
        const std::string name = d.string();
        if (name.size() < sizeof gFolderAtExit) {
            std::memcpy(gFolderAtExit, name.c_str(), name.size() + 1);
            std::atexit(RemoveFolderAtExit);
        }
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Dir();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / "prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::PlayerPrefs::Open(file.string());
    // Whatever was read: every kind of read on a key the file may hold.
    (void)engine::PlayerPrefs::GetInt("playerWave", -1);
    (void)engine::PlayerPrefs::GetFloat("playerMoney", -1.0f);
    (void)engine::PlayerPrefs::GetString("language", "?");
    std::size_t files = 0, bytes = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++files;
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    if (size > 0 && bytes == 0) Fail("the store's file was lost at the open");
    (void)files;
    engine::PlayerPrefs::SetInt("FuzzKept", 7);
    engine::PlayerPrefs::Save();
    const bool saved = !engine::PlayerPrefs::HasUnsavedChanges();
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(file.string());
    if (saved && engine::PlayerPrefs::GetInt("FuzzKept", 0) != 7) Fail("a saved value was lost at the reopen");
    engine::PlayerPrefs::Close();
    return 0;
}
