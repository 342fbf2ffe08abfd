// The auto-player's options: what each command line plays, and the ones it refuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tools/autoplayer/CommandLine.h"

namespace {

// Each row of a table pairs a command line with either the limits it must give or a piece of the
// refusal it must cause, and one parameterised test runs every row through the parser. A separate
// test covers the help flag and the usage text. Nothing is played here: only parsing and the usage
// text are exercised.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int waves;       // the wave limit taken (0: none)
    double minutes;  // the time limit taken (0: none)
    const char* error;  // a part of the refusal; empty when the line is taken
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported by its name
// rather than as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class AutoPlayerCommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(AutoPlayerCommandLine, TakesWhatItSaysOrRefusesIt) {
    const CommandCase& c = GetParam();
    // The pointers borrow from the row's strings, which outlive the call; no closing null is
    // added, so the count alone marks the end.
    std::vector<const char*> argv{"castra_autoplayer"};
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    const autoplayer::CommandLine line = autoplayer::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // A refused row stops here, so its zero limits are never compared.
    if (*c.error) {
        EXPECT_NE(line.error.find(c.error), std::string::npos) << line.error;
        return;
    }
    EXPECT_EQ(line.error, "");
    // With no options the limit is 10 waves, but "--minutes 30" alone gives 0, so time alone ends
    // that run.
    EXPECT_EQ(line.options.waves, c.waves);
    EXPECT_DOUBLE_EQ(line.options.minutes, c.minutes);
}

// The row's name becomes part of the test's name, so it must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Lines, AutoPlayerCommandLine,
    ::testing::Values(
        CommandCase{"Nothing", {}, 10, 0, ""},
        CommandCase{"WavesAlone", {"--waves", "25"}, 25, 0, ""},
        CommandCase{"ZeroWavesMeansNoWaveLimit", {"--waves", "0", "--minutes", "1"}, 0, 1, ""},
        CommandCase{"MinutesAloneHasNoWaveLimit", {"--minutes", "30"}, 0, 30, ""},
        CommandCase{"MinutesAndWavesKeepBoth", {"--minutes", "2.5", "--waves", "7"}, 7, 2.5, ""},
        CommandCase{"WavesNotANumber", {"--waves", "abc"}, 0, 0, "--waves needs a whole number of waves"},
        CommandCase{"WavesWithTrailingText", {"--waves", "12x"}, 0, 0, "not '12x'"},
        CommandCase{"WavesNegative", {"--waves", "-3"}, 0, 0, "--waves needs"},
        CommandCase{"WavesPastAnInt", {"--waves", "99999999999"}, 0, 0, "--waves needs"},
        CommandCase{"WavesWithoutValue", {"--waves"}, 0, 0, "--waves needs a value"},
        CommandCase{"MinutesZero", {"--minutes", "0"}, 0, 0, "--minutes needs a number above 0"},
        CommandCase{"MinutesNotFinite", {"--minutes", "inf"}, 0, 0, "--minutes needs"},
        CommandCase{"SeedNotANumber", {"--seed", "x1"}, 0, 0, "--seed needs"},
        CommandCase{"EmptyDataDir", {"--data-dir", ""}, 0, 0, "--data-dir needs a folder"},
        CommandCase{"UnknownOption", {"--fast"}, 0, 0, "unknown option '--fast'"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(AutoPlayerCommandLineHelp, AsksForTheUsageThatNamesEveryOption) {
    const char* argv[] = {"castra_autoplayer", "--waves", "3", "--help"};
    EXPECT_TRUE(autoplayer::ParseCommandLine(4, argv).help);
    const std::string usage = autoplayer::Usage("castra_autoplayer");
    // The list is kept by hand: a new option is checked only once added here.
    for (const char* option : {"--waves", "--minutes", "--seed", "--data-dir", "--quiet", "--simulate", "--memory", "--no-upgrades",
                               "--help", autoplayer::kOwnDataFolder})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
