#include "engine/platform/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {
std::string g_folder = "engine-game";
std::string g_overrideEnv = "ENGINE_DATA_DIR";
std::string g_assets;
}  // namespace

void Paths::Configure(std::string folder, std::string overrideEnv) {
    g_folder = std::move(folder);
    g_overrideEnv = std::move(overrideEnv);
}

namespace {

// The home folder the system's user database gives the player, for a bare environment.
std::string HomeOfUser() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

// Why the folder may not hold the player's files; empty when it may. The last step is made private
// to the player; a folder someone else owns or may write could have its files swapped.
std::string Refusal(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "it is not a folder";
    if (info.st_uid != geteuid()) return "it belongs to another user";
    if (info.st_mode & S_IWOTH) return "other users may write to it";
    return {};
}

}  // namespace

std::string Paths::DataDirectory() {
    namespace fs = std::filesystem;
    auto env = [](const std::string& name) -> const char* {
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        return value && *value ? value : nullptr;
    };
    // One place only: falling back to another folder would start the player on a store of another
    // place (or of another user), and the next start, with the first place mended, on the first again.
    fs::path dir;
    std::string from;
    if (const char* over = env(g_overrideEnv)) {
        dir = over;
        from = g_overrideEnv;
    } else if (const char* xdg = env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / g_folder;
        from = "XDG_DATA_HOME";
    } else if (const char* home = env("HOME")) {
        dir = fs::path(home) / ".local" / "share" / g_folder;
        from = "HOME";
    } else if (std::string user = HomeOfUser(); !user.empty()) {
        dir = fs::path(user) / ".local" / "share" / g_folder;
        from = "the user database";
    } else {
        Log::Error("No data directory: no " + g_overrideEnv +
                   ", XDG_DATA_HOME or HOME is set and the user database knows no home folder; set " +
                   g_overrideEnv + " to a folder of yours");
        return {};
    }
    if (std::string why = Refusal(dir); !why.empty()) {
        Log::Error("Cannot use the data directory " + dir.string() + " (from " + from + "): " + why +
                   "; set " + g_overrideEnv + " to a folder of yours");
        return {};
    }
    return dir.string();
}

std::string Paths::AssetsDirectory() {
    if (!g_assets.empty()) return g_assets;
    if (const char* env = std::getenv("ENGINE_ASSETS_DIR"); env && *env) return env;
#ifdef ENGINE_SOURCE_ASSETS
    return ENGINE_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

void Paths::SetAssetsDirectory(std::string dir) { g_assets = std::move(dir); }

}  // namespace engine
