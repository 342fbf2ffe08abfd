#pragma once
// Where the running game keeps its files. The host names its folder and the environment variable
// that overrides it; the engine itself knows no game.
#include <string>

namespace engine {

class Paths {
public:
    // folder: the game's folder under the user's data directory; overrideEnv: a variable that, when
    // set, names the whole data directory instead (tests point it at a temporary folder).
    static void Configure(std::string folder, std::string overrideEnv);
    // $override, else $XDG_DATA_HOME/<folder>, else $HOME/.local/share/<folder>, else the same under
    // the home the user database gives; created (private to the user) when missing. The first of
    // these that is set is the only one tried: when it is not a folder, cannot be made, belongs to
    // another user or others may write to it, an error line says so and the result is empty.
    static std::string DataDirectory();
    // The folder the game's text assets are read from.
    static std::string AssetsDirectory();
    static void SetAssetsDirectory(std::string dir);
};

}  // namespace engine
