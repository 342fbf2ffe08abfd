/*
 * Turns the command line into the options of a run, or into one error text, and composes the help
 * text. ParseCommandLine walks the arguments once, left to right, and sends numeric values through
 * two strict readers that give nullopt unless the whole text is a number in range. It neither
 * prints nor exits, so its caller has to look at `error` and `help` first: after an error the
 * options may be only partly filled in.
 */
#include "tools/autoplayer/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace autoplayer {
namespace {

// A whole number from 0 to `highest`, the whole text read.
std::optional<long long> WholeNumber(const std::string& text, long long highest) {
    // strtoll by itself takes a sign or a leading space, so "-3", "+3" and " 3" are turned away
    // here.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return std::nullopt;
    // Overflow shows only in errno, which a successful call leaves untouched: an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // `end` stands at the first character not read, so "12x" stops at 'x' and is refused.
    if (errno != 0 || *end != '\0' || value > highest) return std::nullopt;
    return value;
}

std::optional<double> PositiveNumber(const std::string& text) {
    if (text.empty() || text[0] == ' ') return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod reads "inf" and "nan" as whole numbers without an error, and NaN would also pass the
    // `<= 0.0` test, hence isfinite.
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0.0) return std::nullopt;
    return value;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    bool wavesGiven = false, minutesGiven = false;
    // The first error or --help ends the walk, so "--help --bogus" gives the help and "--bogus
    // --help" the error.
    for (int i = 1; i < argc && line.error.empty() && !line.help; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--waves" || arg == "--minutes" || arg == "--seed" || arg == "--data-dir";
        if (takesValue && i + 1 >= argc) {
            line.error = arg + " needs a value";
            break;
        }
        // Stepping `i` here keeps the value from being read as the next option; the check above
        // guarantees that it exists.
        const std::string value = takesValue ? argv[++i] : "";
        if (arg == "--waves") {
            // The int maximum as the limit keeps the cast below from cutting the number.
            const auto waves = WholeNumber(value, std::numeric_limits<int>::max());
            if (!waves) line.error = "--waves needs a whole number of waves, 0 or more, not '" + value + "'";
            else line.options.waves = static_cast<int>(*waves);
            // The default of 10 looks the same as a given "--waves 10", so the flag tells them
            // apart: "--minutes 5" alone clears the wave limit, while both options together stop
            // at whichever limit comes first.
            wavesGiven = true;
        } else if (arg == "--minutes") {
            const auto minutes = PositiveNumber(value);
            if (!minutes) line.error = "--minutes needs a number above 0, not '" + value + "'";
            else line.options.minutes = *minutes;
            minutesGiven = true;
        } else if (arg == "--seed") {
            const auto seed = WholeNumber(value, std::numeric_limits<unsigned>::max());
            if (!seed) line.error = "--seed needs a whole number, 0 or more, not '" + value + "'";
            else line.seed = static_cast<unsigned>(*seed);
        } else if (arg == "--data-dir") {
            if (value.empty()) line.error = "--data-dir needs a folder";
            line.dataDir = value;
        } else if (arg == "--quiet") {
            line.quiet = true;
        } else if (arg == "--simulate") {
            line.options.drawWorld = false;
        } else if (arg == "--memory") {
            line.options.measureMemory = true;
        } else if (arg == "--no-upgrades") {
            line.options.buyUpgrades = false;
        } else if (arg == "--help") {
            line.help = true;
        } else {
            line.error = "unknown option '" + arg + "'";
        }
    }
    // A time limit alone plays for that time, not for the default number of waves.
    if (minutesGiven && !wavesGiven) line.options.waves = 0;
    return line;
}

// The 10 waves are plain text here and must change together with Options::waves, while the warm-up
// count follows its constant.
std::string Usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --waves N       stop after N waves (0: no wave limit); 10 unless --minutes is given alone\n"
           "  --minutes M     stop after M minutes of wall time (a number above 0)\n"
           "  --seed S        the random seed, a whole number (1 by default)\n"
           "  --data-dir DIR  the run's store and log; by default the auto-player's own folder, \"" +
           kOwnDataFolder +
           "\"\n"
           "                  in the user's data directory, or $CASTRA_DATA_DIR when that is set\n"
           "  --quiet         the summary alone: no line per wave, no log echo (errors still show)\n"
           "  --simulate      no world drawn: the simulation alone, as fast as it goes\n"
           "  --memory        measure the live heap and, after a trim, the resident memory after each\n"
           "                  wave; the summary gives their growth past the first " +
           std::to_string(kWarmupWaves) +
           " waves\n"
           "  --no-upgrades   buy no levels between waves: the camp stays as it is, so the waves settle\n"
           "                  at the one it keeps losing (a soak's steady loop)\n"
           "  --help          this text\n";
}

}  // namespace autoplayer
