#pragma once
// The auto-player's command line: its options read strictly, so that a run does what it was asked
// or does not start at all.
#include <string>

#include "tools/autoplayer/AutoPlayer.h"

namespace autoplayer {

// The auto-player's own data folder in the user's data directory, beside the game's.
constexpr const char* kOwnDataFolder = "castra-autoplayer";

struct CommandLine {
    Options options;
    bool quiet = false;
    bool help = false;
    unsigned seed = 1;
    std::string dataDir;  // empty: the own folder, or $CASTRA_DATA_DIR when set
    std::string error;    // the refused option and why; empty when every option was taken
};

CommandLine ParseCommandLine(int argc, const char* const* argv);
// The options, one a line, for --help.
std::string Usage(const std::string& program);

}  // namespace autoplayer
