#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;

// Clears the variables the data directory is found by and puts them back afterwards.
class PathsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        folder_ = "paths-test-" + std::to_string(getpid());
        engine::Paths::Configure(folder_, "PATHS_TEST_DATA_DIR");
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
        engine::Paths::Configure("engine-game", "ENGINE_DATA_DIR");
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        for (const fs::path& made : made_) fs::remove_all(made, ec);
    }

    static constexpr const char* kNames[] = {"PATHS_TEST_DATA_DIR", "XDG_DATA_HOME", "HOME", "TMPDIR"};
    std::vector<std::optional<std::string>> saved_;
    std::string folder_;
    std::vector<fs::path> made_;
};

TEST_F(PathsTest, ABareEnvironmentStillGivesAUsableDataDirectory) {
    // No home, no data home, and a TMPDIR that names a file: the standard library's temporary
    // folder lookup throws here.
    const fs::path notAFolder = fs::path("/tmp") / (folder_ + "-file");
    std::ofstream(notAFolder) << "x";
    made_ = {notAFolder, fs::path("/tmp") / folder_, fs::path(".") / folder_};
    setenv("TMPDIR", notAFolder.c_str(), 1);

    std::string dir;
    ASSERT_NO_THROW(dir = engine::Paths::DataDirectory());
    EXPECT_TRUE(fs::is_directory(dir)) << dir;
    EXPECT_EQ(fs::path(dir).filename(), folder_);
}

TEST_F(PathsTest, AnUnusableChoiceFallsBackWithAnErrorLine) {
    // The override names a path below a file, which no folder can be made at.
    const fs::path file = fs::path("/tmp") / (folder_ + "-file");
    std::ofstream(file) << "x";
    const fs::path home = fs::path("/tmp") / (folder_ + "-home");
    made_ = {file, home};
    setenv("PATHS_TEST_DATA_DIR", (file / "data").c_str(), 1);
    setenv("HOME", home.c_str(), 1);

    const int errors = engine::Log::Count(engine::LogType::Error);
    const std::string dir = engine::Paths::DataDirectory();
    EXPECT_EQ(dir, (home / ".local" / "share" / folder_).string());
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error) - errors, 1);
    EXPECT_NE(engine::Log::LastMessage().find((file / "data").string()), std::string::npos);
}

}  // namespace
