// The auto-player as a soak of many home waves in the process, and as its own program killed at
// random moments to prove that the store survives a crash.
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/GameTest.h"
#include "tools/autoplayer/AutoPlayer.h"
#include "tools/ProgramRun.h"
#include "tools/autoplayer/CommandLine.h"

extern char** environ;

namespace {

// The memory soak's waves and bounds, in bytes: a leak of 170 bytes a wave over its waves past the
// warm-up makes about twice the heap bound.
constexpr int kMemorySoakWaves = 400;
constexpr long long kHeapGrowthBound = 40 * 1024, kResidentGrowthBound = 256 * 1024;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build starts and plays several times slower: fewer, longer lives.
constexpr int kSoakWaves = 8;
constexpr int kKills = 4;
constexpr int kShortestLifeMs = 2500, kLongestLifeMs = 6000;
constexpr int kOpenStoreS = 240;
#else
constexpr int kSoakWaves = 30;
constexpr int kKills = 12;
constexpr int kShortestLifeMs = 400, kLongestLifeMs = 2500;
constexpr int kOpenStoreS = 120;
#endif

class AutoPlayerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The same battles every run: the generator seeded, and the web's answers held, so that the
        // splash's start waits for the location's time-out in game time rather than for the
        // network's failure in wall time. Left to chance, now and then a run of the hero's unlock
        // kept a lone enemy archer shooting from beyond the holding defenders' reach, and the wave
        // never came back to the camp.
        testsupport::HoldWebAnswers();
        engine::Random::InitState(kSeed);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) {
            if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception)
                errors.push_back(m.text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        GameTest::TearDown();
    }
    std::vector<std::string> errors;
    static constexpr int kSeed = 24;

  private:
    int listener_ = 0;
};

TEST(AutoPlayerProgressBar, FillsInProportion) {
    EXPECT_EQ(autoplayer::ProgressBar(0, 10, 10), "[..........] 0/10");
    EXPECT_EQ(autoplayer::ProgressBar(5, 10, 10), "[#####.....] 5/10");
    EXPECT_EQ(autoplayer::ProgressBar(12, 10, 4), "[####] 12/10");
}

TEST_F(AutoPlayerTest, ManyWavesLeaveTheCampAsTheyFoundItAndLogNoError) {
    autoplayer::Options options;
    options.waves = kSoakWaves;
    autoplayer::AutoPlayer player(options);
    player.Start();
    const autoplayer::Summary summary = player.Play();
    ASSERT_EQ(static_cast<int>(summary.waves.size()), kSoakWaves);
    EXPECT_EQ(summary.stuck, 0);
    EXPECT_GE(summary.won, kSoakWaves / 3) << "the simple policy wins a good share of the early waves";
    EXPECT_GT(summary.wallLevel + summary.archersLevel, 0) << "upgrades were bought";
    // The first wave makes what lives on for the run (the publisher bridge, pools): the baseline is
    // the camp from then on, whatever was bought between waves. The camp may end a wave with fewer
    // (the tavern's timers run on the real clock, and a notice of theirs can go during a wave),
    // never with more.
    for (std::size_t i = 1; i < summary.waves.size(); ++i)
        EXPECT_LE(summary.waves[i].objectsAfter, summary.waves[i].objectsBefore)
            << "wave " << summary.waves[i].wave;
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The camp at its top levels, the wave before a hero's unlock: the unlock's window and the store
// it opens are answered as a player answers them, and the waves come back to the camp.
class AutoPlayerHeroUnlock : public AutoPlayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AutoPlayerHeroUnlock, DoesNotHoldTheCamp) {
    const int wave = GetParam();
    engine::PlayerPrefs::SetInt("playerWave", wave);
    engine::PlayerPrefs::SetFloat("playerMoney", 1e9f);
    engine::PlayerPrefs::SetInt("playerLevel", 40);
    autoplayer::Options options;
    options.waves = 40;  // the first ones buy the camp up to its top and may be lost
    autoplayer::AutoPlayer player(options);
    player.Start();
    const autoplayer::Summary summary = player.Play();
    EXPECT_EQ(summary.stuck, 0) << (errors.empty() ? "" : errors.back());
    EXPECT_GT(summary.wave, wave + 1) << "the unlock's wave was won and the camp came back";
}

INSTANTIATE_TEST_SUITE_P(Waves, AutoPlayerHeroUnlock, ::testing::Values(99, 299),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "BeforeWave" + std::to_string(info.param + 1);
                         });

#ifdef CASTRA_AUTOPLAYER_EXE
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

int CountLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Both programs load the camp (its tavern and quests with it) and end by returning from main, when
// every static goes: a static that calls into one destroyed before it shows here, as a sanitizer
// report in the sanitizer build and as an abort or a lost summary in an optimised one.
TEST_F(AutoPlayerTest, TheAutoPlayerAndTheGameEndCleanlyAfterTheCamp) {
    const std::string player = dataDir() + "/player", game = dataDir() + "/game";
    std::filesystem::create_directories(player);
    std::filesystem::create_directories(game);
    const testsupport::ProgramRun run = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE, {"--waves", "1", "--quiet"}, {"CASTRA_DATA_DIR=" + player}, player);
    EXPECT_TRUE(run.clean()) << "exited=" << run.exited << " status=" << run.status << "\n" << run.err;
    // Quiet: the opening line and the summary, errors alone on the error output.
    EXPECT_NE(run.out.find("\nframes: "), std::string::npos) << "the summary reached the file\n" << run.out;
    EXPECT_LE(CountLines(run.out), 4) << run.out;
    EXPECT_EQ(run.err.find("[INFO]"), std::string::npos) << run.err.substr(0, 2000);
    // The camp's tavern runs its quest cycle as in the game: the time manager is there.
    const std::string playerLog = ReadFile(player + "/log.txt");
    EXPECT_NE(playerLog.find("Scene"), std::string::npos) << "the run logs to its data folder";
    EXPECT_EQ(playerLog.find("No time manager"), std::string::npos);

    const testsupport::ProgramRun camp = testsupport::RunProgram(
        CASTRA_GAME_EXE, {"--headless", "--unpaced", "--frames", "300"}, {"CASTRA_DATA_DIR=" + game}, game);
    EXPECT_TRUE(camp.clean()) << "exited=" << camp.exited << " status=" << camp.status << "\n"
                              << camp.err.substr(camp.err.size() > 6000 ? camp.err.size() - 6000 : 0);
    EXPECT_NE(ReadFile(game + "/log.txt").find("Scene_Stage_GameMain"), std::string::npos)
        << "the game reached the camp";
}

TEST_F(AutoPlayerTest, TheProgramSaysHowToRunItAndRefusesWhatItCannotDo) {
    const testsupport::ProgramRun help =
        testsupport::RunProgram(CASTRA_AUTOPLAYER_EXE, {"--help"}, {"CASTRA_DATA_DIR=" + dataDir()}, dataDir());
    EXPECT_TRUE(help.clean()) << help.status;
    EXPECT_NE(help.out.find("--minutes M"), std::string::npos) << help.out;
    const testsupport::ProgramRun refused = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE, {"--waves", "abc"}, {"CASTRA_DATA_DIR=" + dataDir() + "/refused"}, dataDir());
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--waves needs a whole number of waves, 0 or more, not 'abc'"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/refused")) << "nothing ran";
}

// Run without a folder named, it plays in its own, never in the player's.
TEST_F(AutoPlayerTest, ByDefaultTheProgramKeepsItsOwnStore) {
    const std::string home = dataDir() + "/home";
    std::filesystem::create_directories(home);
    const testsupport::ProgramRun run = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE, {"--waves", "1", "--quiet", "--simulate"},
        {"CASTRA_DATA_DIR=", "XDG_DATA_HOME=", "HOME=" + home}, dataDir());
    EXPECT_TRUE(run.clean()) << run.status << "\n" << run.err;
    const std::string own = home + "/.local/share/" + autoplayer::kOwnDataFolder + "/prefs.sqlite";
    EXPECT_TRUE(std::filesystem::exists(own)) << run.out;
    EXPECT_NE(run.out.find("store=" + own), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(home + "/.local/share/castra")) << "the player's folder was touched";
}

