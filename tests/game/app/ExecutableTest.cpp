#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// The game's executable starts, runs its build list headless for a number of frames and exits 0.
TEST(Executable, RunsHeadlessForAGivenNumberOfFramesAndExitsCleanly) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("castra-exe-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = "CASTRA_DATA_DIR='" + dir.string() +
                      "' '" CASTRA_GAME_EXE "' --headless --frames 20 2>'" + (dir / "stderr.txt").string() +
                      "'";
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(fs::exists(dir / "log.txt")) << "the log goes to the data folder";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite")) << "the preference store lives in the data folder";
    fs::remove_all(dir);
}
