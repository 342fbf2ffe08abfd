/*
 * Resolves a name in two stages: the text of the path is judged first, without touching the disk,
 * then the file is looked up as written and after that with each extension. Each failure ends in
 * one error line and an empty string.
 */
#include "engine/platform/AssetFile.h"

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

std::string AssetFile::Find(const std::string& assetPath, const char* what,
                            std::initializer_list<const char*> extensions) {
    namespace fs = std::filesystem;
    fs::path rel(assetPath);
    bool escapes = assetPath.empty() || rel.is_absolute() || rel.has_root_name();
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::Error(std::string(what) + ": refused the path \"" + assetPath +
                   "\" (it must stay inside the assets folder)");
        return {};
    }
    fs::path file = fs::path(Paths::AssetsDirectory()) / rel;
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) return file.string();
    if (!rel.has_extension()) {
        for (const char* ext : extensions) {
            // The extension is appended to the whole name, so "hit" with ".wav" tries "hit.wav";
            // joining with a slash would look inside a folder "hit".
            fs::path f = file;
            f += ext;
            if (fs::is_regular_file(f, ec)) return f.string();
        }
    }
    Log::Error(std::string(what) + ": nothing at " + file.string());
    return {};
}

}  // namespace engine
