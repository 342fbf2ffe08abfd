#pragma once
// Screenshot tests keep a copy of each picture in CASTRA_SHOTS_DIR when it is set, for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

inline void KeepShot(const std::string& file, const std::string& keptName) {
    const char* keep = std::getenv("CASTRA_SHOTS_DIR");
    if (!keep || !*keep) return;
    std::error_code ec;
    std::filesystem::create_directories(keep, ec);
    std::filesystem::copy_file(file, std::string(keep) + "/" + keptName,
                               std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace testsupport
