#include <gtest/gtest.h>
#include <stdlib.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

// With no variable to go by, the home the user database gives: never a folder of a fixed name in the
// shared temporary folder, which anyone may have made first.
TEST_F(PathsTest, ABareEnvironmentUsesTheHomeOfTheUserDatabase) {
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    const fs::path expected = fs::path(user->pw_dir) / ".local" / "share" / folder_;
    const fs::path planted = fs::path("/tmp") / folder_;
    made_ = {expected, planted};
    fs::create_directories(planted);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);  // as another user would have it
    }

    EXPECT_EQ(engine::Paths::DataDirectory(), expected.string());
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all) << "private to the player";
}

// The folder asked for is the only one tried: when it cannot be used there is no data directory at
// all (the host stops), and above all no other store, such as the player's own, is used instead.
TEST_F(PathsTest, AFolderThatCannotBeUsedGivesNoDataDirectory) {
    struct Case {
        const char* name;
        std::function<bool(const fs::path& dir)> make;  // false: this case cannot be made here
    };
    const std::vector<Case> cases = {
        {"a file", [](const fs::path& dir) { std::ofstream(dir) << "x"; return true; }},
        {"below a file",
         [](const fs::path& dir) { std::ofstream(dir.parent_path()) << "x"; return true; }},
        {"another user's folder",
         // Root owns whatever it makes; another user's folder needs root to make it.
         [](const fs::path& dir) { return fs::create_directories(dir) && chown(dir.c_str(), 65534, 65534) == 0; }},
        {"a folder others may write",
         [](const fs::path& dir) { fs::create_directories(dir); return chmod(dir.c_str(), 0777) == 0; }},
    };
    const fs::path home = fs::path("/tmp") / (folder_ + "-home");
    setenv("HOME", home.c_str(), 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const fs::path root = fs::path("/tmp") / (folder_ + "-" + std::to_string(i));
        made_.push_back(root);
        fs::create_directories(root);
        const fs::path dir = i == 1 ? root / "file" / "data" : root / "data";
        if (!cases[i].make(dir)) {
            std::fprintf(stderr, "%s: not checked, making it needs root (a chown to another user)\n",
                         cases[i].name);
            continue;
        }
        setenv("PATHS_TEST_DATA_DIR", dir.c_str(), 1);
        const int errors = engine::Log::Count(engine::LogType::Error);
        EXPECT_EQ(engine::Paths::DataDirectory(), "");
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error) - errors, 1);
        EXPECT_NE(engine::Log::LastMessage().find(dir.string()), std::string::npos) << engine::Log::LastMessage();
        EXPECT_FALSE(fs::exists(home)) << "fell back to the player's own folder";
    }
    unsetenv("PATHS_TEST_DATA_DIR");
}

TEST_F(PathsTest, TheDataHomeComesBeforeTheHome) {
    const fs::path xdg = fs::path("/tmp") / (folder_ + "-xdg");
    made_ = {xdg};
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    setenv("HOME", "/nonexistent", 1);
    EXPECT_EQ(engine::Paths::DataDirectory(), (xdg / folder_).string());
}

}  // namespace
