#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Overwrites bytes of the file in place.
void Patch(const std::string& path, size_t at, const std::string& bytes) {
    std::string file = ReadFile(path);
    ASSERT_GE(file.size(), at + bytes.size());
    file.replace(at, bytes.size(), bytes);
    WriteFile(path, file);
}

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) {
            if (m.type == engine::LogType::Error) errors_.push_back(m.text);
        });
        char pattern[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.sqlite").string();
        PlayerPrefs::Open(path_);
    }

    void TearDown() override {
        PlayerPrefs::Close();
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(path_);
    }

    // Runs `body` in a child process that then dies by SIGKILL, as in a crash.
    void RunInChildThenKill(const std::function<void()>& body) {
        PlayerPrefs::Close();  // the child must not inherit an open connection
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            PlayerPrefs::Open(path_);
            body();
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);
        PlayerPrefs::Open(path_);
    }

    // Runs `body` in a child process, which a hang ends within seconds so that it shows as a failure.
    // The child inherits whatever store the parent has open. Assertions inside it count.
    void RunInChild(const std::function<void()>& body) {
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            alarm(20);
            errors_.clear();
            body();
            PlayerPrefs::Close();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "the child hung or crashed";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's part failed (see above)";
    }

    // Runs `body` as a user without special rights, so that file permissions hold as for a player (the
    // tests may run as root, who passes every permission check). Assertions inside it count.
    void RunUnprivileged(const std::function<void()>& body) {
        if (geteuid() != 0) {
            body();
            return;
        }
        PlayerPrefs::Close();
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(chown(dir_.c_str(), kNobody, kNobody), 0);
        for (fs::path up = dir_.parent_path(); up.filename().string().rfind("prefs-test-", 0) == 0;
             up = up.parent_path()) {
            ASSERT_EQ(chmod(up.c_str(), 0755), 0);
        }
        for (const auto& entry : fs::directory_iterator(dir_)) {
            ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
        }
        pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
            body();
            PlayerPrefs::Close();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see above)";
    }

    // A saved store of a few values, closed.
    void SaveSome() {
        PlayerPrefs::SetInt("wave", 57);
        PlayerPrefs::SetString("language", "es");
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.corrupt-", 0) != 0) continue;
            if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
            found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};

TEST_F(PlayerPrefsTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 1.5f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "12");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a save and a reopen");
        EXPECT_EQ(PlayerPrefs::GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("s", -1.0f), -1.0f);
        PlayerPrefs::Save();
        Reopen();
    }

    // Writing another type replaces the value and its type.
    PlayerPrefs::SetFloat("i", 0.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("i"), 0.25f);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyThroughTheFile) {
    const std::vector<int> ints = {0, -1, 42, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc01234u)};  // a NaN with a payload
    const std::vector<std::string> texts = {"", "plain", "Ünïcødé 漢字 ✓", "two\nlines",
                                            std::string("nul\0inside", 10)};
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < texts.size(); ++i) PlayerPrefs::SetString("text" + std::to_string(i), texts[i]);
    PlayerPrefs::Save();
    Reopen();

    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("float" + std::to_string(i), 7.0f)), Bits(floats[i])) << i;
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString("text" + std::to_string(i), "default"), texts[i]);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFileAtSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "three");
    PlayerPrefs::Save();

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // An unsaved DeleteAll is dropped with the other unsaved changes.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // Keys written after a DeleteAll are all that the file keeps.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("d", 4);
    PlayerPrefs::SetString("c", "again");
    PlayerPrefs::Save();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("c"), "again");
    EXPECT_TRUE(errors_.empty());
}

// Each save writes exactly the keys changed since the one before, however the changed keys differ from
// round to round (the store keeps its list of changed keys' room from save to save).
TEST_F(PlayerPrefsTest, EachSaveWritesTheKeysChangedSinceTheLastOne) {
    const std::vector<std::vector<std::string>> rounds = {
        {"a", "a key long enough to need its own room", "b"},
        {"c"},
        {"another long key, written in the second save", "d", "e", "f"},
        {"a"},
    };
    for (size_t r = 0; r < rounds.size(); ++r) {
        for (const std::string& key : rounds[r]) PlayerPrefs::SetInt(key, static_cast<int>(r) + 1);
        PlayerPrefs::Save();
        EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
        Reopen();
    }
    const std::vector<std::pair<std::string, int>> expected = {
        {"a", 4}, {"a key long enough to need its own room", 1}, {"b", 1}, {"c", 2},
        {"another long key, written in the second save", 3}, {"d", 3}, {"e", 3}, {"f", 3},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), value) << key;
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, CloseDropsUnsavedWrites) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("kept", 2);
    PlayerPrefs::SetFloat("unsaved", 3.0f);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), "");

    PlayerPrefs::Open(path_);
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), path_);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

