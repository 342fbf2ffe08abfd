/*
 * Checks the process-wide Device state: the identifier kept on disk, locale parsing, settings that
 * can be overridden, and the filter in front of opening an address. The fixture points the data
 * directory at a scratch folder through an environment variable, so the identifier file can be
 * read and broken directly. Device::Reset plays the part of a restart: the file stays while
 * settings go back to their defaults. Failures are observed through the Log counters, compared
 * before and after a call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::Device;
using engine::Log;
using engine::LogType;

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("device-test-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. The folder is not created
        // here, so the first identifier test starts without one.
        fs::remove_all(dir_);
        ::setenv("ENGINE_DEVICE_TEST_DIR", dir_.c_str(), 1);
        engine::Paths::Configure("engine-game", "ENGINE_DEVICE_TEST_DIR");
        Device::Reset();
        Log::Reset();
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Device::Reset();
        // The Paths settings outlive the fixture, so the usual names are put back for later tests
        // in the same process.
        engine::Paths::Configure("engine-game", "ENGINE_DATA_DIR");
        ::unsetenv("ENGINE_DEVICE_TEST_DIR");
        fs::remove_all(dir_);
        Log::SetEchoToStderr(true);
    }

    // Reads up to the first whitespace, so a trailing newline does not matter; a missing file
    // gives an empty string.
    std::string KeptId() const {
        std::ifstream in(dir_ / "device-id");
        std::string id;
        in >> id;
        return id;
    }

    fs::path dir_;
};

MATCHER(IsDeviceId, "32 lower-case hex digits") {
    return arg.size() == 32 && arg.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKept) {
    std::string id = Device::UniqueIdentifier();
    EXPECT_THAT(id, IsDeviceId());
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(KeptId(), id);
    Device::Reset();  // a new run reads the kept one
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(Log::Count(LogType::Warning), 0);
}

TEST_F(DeviceTest, BrokenIdentifierFileIsReplacedWithALogLine) {
    std::string previous;
    // In turn: empty, wrong characters, the right length in upper case, and lower-case digits but
    // only 31 of them.
    for (const char* broken :
         {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
        SCOPED_TRACE(broken);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "device-id", std::ios::trunc) << broken;
        // Without this, an identifier remembered from the previous pass could hide the broken
        // file.
        Device::Reset();
        int warnings = Log::Count(LogType::Warning);
        std::string id = Device::UniqueIdentifier();
        EXPECT_THAT(id, IsDeviceId());
        // Trivially true on the first pass, where previous is empty; later passes show that a
        // fresh identifier is made each time.
        EXPECT_NE(id, previous);
        EXPECT_EQ(KeptId(), id);
        EXPECT_EQ(Log::Count(LogType::Warning), warnings + 1);
        previous = id;
    }
}

TEST_F(DeviceTest, LanguageOfLocale) {
    // Only Chinese keeps its region; encoding and modifier are dropped, so fr_FR.UTF-8@euro gives
    // fr. Names that hold no language, path-like text included, give en.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},   {"zh_TW", "zh-TW"}, {"zh", "zh"},         {"en_US", "en"},
        {"fr_FR.UTF-8@euro", "fr"}, {"de", "de"},       {"pt_BR.utf8", "pt"}, {"C", "en"},
        {"C.UTF-8", "en"},          {"POSIX", "en"},    {"", "en"},           {"../../x", "en"},
    };
    for (const auto& [locale, tag] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), tag) << locale;
}

TEST_F(DeviceTest, SystemLanguageTakesTheFirstLocaleVariableSet) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // An optional keeps a variable that was unset apart from one set to an empty text.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(names[i])) saved[i] = v;

    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL is set but empty, which counts as unset, so LC_MESSAGES decides ahead of LANG.
    EXPECT_EQ(Device::SystemLanguage(), "fr");
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(Device::SystemLanguage(), "zh-CN");
    for (const char* n : names) ::unsetenv(n);
    EXPECT_EQ(Device::SystemLanguage(), "en");

    // All three are unset by now, so only those that had a value need restoring. The checks above
    // are EXPECTs, so a failed one still gets here.
    for (int i = 0; i < 3; ++i)
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
}

TEST_F(DeviceTest, SettingsAndClock) {
    EXPECT_EQ(Device::Model(), "Desktop");
    EXPECT_TRUE(Device::IsInternetReachable());
    // The two clocks are read at different moments and std::time gives whole seconds, hence the
    // tolerance.
    EXPECT_NEAR(Device::UtcNowSeconds(), static_cast<double>(std::time(nullptr)), 2.0);

    Device::SetModel("Phone 9");
    Device::SetApplicationVersion("1.4.2");
    Device::SetApplicationIdentifier("com.example.game");
    Device::SetInternetReachable(false);
    Device::SetClockOverride([] { return 1'700'000'000.5; });
    EXPECT_EQ(Device::Model(), "Phone 9");
    EXPECT_EQ(Device::ApplicationVersion(), "1.4.2");
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.example.game");
    EXPECT_FALSE(Device::IsInternetReachable());
    EXPECT_EQ(Device::UtcNowSeconds(), 1'700'000'000.5);

    Device::Reset();
    EXPECT_EQ(Device::Model(), "Desktop");
    EXPECT_TRUE(Device::IsInternetReachable());
    EXPECT_NEAR(Device::UtcNowSeconds(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST_F(DeviceTest, OpensOnlyHttpsAndMarketAddresses) {
    std::vector<std::string> opened;
    Device::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    // The scheme is matched without regard to case, but https with nothing after it is refused, as
    // is an address containing a line break.
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=1", true},
        {"market://details?id=com.example", true},
        {"HTTPS://store.example/", true},
        {"http://store.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://store.example/\n--help", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);
        int errors = Log::Count(LogType::Error);
        opened.clear();
        EXPECT_EQ(Device::OpenURL(url), accepted);
        // An accepted address reaches the hook once and unchanged, capitals included; a refused
        // one never reaches it and logs one error.
        EXPECT_EQ(opened, accepted ? std::vector<std::string>{url} : std::vector<std::string>{});
        EXPECT_EQ(Log::Count(LogType::Error), errors + (accepted ? 0 : 1));
    }
}

}  // namespace
