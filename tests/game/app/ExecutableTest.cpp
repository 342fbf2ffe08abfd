// The game's executable as a player or a script starts it: its options, its headless runs and how
// they end, and what it says when it cannot open a window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstring>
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
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) c = c == '/' ? '-' : c;
        dir = fs::temp_directory_path() / ("castra-exe-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        dataDir = dir;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game with the arguments (and the environment prefix) and returns its exit code; its
    // standard output and error land in `out` and `err`.
    int Run(const std::string& args, const std::string& env = "") {
        std::string cmd = env + " CASTRA_DATA_DIR='" + dataDir.string() + "' '" CASTRA_GAME_EXE "' " + args + " >'" +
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

    // Starts the game with the arguments in the background, its standard error in stderr-bg.txt;
    // everything the child needs is made before the fork: it only redirects and executes.
    pid_t Spawn(std::vector<std::string> args) {
        std::vector<std::string> env{"CASTRA_DATA_DIR=" + dataDir.string(), "SDL_AUDIODRIVER=dummy"};
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        args.insert(args.begin(), CASTRA_GAME_EXE);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int errFd = ::open((dir / "stderr-bg.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        EXPECT_GE(errFd, 0);
        pid_t pid = ::fork();
        EXPECT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(errFd, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(errFd);
        return pid;
    }
    // Waits (at most a minute, for a loaded machine) until the game's loading has begun.
    void WaitForTheGame() {
        for (int i = 0; i < 600 && Read(dataDir / "log.txt").find("Scene_Stage_GameMain") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    fs::path dir;
    fs::path dataDir;  // CASTRA_DATA_DIR for the runs; the test's folder unless a test changes it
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

// A headless run without a frame budget ends on a stop signal as a closed window does: the quit
// calls run (the time manager's checkpoint) and the store is saved. A closed terminal (SIGHUP) too.
class ExecutableStops : public Executable, public ::testing::WithParamInterface<int> {};

TEST_P(ExecutableStops, OnTheSignalAfterASave) {
    const pid_t pid = Spawn({"--headless", "--unpaced"});
    ASSERT_GT(pid, 0);
    WaitForTheGame();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(Read(dir / "log.txt").find("Stopping on signal " + std::to_string(GetParam())), std::string::npos);

    engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
    EXPECT_GT(engine::PlayerPrefs::GetFloat("playTime"), 0.0f);
    engine::PlayerPrefs::Close();
}

INSTANTIATE_TEST_SUITE_P(Signals, ExecutableStops, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// A second copy on the same store would mix its values into the first's, key by key.
TEST_F(Executable, ASecondCopyOnTheSameStoreSaysSoAndStops) {
    const pid_t first = Spawn({"--headless", "--unpaced"});
    ASSERT_GT(first, 0);
    WaitForTheGame();
    EXPECT_EQ(Run("--headless --unpaced --frames 5"), 1);
    EXPECT_NE(err.find("Another copy of the game is running"), std::string::npos) << err;
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Run("--headless --unpaced --frames 5"), 0) << "free again once the first has quit: " << err;
}

// CASTRA_DATA_DIR that cannot be used stops the game: it never falls back to the player's own folder.
TEST_F(Executable, AnUnusableDataFolderStopsWithAnError) {
    const fs::path home = dir / "home";
    const std::vector<std::pair<const char*, fs::path>> cases = {
        {"a file", dir / "file"},
        {"below a file", dir / "file" / "data"},
    };
    std::ofstream(dir / "file") << "x";
    for (const auto& [name, folder] : cases) {
        SCOPED_TRACE(name);
        dataDir = folder;
        EXPECT_EQ(Run("--headless --unpaced --frames 3", "HOME='" + home.string() + "' XDG_DATA_HOME="), 1);
        EXPECT_NE(err.find("Cannot use the data directory " + folder.string()), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(home)) << "the player's own folder was used";
    }
}

// Files planted in the data folder are not followed or waited on: a link at the log's name does not
// lead the log into another file, a pipe at the store's name does not stop the start.
TEST_F(Executable, OddFilesInTheDataFolderAreLeftAlone) {
    std::ofstream(dir / "victim.txt") << "someone else's";
    fs::create_symlink(dir / "victim.txt", dir / "log.txt");
    ASSERT_EQ(::mkfifo((dir / "prefs.sqlite").c_str(), 0600), 0);
    // A hang is ended by timeout, which gives the game a stop signal and, later, a kill.
    EXPECT_EQ(Run("--headless --unpaced --frames 10", "timeout -k 5 30 env"), 0) << err;
    EXPECT_EQ(Read(dir / "victim.txt"), "someone else's");
    EXPECT_TRUE(fs::is_symlink(dir / "log.txt"));
    EXPECT_EQ(fs::status(dir / "prefs.sqlite").type(), fs::file_type::fifo);
    EXPECT_NE(err.find("Cannot open the preference store " + (dir / "prefs.sqlite").string()), std::string::npos)
        << err;
}

TEST_F(Executable, AScreenshotThatCannotBeWrittenFailsTheRun) {
    EXPECT_NE(Run("--headless --unpaced --frames 2 --screenshot /dev/full"), 0);
    EXPECT_NE(err.find("Screenshot not written to /dev/full"), std::string::npos) << err;
    EXPECT_EQ(err.find("Screenshot saved"), std::string::npos) << err;
}

#if CASTRA_DEV_TOOLS
TEST_F(Executable, AnUnknownTestSceneIsRefusedAsABadOption) {
    EXPECT_EQ(Run("--headless --frames 2 --scene Nope"), 2);
    EXPECT_NE(err.find("No test scene is called 'Nope'"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "log.txt")) << "nothing ran";
}
#endif

}  // namespace