// SQLite's in-memory store (the fuzz targets use one each, several at once in one folder) has no file:
// it takes no lock that another one could hold, and leaves no file of that name behind.
TEST_F(PlayerPrefsTest, AnInMemoryStoreLocksNoFileAndSaves) {
    PlayerPrefs::Close();
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    struct Back {
        fs::path to;
        ~Back() { fs::current_path(to); }
    } back{before};
    // Another process's in-memory store beside this one, holding what a lock on that name would be.
    const int held = ::open(":memory:", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    PlayerPrefs::Open(":memory:");
    PlayerPrefs::SetInt("kept", 7);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    ::close(held);
    fs::remove(":memory:");
    PlayerPrefs::Close();
    PlayerPrefs::Open(":memory:");
    EXPECT_FALSE(fs::exists(":memory:")) << "no file is made for a store in memory";
}

TEST_F(PlayerPrefsTest, FirstUseOpensTheStoreInTheDataDirectory) {
    PlayerPrefs::Close();
    engine::Paths::Configure("prefs-test", "PREFS_TEST_DATA_DIR");
    setenv("PREFS_TEST_DATA_DIR", dir_.c_str(), 1);
    PlayerPrefs::SetInt("lazy", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::FilePath(), (dir_ / "prefs.sqlite").string());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("lazy"), 1);
    unsetenv("PREFS_TEST_DATA_DIR");
    engine::Paths::Configure("engine-game", "ENGINE_DATA_DIR");  // the engine's own defaults
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveAKillRightAfterSave) {
    RunInChildThenKill([] {
        PlayerPrefs::SetInt("wave", 12);
        PlayerPrefs::SetFloat("coins", 1234.5f);
        PlayerPrefs::SetString("language", "fr");
        PlayerPrefs::Save();
    });
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 12);
    EXPECT_EQ(PlayerPrefs::GetFloat("coins"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "fr");
}

TEST_F(PlayerPrefsTest, AKillBeforeSaveKeepsTheLastSavedState) {
    PlayerPrefs::SetInt("wave", 3);
    PlayerPrefs::SetString("language", "en");
    PlayerPrefs::Save();
    RunInChildThenKill([] {
        PlayerPrefs::SetInt("wave", 4);
        PlayerPrefs::SetInt("extra", 1);
        PlayerPrefs::DeleteKey("language");
    });
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "en");
    EXPECT_FALSE(PlayerPrefs::HasKey("extra"));
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsItsChangesForTheNextSave) {
    int told = 0;
    PlayerPrefs::SetCannotLoadOrSaveListener([&told] { ++told; });
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 1);
    PlayerPrefs::Save();

    // Another connection holds the write lock: any write attempt fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Nothing changed (writing the stored value is no change), so nothing is written.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(errors_.empty());

    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos) << errors_[0];
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // The player is told once, not at every save that fails again.
    EXPECT_TRUE(PlayerPrefs::CannotLoadOrSave());
    PlayerPrefs::Save();
    EXPECT_EQ(told, 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PlayerPrefs::Save();
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_FALSE(PlayerPrefs::CannotLoadOrSave());
    PlayerPrefs::SetCannotLoadOrSaveListener(nullptr);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, KeysAndTextsWithSqlRoundTripUnchanged) {
    const std::vector<std::string> texts = {
        "it's", "say \"hi\"",      "a;b;c", "x'); DROP TABLE prefs; --", "' OR '1'='1", "%_*?",
        "",     "key with spaces", "ключ",  std::string("nul\0key", 7)};
    for (const auto& text : texts) PlayerPrefs::SetString(text, text + "|" + text);
    PlayerPrefs::SetInt("plain", 1);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("' OR '1'='1");
    PlayerPrefs::Save();
    Reopen();

    for (const auto& text : texts) {
        if (text == "' OR '1'='1") {
            EXPECT_FALSE(PlayerPrefs::HasKey(text));
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(text, "absent"), text + "|" + text) << text;
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("plain"), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, AnUnreadableStoreIsMovedAsideReportedAndReplaced) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    const std::vector<Case> cases = {
        {"random bytes", [](const std::string& path) { WriteFile(path, RandomBytes(8192, 1)); }},
        {"an SQLite header then garbage",
         [](const std::string& path) {
             WriteFile(path, std::string("SQLite format 3\0", 16) + RandomBytes(8176, 2));
         }},
        {"a store with a damaged page",
         [](const std::string& path) {
             PlayerPrefs::Open(path);
             for (int i = 0; i < 400; ++i)
                 PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
             PlayerPrefs::Save();
             PlayerPrefs::Close();
             std::string bytes = ReadFile(path);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             bytes.replace(2 * 4096, 4096, RandomBytes(4096, 3));
             WriteFile(path, bytes);
         }},
        {"a table of another shape",
         [](const std::string& path) {
             RunSql(path, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('k', 'v');");
         }},
        {"another program's database",
         [](const std::string& path) { RunSql(path, "CREATE TABLE scores (player TEXT, points INTEGER);"); }},
        // The header fields SQLite refuses: a schema format past 4 (bytes 44 to 47), a read version
        // past 2 (byte 19).
        {"a schema format SQLite does not know",
         [](const std::string& path) {
             RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                          "INSERT INTO prefs VALUES ('key0', 0, 1);");
             Patch(path, 44, std::string("\0\0\0\x05", 4));
         }},
        {"a read version SQLite does not know",
         [](const std::string& path) {
             RunSql(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                          "INSERT INTO prefs VALUES ('key0', 0, 1);");
             Patch(path, 19, "\x03");
         }},
    };

    const fs::path root = dir_;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        PlayerPrefs::Close();
        errors_.clear();
        dir_ = root / std::to_string(i);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.sqlite").string();
        cases[i].make(path_);
        WriteFile(path_ + "-wal", "not a log");
        const std::string original = ReadFile(path_);

        PlayerPrefs::Open(path_);

        std::vector<fs::path> moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadFile(moved[0]), original);
        EXPECT_EQ(ReadFile(moved[0].string() + "-wal"), "not a log");
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(path_ + " "), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(moved[0].string()), std::string::npos) << errors_[0];
        EXPECT_EQ(errors_[0].find('\n'), std::string::npos) << errors_[0];

        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
        PlayerPrefs::SetInt("fresh", 1);
        PlayerPrefs::Save();
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        EXPECT_EQ(errors_.size(), 1u);
        EXPECT_EQ(MovedAside().size(), 1u);
    }
    dir_ = root;
}

