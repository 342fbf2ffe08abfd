#include "engine/platform/Paths.h"

#include <cstdlib>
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

std::string Paths::DataDirectory() {
    namespace fs = std::filesystem;
    auto env = [](const std::string& name) -> const char* {
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        return value && *value ? value : nullptr;
    };
    // In order of preference; a bare environment (no home, no data home, a bad TMPDIR) falls
    // through to the system's temporary folder and finally to the working folder.
    std::vector<fs::path> candidates;
    if (const char* over = env(g_overrideEnv)) candidates.emplace_back(over);
    if (const char* xdg = env("XDG_DATA_HOME")) candidates.push_back(fs::path(xdg) / g_folder);
    if (const char* home = env("HOME")) candidates.push_back(fs::path(home) / ".local" / "share" / g_folder);
    std::error_code ec;
    if (fs::path temp = fs::temp_directory_path(ec); !ec) candidates.push_back(temp / g_folder);
    candidates.push_back(fs::path("/tmp") / g_folder);
    candidates.push_back(fs::path(".") / g_folder);

    std::string refused;
    for (const fs::path& dir : candidates) {
        ec.clear();
        fs::create_directories(dir, ec);
        if (!ec && fs::is_directory(dir, ec)) {
            if (!refused.empty())
                Log::Error("Cannot use the data directory " + refused + "; using " + dir.string());
            return dir.string();
        }
        if (refused.empty()) refused = dir.string() + " (" + (ec ? ec.message() : "not a folder") + ")";
    }
    // Nothing can be created: the store and the log report their own failures and keep to memory.
    Log::Error("Cannot create any data directory, first tried " + refused + "; nothing will be saved");
    return candidates.front().string();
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
