#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

std::string Paths::DataDirectory() {
    namespace fs = std::filesystem;
    fs::path dir;
    const char* over = g_overrideEnv.empty() ? nullptr : std::getenv(g_overrideEnv.c_str());
    if (over && *over) {
        dir = over;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        dir = fs::path(xdg) / g_folder;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / g_folder;
    } else {
        dir = fs::temp_directory_path() / g_folder;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Cannot create the data directory " + dir.string() + ": " + ec.message());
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