// A header that asks for a newer writer (write version 3 at byte 18) lets SQLite read the file but
// not write it: the values are kept in a store this game can write, the file itself set aside.
TEST_F(PlayerPrefsTest, AStoreOfANewerWriteVersionKeepsItsValuesInANewStore) {
    SaveSome();
    RunSql(path_, "PRAGMA journal_mode=DELETE");
    Patch(path_, 18, "\x03");
    const std::string original = ReadFile(path_);

    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);
    EXPECT_FALSE(PlayerPrefs::CannotLoadOrSave());
    std::vector<fs::path> moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), original);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(moved[0].string()), std::string::npos) << errors_[0];

    PlayerPrefs::SetInt("wave", 58);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "es");
    EXPECT_LE(static_cast<unsigned char>(ReadFile(path_)[18]), 2);
    EXPECT_EQ(errors_.size(), 1u);
}

// What a later version of the game may add beside its table is no damage: it is kept, and the
// values are read and written as ever.
TEST_F(PlayerPrefsTest, WhatALaterVersionAddedToTheStoreIsKept) {
    SaveSome();
    const std::string later =
        "CREATE TABLE achievements (id TEXT); ALTER TABLE prefs ADD COLUMN synced INTEGER DEFAULT 0;"
        "CREATE INDEX prefs_by_type ON prefs (type);"
        "CREATE TRIGGER prefs_touched AFTER UPDATE ON prefs BEGIN SELECT 1; END;";
    RunSql(path_, later);

    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);
    PlayerPrefs::SetInt("wave", 58);
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_TRUE(MovedAside().empty());
    PlayerPrefs::Close();
    RunSql(path_, "SELECT id FROM achievements; SELECT synced FROM prefs;");
}

