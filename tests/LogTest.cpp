/*
 * Tests the engine's log from three sides: what listeners and counters receive, how untrusted text
 * is cut down to a single-line excerpt, and how the log file is stamped, marked and rotated. The
 * log is global state, so the tests that silence the stderr echo turn it on again at their end.
 * The file test writes real files in a temporary directory and reads them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

TEST(Log, ListenersReceiveTypeAndStack) {
    // The exact count checked at the end depends on starting from zero.
    engine::Log::Reset();
    engine::Log::SetEchoToStderr(false);
    std::vector<engine::LogMessage> seen;
    int id = engine::Log::AddListener([&](const engine::LogMessage& m) { seen.push_back(m); });
    engine::Log::Warning("careful");
    engine::Log::LogException(engine::Exception("boom"));
    engine::Log::RemoveListener(id);
    engine::Log::Error("unseen");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, engine::LogType::Warning);
    EXPECT_EQ(seen[1].type, engine::LogType::Exception);
    EXPECT_EQ(seen[1].text, "boom");
    EXPECT_FALSE(seen[1].stackTrace.empty());
    // The error came after the listener was removed, yet it is still counted. The logged exception
    // is not part of this count, since it has a type of its own.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 1);
    engine::Log::SetEchoToStderr(true);
}

TEST(Log, ExcerptsAreOneBoundedLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string excerpt;
    };
    // In the malformed case, E6 94 is a three-byte character broken off by the '|' and ED A0 80
    // encodes a surrogate, so both are escaped byte by byte, while C3 A9 is a valid character and
    // passes unchanged. The suffix of a cut excerpt gives the length of the whole text, not of the
    // part removed.
    const std::vector<Case> cases = {
        {"plain", "ok|1", "ok|1"},
        {"line breaks and controls", "a\nb\r\tc\x01", "a\\nb\\r\\tc\\x01"},
        {"cut", std::string(300, 'a'), std::string(256, 'a') + "... (300 bytes)"},
        // A malformed lead byte must not carry the bytes after it (a line break among them) along.
        {"malformed UTF-8", "\xff\xff\x01\n\xe6\x94|\xed\xa0\x80\xc3\xa9", "\\xff\\xff\\x01\\n\\xe6\\x94|\\xed\\xa0\\x80\xc3\xa9"},
        // 85 three-byte characters fit in 256 bytes; the 86th is not split.
        {"cut between characters",
         [] {
             std::string s;
             for (int i = 0; i < 100; ++i) s += "消";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 85; ++i) s += "消";
             return s + "... (300 bytes)";
         }()},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Log::Excerpt(c.text), c.excerpt) << c.name;
}

// The file is bounded: past its limit it moves to "<file>.1" and starts again, each start marked and
// each entry time-stamped.
TEST(Log, TheFileIsTimeStampedMarkedAndRotated) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("log-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "log.txt").string();
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFilePath(path, 4096);
    // An entry line is a 32-character prefix, the text and a line break: 10 lines of 40 bytes and
    // 90 of 41 make 4090. The opening mark takes the total past 4096, so the file turns over
    // during this loop.
    for (int i = 0; i < 100; ++i) engine::Log::Info("entry " + std::to_string(i));
    engine::Log::SetFilePath(path, 4096);  // the next start of the program
    engine::Log::Info(std::string(300, 'x'));  // a long line before a short one leaves nothing behind
    engine::Log::Info("after the restart");
    engine::Log::SetFilePath("");
    engine::Log::SetEchoToStderr(true);

    auto lines = [](const fs::path& file) {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    };
    const std::vector<std::string> current = lines(path);
    const std::vector<std::string> previous = lines(path + ".1");
    EXPECT_LE(fs::file_size(path), 4096u);
    EXPECT_LE(fs::file_size(path + ".1"), 4096u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_NE(previous.front().find("log opened"), std::string::npos) << previous.front();
    EXPECT_NE(current.front().find("log continued"), std::string::npos) << current.front();
    // Opening the same path again adds a mark and keeps what was there, so the file ends with the
    // mark, the long line and the short one.
    EXPECT_NE(current[current.size() - 3].find("log opened"), std::string::npos);
    EXPECT_TRUE(current[current.size() - 2].ends_with(" [INFO] " + std::string(300, 'x')));
    EXPECT_TRUE(current.back().ends_with(" [INFO] after the restart")) << current.back();
    // "2024-05-01T12:34:56.789Z [INFO] ..."
    auto stamped = [](const std::string& line) {
        // A 'd' stands for a digit and other characters for themselves. A line must be longer than
        // the pattern, so a stamp without text fails.
        const std::string pattern = "dddd-dd-ddTdd:dd:dd.dddZ [INFO] ";
        if (line.size() <= pattern.size()) return false;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const bool digit = line[i] >= '0' && line[i] <= '9';
            if (pattern[i] == 'd' ? !digit : line[i] != pattern[i]) return false;
        }
        return true;
    };
    int next = -1;  // the entries run on across the turn, none lost
    // The older file is read first, so the numbers must rise by one across both files.
    for (const auto* file : {&previous, &current}) {
        for (const auto& line : *file) {
            if (line.rfind("=====", 0) == 0) continue;
            EXPECT_TRUE(stamped(line)) << line;
            const auto at = line.find("entry ");
            if (at == std::string::npos) continue;
            const int n = std::stoi(line.substr(at + 6));
            if (next >= 0) {
                EXPECT_EQ(n, next);
            }
            next = n + 1;
        }
    }
    EXPECT_EQ(next, 100);
    fs::remove_all(dir);
}
