// The release check must be able to fail: on this build, which carries the developer tools, it does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

TEST(ReleaseCheck, FindsTheDeveloperToolsInADeveloperBuild) {
#if !CASTRA_DEV_TOOLS
    GTEST_SKIP() << "a build without developer tools has nothing to find";
#endif
    const std::string script = std::string(ENGINE_SOURCE_ASSETS) + "/../scripts/check-release.sh";
    const std::string cmd = "bash '" + script + "' '" CASTRA_GAME_EXE "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
}