// Something at the store's name that is no regular file is left as it is, and the store keeps to
// memory: a pipe must not hold up the start, a link must not lead the saves elsewhere.
TEST_F(PlayerPrefsTest, AStoreThatIsNoRegularFileIsLeftAloneAndNothingIsSaved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& store, const fs::path& elsewhere)> make;
    };
    const std::vector<Case> cases = {
        {"a pipe", [](const fs::path& store, const fs::path&) { ASSERT_EQ(mkfifo(store.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& store, const fs::path&) { fs::create_directory(store); }},
        {"a link to another store",
         [](const fs::path& store, const fs::path& elsewhere) { fs::create_symlink(elsewhere, store); }},
    };
    const fs::path root = dir_;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        PlayerPrefs::Close();
        dir_ = root / std::to_string(i);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.sqlite").string();
        const fs::path elsewhere = dir_ / "elsewhere.sqlite";
        PlayerPrefs::Open(elsewhere.string());
        SaveSome();
        const std::string target = ReadFile(elsewhere);
        cases[i].make(path_, elsewhere);
        const auto kind = fs::symlink_status(path_).type();

        PlayerPrefs::Close();
        RunInChild([&] {
            PlayerPrefs::Open(path_);
            EXPECT_TRUE(PlayerPrefs::CannotLoadOrSave());
            EXPECT_FALSE(PlayerPrefs::HasKey("wave"));
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(path_ + " "), std::string::npos) << errors_[0];
            PlayerPrefs::SetInt("wave", 1);
            PlayerPrefs::Save();
        });
        EXPECT_EQ(fs::symlink_status(path_).type(), kind);
        EXPECT_EQ(ReadFile(elsewhere), target);
        EXPECT_TRUE(MovedAside().empty());
    }
    dir_ = root;
}

// A disk that takes no more bytes (here the file size limit, which fails writes as a full disk does)
// is no damage: the file stays as it is, nothing is moved aside, and the store says it cannot save.
TEST_F(PlayerPrefsTest, ADiskThatTakesNoMoreLeavesTheStoreAsItIs) {
    SaveSome();
    const std::string original = ReadFile(path_);
    RunInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlim_t size = fs::file_size(path_);
        const rlimit limit{size, size};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        PlayerPrefs::Open(path_);
        PlayerPrefs::SetString("big", std::string(64 * 1024, 'x'));
        PlayerPrefs::Save();
        EXPECT_TRUE(PlayerPrefs::CannotLoadOrSave());
        EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57) << "what the file holds is still there";
        for (const std::string& e : errors_) EXPECT_EQ(e.find("moved"), std::string::npos) << e;
    });
    EXPECT_EQ(ReadFile(path_), original);
    EXPECT_TRUE(MovedAside().empty());
    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
}

// Two processes on one store would each save their values over the other's: the store holds its
// file for as long as it is open, and a second open finds it in use and keeps out of it.
TEST_F(PlayerPrefsTest, AStoreOpenInAnotherProcessIsInUse) {
    SaveSome();
    PlayerPrefs::Open(path_);
    RunInChild([&] {
        PlayerPrefs::Open(path_);  // closes what the child inherited; the parent's lock stays
        EXPECT_TRUE(PlayerPrefs::InUseElsewhere());
        EXPECT_EQ(errors_.size(), 1u);
        PlayerPrefs::SetInt("wave", 1);
        PlayerPrefs::Save();
    });
    EXPECT_FALSE(PlayerPrefs::InUseElsewhere());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);

    // Closed, the store is free again.
    RunInChildThenKill([] {
        EXPECT_FALSE(PlayerPrefs::InUseElsewhere());
        PlayerPrefs::SetInt("wave", 2);
        PlayerPrefs::Save();
    });
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 2);
}

TEST_F(PlayerPrefsTest, RowsOfNoKnownTypeAreSkippedAndTheRestLoads) {
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    RunSql(path_,
           "INSERT INTO prefs VALUES ('unknown type', 7, 1), ('too big', 0, 1099511627776), "
           "('text float', 1, 'x'), (x'6b', 0, 1), ('blob text', 2, x'00ff');");

    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("unknown type"));
    EXPECT_FALSE(PlayerPrefs::HasKey("too big"));
    EXPECT_FALSE(PlayerPrefs::HasKey("text float"));
    EXPECT_FALSE(PlayerPrefs::HasKey("blob text"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("5 entries"), std::string::npos) << errors_[0];
    EXPECT_TRUE(MovedAside().empty());
}

