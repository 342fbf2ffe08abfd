/*
 * Checks how the application version is split into its numbers, first with made-up versions and
 * then with the one the game registers at start-up. Both go through the device's stored version,
 * so it has to be set before the numbers are read.
 */
#include "game/app/AbstractBuildTaskList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "game/app/GameSetup.h"
#include "game/app/Version.h"
#include "support/GameTest.h"

namespace {

struct VersionCase {
    const char* name;
    std::string version;
    std::vector<std::string> numbers;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.name;
}

class AbstractBuildTaskListTest : public testsupport::GameTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(AbstractBuildTaskListTest, SplitsTheVersionAtEachFullStop) {
    engine::Device::SetApplicationVersion(GetParam().version);
    EXPECT_EQ(game::AbstractBuildTaskList::GetVersionNumbers(), GetParam().numbers);
}

// Stops separate parts rather than end them: "1..2." has three stops and so four parts, two of
// them empty.
INSTANTIATE_TEST_SUITE_P(, AbstractBuildTaskListTest,
                         ::testing::Values(VersionCase{"ThreeNumbers", "1.4.2", {"1", "4", "2"}},
                                           VersionCase{"OneNumber", "7", {"7"}},
                                           VersionCase{"EmptyPartsKept", "1..2.", {"1", "", "2", ""}}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

class AbstractBuildTaskListStartUp : public testsupport::GameTest {};

TEST_F(AbstractBuildTaskListStartUp, StartUpHandsTheProjectVersionToTheDevice) {
    game::RegisterGame();
    EXPECT_EQ(engine::Device::ApplicationVersion(), game::kGameVersion);
    const std::vector<std::string> numbers = game::AbstractBuildTaskList::GetVersionNumbers();
    // Asserted rather than expected, because the line below indexes three elements.
    ASSERT_EQ(numbers.size(), 3u) << "the project's version has three numbers";
    EXPECT_EQ(numbers[0] + "." + numbers[1] + "." + numbers[2], game::kGameVersion);
}

}  // namespace