// Another connection keeps the store's write lock: the waves' ends stay in memory, and no line
// may call them saved.
TEST_F(AutoPlayerTest, AWaveIsCalledSavedOnlyWhenTheStoreTookIt) {
    const std::string folder = dataDir() + "/locked";
    std::filesystem::create_directories(folder);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const testsupport::ProgramRun run = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE, {"--waves", "2", "--simulate", "--data-dir", folder}, {}, dataDir());
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_TRUE(run.exited && run.status == 0) << run.status;
    EXPECT_NE(run.out.find("wave 1 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("saved="), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("not-saved"), std::string::npos) << run.out;
}

// The soak: a few hundred waves past the warm-up, the camp's memory compared between the waves
// after the warm-up and the last ones. A leak of a few hundred bytes a wave (one kept line per
// SDK call, one record per wave) goes past the bound; the heap's own wandering between camps stays
// well under it.
// The loop is held steady: a camp that buys nothing, at a wave it cannot win, plays the same battle
// every time (a camp that grows, or waves that climb, use more memory for good reasons).
TEST_F(AutoPlayerTest, ASoakKeepsItsMemoryFlatAndEndsCleanly) {
    const std::string folder = dataDir() + "/soak";
    std::filesystem::create_directories(folder);
    // One wave makes the store (the tutorial done, as the auto-player's start leaves it); then its
    // wave is moved on to one the first camp always loses.
    const testsupport::ProgramRun first = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE, {"--waves", "1", "--simulate", "--quiet", "--no-upgrades", "--data-dir", folder}, {},
        dataDir());
    ASSERT_TRUE(first.clean()) << first.status << "\n" << first.err;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/prefs.sqlite").c_str(), &db), SQLITE_OK);
    const int moved = sqlite3_exec(db, "UPDATE prefs SET value = 60 WHERE key = 'playerWave'", nullptr, nullptr, nullptr);
    const int changes = sqlite3_changes(db);
    sqlite3_close(db);
    ASSERT_EQ(moved, SQLITE_OK);
    ASSERT_EQ(changes, 1) << "the store holds the wave";
    const testsupport::ProgramRun run = testsupport::RunProgram(
        CASTRA_AUTOPLAYER_EXE,
        {"--waves", std::to_string(kMemorySoakWaves), "--simulate", "--quiet", "--memory", "--no-upgrades", "--data-dir", folder},
        {}, dataDir());
    EXPECT_TRUE(run.clean()) << "exited=" << run.exited << " status=" << run.status << "\n" << run.err;
    long long heap = 0, resident = 0;
    int waves = 0;
    const std::size_t at = run.out.find("memory: waves=");
    ASSERT_NE(at, std::string::npos) << run.out;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at, "memory: waves=%d heap=%lldB resident=%lldB", &waves, &heap, &resident), 3)
        << run.out;
    EXPECT_GE(waves, kMemorySoakWaves - autoplayer::kWarmupWaves - autoplayer::kMemoryWindow);
    EXPECT_LT(heap, kHeapGrowthBound) << run.out;
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed blocks aside for a while, so its resident size says nothing of leaks.
    EXPECT_LT(resident, kResidentGrowthBound) << run.out;
#endif
}

// The program's output and the pid, for a kill.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Launch(const std::string& dataDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("CASTRA_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    env.push_back("CASTRA_DATA_DIR=" + dataDir);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = CASTRA_AUTOPLAYER_EXE, waves = "--waves", count = "1000", quiet = "--quiet";
    char* argv[] = {exe.data(), waves.data(), count.data(), nullptr};
    (void)quiet;
    Child child;
    if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

// The child's output up to the end of the first line holding `key`, or whatever came before the
// child closed its output or `seconds` ran out.
std::string ReadUntilLine(int fd, const std::string& key, int seconds) {
    std::string text;
    char buffer[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto lineRead = [&] {
        const std::size_t at = text.find(key);
        return at != std::string::npos && text.find('\n', at) != std::string::npos;
    };
    while (!lineRead()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) break;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// The last number after `key` in the text; -1 when there is none.
int LastValue(const std::string& text, const std::string& key) {
    const std::size_t at = text.rfind(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

// The errors counted while the store opened, from the run's "loaded" line: a run that ends before its
// kill prints its summary too, whose count takes in whatever happened in its waves.
int ErrorsOpeningTheStore(const std::string& text) {
    const std::size_t line = text.rfind("loaded wave=");
    if (line == std::string::npos) return -1;
    const std::string loaded = text.substr(line, text.find('\n', line) - line);
    return LastValue(loaded, " errors=");
}

TEST_F(AutoPlayerTest, AKilledRunLosesNothingBeforeItsLastCheckpoint) {
    std::mt19937 random(20261218u);
    std::uniform_int_distribution<int> lifetime(kShortestLifeMs, kLongestLifeMs);
    int firstWave = -1;  // what the first run found in the fresh store
    int savedWave = 0;   // the highest wave a run reported saved
    // The runs own the store: this process keeps out of it, as a second copy of the game must.
    engine::PlayerPrefs::Close();
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        Child child = Launch(dataDir());
        ASSERT_GT(child.pid, 0);
        // The kill clock starts once the store is open, so that a loaded machine's slow start cannot
        // spend the whole life before the game has read anything.
        std::string out = ReadUntilLine(child.out, "loaded wave=", kOpenStoreS);
        const bool opened = LastValue(out, "loaded wave=") >= 0;
        if (opened) std::this_thread::sleep_for(std::chrono::milliseconds(lifetime(random)));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        out += ReadAll(child.out);
        ASSERT_TRUE(opened) << "the restart opened the store\n" << out;
        const int loaded = LastValue(out, "loaded wave=");
        EXPECT_EQ(ErrorsOpeningTheStore(out), 0) << "the store opened whole\n" << out;
        EXPECT_GE(loaded, savedWave) << "nothing saved before the kill is lost\n" << out;
        if (firstWave < 0) firstWave = loaded;
        savedWave = std::max({savedWave, loaded, LastValue(out, "saved=")});
    }
    EXPECT_GT(savedWave, firstWave) << "the runs made progress";
}
#endif

}  // namespace
