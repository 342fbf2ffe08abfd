/*
 * Feeds errors to the crash reporting component, directly or through the engine's log, and reads
 * back the report file it writes, one JSON object per line. The service key comes from an
 * environment variable that SetUp fills before the game starts, since start-up decides from it
 * whether reporting is on. Tests check which messages become reports, how they are tagged, and
 * that the key appears neither in the file nor in the log. The last test removes the key and also
 * tries reporters for two kinds of address.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/services/ZandoltEngineCrashlytics.h"

using engine::LogType;
using game::ZandoltEngineCrashlytics;

namespace {

// Besides switching reporting on, this text is searched for in the file and the log, so it must be
// something that would not turn up there by chance.
constexpr const char* kKey = "Ab3dE5fG7hJ9kL1mN3pQ5";

class ZandoltEngineCrashlyticsTest : public starttest::RunningServicesTest {
  protected:
    void SetUp() override {
        RunningServicesTest::SetUp();
        setenv("CASTRA_CRASH_API_KEY", kKey, 1);
    }
    // The environment belongs to the whole process; a variable left set would turn reporting on
    // for tests that run later.
    void TearDown() override {
        unsetenv("CASTRA_CRASH_API_KEY");
        RunningServicesTest::TearDown();
    }
    // Searches the scene's objects instead of asking the injector, and throws when none is found
    // so that the test stops with a clear message.
    ZandoltEngineCrashlytics& Crash() {
        auto found = engine::FindObjectsOfType<ZandoltEngineCrashlytics>();
        if (found.empty()) throw std::runtime_error("no crash reporting on the engine object");
        return *found.front();
    }
    static std::string ReportFile() {
        return (std::filesystem::path(engine::Paths::DataDirectory()) / ZandoltEngineCrashlytics::REPORT_FILE)
            .string();
    }
    // A missing file gives an empty list, because the first read fails at once. A line that is not
    // valid JSON throws and fails the test.
    static std::vector<nlohmann::json> Reports() {
        std::vector<nlohmann::json> reports;
        std::ifstream in(ReportFile());
        for (std::string line; std::getline(in, line);) reports.push_back(nlohmann::json::parse(line));
        return reports;
    }
    static std::string FileText() {
        std::ifstream in(ReportFile());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Ten calls should add six reports: one repeats an earlier stack, and three are of kinds that are
// left out.
TEST_F(ZandoltEngineCrashlyticsTest, EachStackIsReportedOnceWithItsKindAndTheErrorsBeforeIt) {
    StartGame();
    ZandoltEngineCrashlytics& crash = Crash();
    // Start-up may already have written reports, so only the growth is compared and the earlier
    // entries are cut off below.
    const size_t before = Reports().size();
    crash.HandleException("Wall missing", "at Wall::Build", LogType::Error);
    crash.HandleException("Wall missing", "at Wall::Build", LogType::Error);
    crash.HandleException("Slow frame", "at Frame::Run", LogType::Warning);
    crash.HandleException("Gate broke", "at Gate::Hit", LogType::Exception);
    // Never reported: a JSON formatting warning, plain lines and asserts.
    crash.HandleException("improper JSON formatting: x", "at Json::Read", LogType::Warning);
    crash.HandleException("Loading>>>", "at Engine::Start", LogType::Log);
    crash.HandleException("assert", "at Assert::Fail", LogType::Assert);
    // The games plugin's banner goes, the part from its keyword on stays.
    crash.HandleException("*** [Play Games Plugin DLL] 12:00 ERROR no sign-in", "at Gpg::A", LogType::Error);
    crash.HandleException("!!! [Play Games Plugin DLL] 12:00 WARNING slow", "at Gpg::B", LogType::Warning);
    crash.HandleException("*** [Play Games Plugin DLL] no keyword", "at Gpg::C", LogType::Error);

    std::vector<nlohmann::json> reports = Reports();
    ASSERT_EQ(reports.size() - before, 6u);
    reports.erase(reports.begin(), reports.begin() + static_cast<long>(before));
    struct Expected {
        const char* message;
        std::vector<std::string> tags;
    };
    // ErrorCount is the number of errors reported before this entry. "Wall missing" has 0, its
    // repeat adds nothing, and the warning after it has 1. "Gate broke" also has 1, because the
    // warning did not count, but as an exception it raises the next entry to 2.
    const std::vector<Expected> expected = {
        {"Wall missing", {"Error", "ErrorCount_0", "Android"}},
        {"Slow frame", {"Warning", "ErrorCount_1", "Android"}},
        {"Gate broke", {"Exception", "ErrorCount_1", "Android"}},
        {"[Play Games Plugin DLL] ERROR no sign-in", {"Error", "ErrorCount_2", "Android"}},
        {"[Play Games Plugin DLL] WARNING slow", {"Warning", "ErrorCount_3", "Android"}},
        {"*** [Play Games Plugin DLL] no keyword", {"Error", "ErrorCount_3", "Android"}}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i]["message"], expected[i].message);
        EXPECT_EQ(reports[i]["tags"].get<std::vector<std::string>>(), expected[i].tags);
        EXPECT_TRUE(reports[i]["customData"].empty());
    }
    // The four are "Wall missing", "Gate broke" and the two plugin errors; neither warnings nor
    // the repeat moved the counter.
    EXPECT_EQ(crash.logErrorCounter, 4);
}

// Goes through the real log instead of calling the handler, so the stack is the one the engine
// attaches.
TEST_F(ZandoltEngineCrashlyticsTest, LoggedErrorsReachTheReportsAnonymouslyAndWithoutTheKey) {
    StartGame();
    // One call site in a loop gives the same stack three times, which is why a single report is
    // expected.
    for (int i = 0; i < 3; ++i) engine::Log::Error("The same error from the same place");
    Step(1);
    int same = 0;
    for (const nlohmann::json& report : Reports()) {
        // Other messages may have been reported during start-up, so only this one is counted.
        if (report["message"] != "The same error from the same place") continue;
        ++same;
        EXPECT_EQ(report["user"]["id"], engine::Device::UniqueIdentifier());
        EXPECT_EQ(report["user"]["anonymous"], true);
        EXPECT_EQ(report["appVersion"], engine::Device::ApplicationVersion());
        EXPECT_FALSE(report["stackTrace"].get<std::string>().empty());
    }
    EXPECT_EQ(same, 1);
    EXPECT_EQ(FileText().find(kKey), std::string::npos);
    for (const auto& l : lines) EXPECT_EQ(l.text.find(kKey), std::string::npos) << l.text;
}

TEST_F(ZandoltEngineCrashlyticsTest, WithoutAKeyOrWithAPlainHttpAddressNothingIsReported) {
    // Undoes what SetUp set, and has to come before StartGame, when the key is read.
    unsetenv("CASTRA_CRASH_API_KEY");
    StartGame();
    EXPECT_EQ(Count("CRASH REPORTS - No key set: crash reports are off"), 1);
    engine::Log::Error("Nobody hears this");
    Step(1);
    EXPECT_FALSE(std::filesystem::exists(ReportFile()));

    ForgetLines();
    // The plain http address yields the reporter that does nothing, and the logged address ends
    // before the question mark, so the query with its key stays out of the log.
    auto reporter = ZandoltEngineCrashlytics::MakeReporter(kKey, "http://crash.example.com/api?key=secret");
    EXPECT_NE(dynamic_cast<game::NullCrashReporter*>(reporter.get()), nullptr);
    EXPECT_EQ(Count("CRASH REPORTS - The service address is not https, crash reports are off: "
                    "http://crash.example.com/api"),
              1);
    // The same key with an https address gives the file reporter, which shows that the scheme
    // alone made the difference.
    EXPECT_NE(dynamic_cast<game::FileCrashReporter*>(
                  ZandoltEngineCrashlytics::MakeReporter(kKey, "https://crash.example.com/api").get()),
              nullptr);
}

}  // namespace
