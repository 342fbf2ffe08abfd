/*
 * Turns lists of command-line words into HostOptions and compares the fields, or the error text,
 * with what is expected. Each check goes through one helper that builds an argument array and
 * hands it to Host::ParseOptions, so no check depends on another. Accepted input is checked field
 * by field, refused input by its whole message, so rewording a message means changing its row in
 * the table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/app/Host.h"

using engine::Host;
using engine::HostOptions;

namespace {

// Puts a program name in front, as main receives it: {"--dt", "0"} arrives as three arguments with
// the option at index 1.
HostOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "castra");
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, so they are gathered only after the insert,
    // which may move those strings. No null ends the array; the count alone bounds it.
    for (std::string& a : args) argv.push_back(a.data());
    return Host::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Host, ReadsEveryOption) {
    HostOptions o = Parse({"--headless", "--unpaced", "--frames", "90", "--dt", "0.05", "--size", "1440x720",
                           "--screenshot", "shots/a.png"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_FALSE(o.paced);
    EXPECT_EQ(o.frames, 90);
    EXPECT_FLOAT_EQ(o.frameSeconds, 0.05f);
    EXPECT_EQ(o.width, 1440);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.screenshotPath, "shots/a.png");
    EXPECT_FALSE(o.help);
    // Without options: a paced window run until it is closed.
    HostOptions d = Parse({});
    EXPECT_FALSE(d.headless);
    EXPECT_TRUE(d.paced);
    // -1 stands for no limit, apart from 0, which --frames accepts as a count.
    EXPECT_EQ(d.frames, -1);
    EXPECT_TRUE(Parse({"-h"}).help);
}

// A value that is not what the option needs is refused with the option, the reason and the value,
// instead of running with a default nobody asked for.
struct RefusedCase {
    // Also the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of RefusedCase.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class HostRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(HostRefuses, ABadOptionWithAMessage) {
    const RefusedCase& c = GetParam();
    EXPECT_EQ(Parse(c.args).error, c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Options, HostRefuses,
    ::testing::Values(
        RefusedCase{"FramesNotANumber", {"--frames", "ten"},
                    "--frames needs a whole number of frames, 0 or more, not 'ten'"},
        RefusedCase{"FramesTrailingText", {"--frames", "10x"},
                    "--frames needs a whole number of frames, 0 or more, not '10x'"},
        RefusedCase{"FramesNegative", {"--frames", "-3"},
                    "--frames needs a whole number of frames, 0 or more, not '-3'"},
        RefusedCase{"FramesMissing", {"--headless", "--frames"}, "--frames needs a value"},
        RefusedCase{"StepZero", {"--dt", "0"},
                    "--dt needs a frame step in seconds, above 0 and at most 1, not '0'"},
        RefusedCase{"StepTooLong", {"--dt", "2.5"},
                    "--dt needs a frame step in seconds, above 0 and at most 1, not '2.5'"},
        RefusedCase{"StepNotANumber", {"--dt", "fast"},
                    "--dt needs a frame step in seconds, above 0 and at most 1, not 'fast'"},
        RefusedCase{"SizeWithoutHeight", {"--size", "1280"},
                    "--size needs WIDTHxHEIGHT, at least 320x180 and at most 8192 a side, not '1280'"},
        RefusedCase{"SizeTooSmall", {"--size", "200x100"},
                    "--size needs WIDTHxHEIGHT, at least 320x180 and at most 8192 a side, not '200x100'"},
        RefusedCase{"SizeTooLarge", {"--size", "99999x720"},
                    "--size needs WIDTHxHEIGHT, at least 320x180 and at most 8192 a side, not '99999x720'"},
        RefusedCase{"ScreenshotMissing", {"--screenshot"}, "--screenshot needs a value"},
        RefusedCase{"Unknown", {"--fullscreen"}, "Unknown option '--fullscreen'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
