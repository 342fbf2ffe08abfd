#pragma once
// Finds a file of the assets folder by a relative path, as sounds and pictures are named. A path that
// would leave the folder (absolute, or with "..") is refused; a missing extension may be supplied.
#include <initializer_list>
#include <string>

namespace engine {

class AssetFile {
  public:
    // The full path of the file, or empty with an error line that starts with `what` (such as
    // "Texture") when the path is refused or nothing is there. Without an extension of its own the
    // path is tried with each of `extensions` in turn.
    static std::string Find(const std::string& assetPath, const char* what,
                            std::initializer_list<const char*> extensions = {});
};

}  // namespace engine
