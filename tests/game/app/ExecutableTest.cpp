// The game's executable as a player or a script starts it: its options, its headless runs and how
// they end, and what it says when it cannot open a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

class Executable : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("castra-exe-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with the arguments (and the environment prefix) and returns its exit code; its
    // standard output and error land in `out` and `err`.
    int Run(const std::string& args, const std::string& env = "") {
        std::string cmd = env + " CASTRA_DATA_DIR='" + dir.string() + "' '" CASTRA_GAME_EXE "' " + args + " >'" +
                          (dir / "stdout.txt").string() + "' 2>'" + (dir / "stderr.txt").string() + "'";
        int rc = std::system(cmd.c_str());
        out = Read(dir / "stdout.txt");
        err = Read(dir / "stderr.txt");
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string out, err;
};

TEST_F(Executable, RunsHeadlessForAGivenNumberOfFramesAndExitsCleanly) {
    EXPECT_EQ(Run("--headless --frames 20"), 0) << err;
    EXPECT_TRUE(fs::exists(dir / "log.txt")) << "the log goes to the data folder";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite")) << "the preference store lives in the data folder";
}

TEST_F(Executable, HelpListsEveryOptionAndTheReadmeNamesThem) {
    ASSERT_EQ(Run("--help"), 0);
    std::set<std::string> options;
    // Every "--name" in the text.
    for (size_t at = out.find("--"); at != std::string::npos; at = out.find("--", at + 2)) {
        size_t end = at + 2;
        while (end < out.size() && std::islower(static_cast<unsigned char>(out[end]))) ++end;
        if (end > at + 2) options.insert(out.substr(at, end - at));
    }
    EXPECT_GE(options.size(), 7u) << out;
    const std::string readme = Read(fs::path(ENGINE_SOURCE_ASSETS).parent_path() / "README.md");
    for (const std::string& o : options) EXPECT_NE(readme.find("`" + o), std::string::npos) << o;
}

TEST_F(Executable, ABadNumberIsRefusedWithAMessage) {
    EXPECT_EQ(Run("--headless --frames ten"), 2);
    EXPECT_NE(err.find("--frames needs a whole number of frames, 0 or more, not 'ten'"), std::string::npos)
        << err;
    EXPECT_NE(err.find("--help"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "log.txt")) << "nothing ran";
}

// Without a display SDL would fall back to a window nobody sees, and the game would spin there.
TEST_F(Executable, WithoutADisplayItSaysHowToRunAndStops) {
    EXPECT_EQ(Run("--frames 5", "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:987 XDG_RUNTIME_DIR="), 1);
    EXPECT_NE(err.find("No window: "), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST_F(Executable, AHeadlessScreenshotIsDrawnBySoftware) {
    ASSERT_EQ(Run("--headless --unpaced --frames 3 --size 640x480 --screenshot '" + (dir / "s.png").string() + "'"),
              0)
        << err;
    const std::string png = Read(dir / "s.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The size stands in the header: big-endian width and height.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 640);
    EXPECT_EQ(be32(20), 480);
}

// A headless run without a frame budget ends on SIGTERM as a closed window does: the quit calls
// run (the time manager's checkpoint) and the store is saved.
TEST_F(Executable, SigtermEndsAHeadlessRunAfterASave) {
    // Everything the child needs is made before the fork: it only redirects and executes.
    std::vector<std::string> env{"CASTRA_DATA_DIR=" + dir.string(), "SDL_AUDIODRIVER=dummy"};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = CASTRA_GAME_EXE, headless = "--headless", unpaced = "--unpaced";
    char* argv[] = {exe.data(), headless.data(), unpaced.data(), nullptr};
    const int errFd = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(errFd, 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(errFd, 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(errFd);
    // Unpaced, the start-up screens are through within a moment on a quiet machine; a loaded one
    // takes longer, so wait for the game's loading to begin (at most a minute), then let play time run.
    for (int i = 0; i < 600 && Read(dir / "log.txt").find("Scene_Stage_GameMain") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Read(dir / "log.txt").find("Stopping on signal 15"), std::string::npos);

    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    EXPECT_GT(engine::PlayerPrefs::GetFloat("playTime"), 0.0f);
    engine::PlayerPrefs::Close();
}

}  // namespace