// A store that cannot be written is no damaged store: it stays where it is, whatever can be read
// of it is loaded, and the open says so once.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsLoadedReadOnlyAndLeftInPlace) {
    struct Case {
        const char* name;
        const char* folderMode;  // "" keeps it
        const char* fileMode;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"a read-only file", "", "0444", true},
        {"a read-only folder", "0555", "", true},
        {"a file without any permission", "", "0000", false},
    };
    const fs::path root = dir_;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        PlayerPrefs::Close();
        dir_ = root / std::to_string(i);
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.sqlite").string();
        PlayerPrefs::Open(path_);
        SaveSome();
        const std::string original = ReadFile(path_);

        RunUnprivileged([&] {
            if (*c.fileMode) {
                ASSERT_EQ(chmod(path_.c_str(), std::stoi(c.fileMode, nullptr, 8)), 0);
            }
            if (*c.folderMode) {
                ASSERT_EQ(chmod(dir_.c_str(), std::stoi(c.folderMode, nullptr, 8)), 0);
            }
            errors_.clear();
            PlayerPrefs::Open(path_);
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(path_ + " "), std::string::npos) << errors_[0];
            EXPECT_EQ(errors_[0].find("moved"), std::string::npos) << errors_[0];
            EXPECT_EQ(PlayerPrefs::GetInt("wave"), c.readable ? 57 : 0);
            EXPECT_EQ(PlayerPrefs::GetString("language"), c.readable ? "es" : "");
            EXPECT_TRUE(PlayerPrefs::CannotLoadOrSave());
            PlayerPrefs::SetInt("wave", 58);
            PlayerPrefs::Save();
            PlayerPrefs::Save();
            EXPECT_EQ(errors_.size(), 1u) << "the open said it; saves say nothing more";
            EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58) << "changes stay in memory";
            PlayerPrefs::Close();
            chmod(dir_.c_str(), 0755);
            chmod(path_.c_str(), 0644);
        });

        EXPECT_EQ(ReadFile(path_), original);
        EXPECT_TRUE(MovedAside().empty());
        PlayerPrefs::Open(path_);
        EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);
    }
    dir_ = root;
}

// In a read-only folder the latest saves, still in the write-ahead log, can only be read with the
// log's shared-memory file. Without one the file alone holds older values: they are not passed off as
// the player's progress, and nothing is saved over the newer ones.
TEST_F(PlayerPrefsTest, AReadOnlyFolderWithALogButNoSharedMemoryFileLoadsNoOldValues) {
    SaveSome();  // wave 57 in the file itself
    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        PlayerPrefs::Open(path_);
        PlayerPrefs::SetInt("wave", 58);  // only in the log
        PlayerPrefs::Save();
        raise(SIGKILL);
        _exit(1);
    }
    ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
    ASSERT_GT(fs::file_size(path_ + "-wal"), 0u);
    fs::remove(path_ + "-shm");
    const std::string file = ReadFile(path_), log = ReadFile(path_ + "-wal");

    RunUnprivileged([&] {
        ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
        errors_.clear();
        PlayerPrefs::Open(path_);
        EXPECT_NE(PlayerPrefs::GetInt("wave"), 57) << "old values passed off as the progress";
        EXPECT_TRUE(PlayerPrefs::CannotLoadOrSave());
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("latest"), std::string::npos) << errors_[0];
        EXPECT_EQ(errors_[0].find("loaded"), std::string::npos) << errors_[0];
        PlayerPrefs::SetInt("wave", 3);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        chmod(dir_.c_str(), 0755);
    });
    EXPECT_EQ(ReadFile(path_), file);
    EXPECT_EQ(ReadFile(path_ + "-wal"), log);
    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58);
}

// Another process holding the store's lock: the open waits for it a while, then reads what it can.
TEST_F(PlayerPrefsTest, AStoreLockedByAnotherProgramIsWaitedForThenReadWithoutMovingIt) {
    SaveSome();
    auto lock = [&] {
        sqlite3* other = nullptr;
        EXPECT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
            SQLITE_OK);
        return other;
    };

    // Released after a moment: the open gets the store as usual.
    sqlite3* other = lock();
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    PlayerPrefs::Open(path_);
    release.join();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 57);
    PlayerPrefs::SetInt("wave", 58);
    PlayerPrefs::Save();
    PlayerPrefs::Close();

    // Kept: after the wait the values are read as the file holds them and nothing is written.
    other = lock();
    const std::string original = ReadFile(path_);
    PlayerPrefs::Open(path_);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("read-only"), std::string::npos) << errors_[0];
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58);
    PlayerPrefs::SetInt("wave", 59);
    PlayerPrefs::Save();
    EXPECT_EQ(errors_.size(), 1u);
    PlayerPrefs::Close();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(ReadFile(path_), original);
    EXPECT_TRUE(MovedAside().empty());
    PlayerPrefs::Open(path_);
    EXPECT_EQ(PlayerPrefs::GetInt("wave"), 58);
}

}  // namespace

namespace {

TEST_F(PlayerPrefsTest, SavesUnderAHoldReachTheFileOnceWhenTheOutermostHoldEnds) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    {
        PlayerPrefs::SaveHold outer;
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        {
            PlayerPrefs::SaveHold inner;
            PlayerPrefs::SetInt("b", 2);
            PlayerPrefs::Save();
        }
        EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
        // A crash here finds the file as before the hold.
        RunInChildThenKill([] {});
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("b"));
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("b", 2);
    }
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}

}  // namespace
