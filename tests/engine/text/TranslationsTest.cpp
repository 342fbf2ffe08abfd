/*
 * Checks the translation lookup against real JSON tables written to a temporary assets folder.
 * Each test starts with fresh tables, points the engine's paths at them and resets the translation
 * state, which is static and would otherwise leak from one test into the next. Lookups then go
 * through the current language or a named one, while the log's counters show how often a problem
 * was reported. Tables can also come from code, and listeners are told when the language changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/text/Translations.h"

namespace {

namespace fs = std::filesystem;
using engine::Translations;

// An assets folder of its own with a few tables.
class TranslationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so two tests of this fixture never share a
        // folder, even when they run in separate processes at once.
        assets_ = fs::temp_directory_path() /
                  ("translations-test-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left behind; a folder that does not exist is
        // no error here.
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "translations");
        Write("en.json", R"({"GREETING/hello": "Hello", "GREETING/bye": "Goodbye"})");
        Write("zh-CN.json", R"({"GREETING/hello": "你好"})");
        // A file that is no table: the tests of AvailableLanguages expect it to be passed over
        // without a warning or an error.
        Write("README.md", "not a table");
        engine::Paths::SetAssetsDirectory(assets_.string());
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        // Comes after the new folder is set, so nothing read from an earlier test's folder is
        // kept.
        Translations::Reset();
    }

    void TearDown() override {
        Translations::Reset();
        engine::Paths::SetAssetsDirectory("");
        engine::Log::SetEchoToStderr(true);
        fs::remove_all(assets_);
    }

    // Writes relative to the assets folder, and "." puts the file beside the translations folder
    // instead of in it. The stream is a temporary that closes at the end of the statement, so the
    // content is on disk before the next lookup; binary mode keeps the bytes as given.
    void Write(const std::string& name, const std::string& content, const fs::path& folder = "translations") {
        std::ofstream(assets_ / folder / name, std::ios::binary) << content;
    }

    static int Count(engine::LogType type) { return engine::Log::Count(type); }

    fs::path assets_;
};

TEST_F(TranslationsTest, ReadsTheTableOfEachLanguage) {
    EXPECT_EQ(Translations::CurrentLanguage(), "en");
    EXPECT_EQ(Translations::Get("GREETING/hello"), "Hello");
    Translations::SetLanguage("zh-CN");
    EXPECT_EQ(Translations::CurrentLanguage(), "zh-CN");
    EXPECT_EQ(Translations::Get("GREETING/hello"), "你好");
    EXPECT_TRUE(Translations::HasTerm("GREETING/hello"));
    // HasTerm asks the current language alone: the term exists in "en", but that does not count
    // while "zh-CN" is set.
    EXPECT_FALSE(Translations::HasTerm("GREETING/bye"));
    EXPECT_EQ(Translations::TryGet("GREETING/bye", "en"), "Goodbye");
    EXPECT_EQ(Translations::TryGet("GREETING/bye", "zh-CN"), std::nullopt);
    EXPECT_EQ(Translations::AvailableLanguages(), (std::vector<std::string>{"en", "zh-CN"}));
    EXPECT_EQ(Count(engine::LogType::Error) + Count(engine::LogType::Warning), 0);
}

TEST_F(TranslationsTest, MissingTermShowsTheTermAndWarnsOncePerLanguage) {
    EXPECT_EQ(Translations::Get("GREETING/unknown"), "GREETING/unknown");
    EXPECT_EQ(Translations::Get("GREETING/unknown"), "GREETING/unknown");
    EXPECT_EQ(Count(engine::LogType::Warning), 1);
    Translations::SetLanguage("zh-CN");
    EXPECT_EQ(Translations::Get("GREETING/unknown"), "GREETING/unknown");
    // The log is not reset in between, so the counts add up: one warning for "en" and one for
    // "zh-CN" make 2.
    EXPECT_EQ(Count(engine::LogType::Warning), 2);

    // A language without a table says so once, besides the missing term.
    Translations::SetLanguage("fr");
    EXPECT_EQ(Translations::Get("GREETING/hello"), "GREETING/hello");
    EXPECT_EQ(Translations::Get("GREETING/hello"), "GREETING/hello");
    // The 2 from before, one for the missing "fr" table and one for the missing term make 4; the
    // repeated Get adds none.
    EXPECT_EQ(Count(engine::LogType::Warning), 4);
    EXPECT_EQ(Count(engine::LogType::Error), 0);
}

TEST_F(TranslationsTest, BadTablesLogOneErrorAndTheRestLoads) {
    struct Case {
        const char* content;
        std::vector<std::string> loaded;  // terms that still load
    };
    // Broken syntax, an empty file, a root that is no object and an invalid UTF-8 byte cost the
    // whole table. In the fifth case the root is fine, so only the entries whose value is no
    // string are dropped: four bad entries, yet still a single error.
    const std::vector<Case> cases = {
        {R"({"a": "A", "b": )", {}},
        {"", {}},
        {R"(["a", "b"])", {}},
        {R"("just text")", {}},
        {R"({"a": "A", "b": 5, "c": null, "d": {"x": "y"}, "e": ["E"], "f": "F"})", {"a", "f"}},
        {"{\"a\": \"A\", \"b\": \"\xFF\"}", {}},
    };
    for (const Case& c : cases) {
        // Without this the "de" table of the previous case would still be remembered and the newly
        // written file never read.
        Translations::Reset();
        engine::Log::Reset();
        Write("de.json", c.content);
        // Only "a" and "f" occur in the loaded lists, so the two expected values cover them.
        for (const std::string& term : c.loaded)
            EXPECT_EQ(Translations::TryGet(term, "de"), term == "a" ? "A" : "F");
        EXPECT_FALSE(Translations::TryGet("b", "de").has_value()) << c.content;
        EXPECT_FALSE(Translations::TryGet("c", "de").has_value()) << c.content;
        EXPECT_EQ(Count(engine::LogType::Error), 1) << c.content;
        // The other tables are untouched and the bad one is not read again.
        EXPECT_EQ(Translations::TryGet("GREETING/hello", "en"), "Hello");
        EXPECT_FALSE(Translations::TryGet("b", "de").has_value());
        EXPECT_EQ(Count(engine::LogType::Error), 1) << c.content;
    }
}

TEST_F(TranslationsTest, TermsAddedFromCodeWinOverTheFile) {
    // Added before the first lookup, so the code's terms must hold however late the file is read.
    // Terms are merged one by one: "GREETING/bye" is not in this table and still comes from the
    // file.
    Translations::AddTable("en", {{"GREETING/hello", "Hi"}, {"GREETING/new", "New"}});
    EXPECT_EQ(Translations::Get("GREETING/hello"), "Hi");
    EXPECT_EQ(Translations::Get("GREETING/bye"), "Goodbye");
    EXPECT_EQ(Translations::Get("GREETING/new"), "New");
    // A second table for the same language adds to the first and again wins over the file's value.
    Translations::AddTable("en", {{"GREETING/bye", "Bye"}});
    EXPECT_EQ(Translations::Get("GREETING/bye"), "Bye");

    // A language known only from code is available and has no file to miss.
    Translations::AddTable("pt-BR", {{"GREETING/hello", "Olá"}});
    EXPECT_EQ(Translations::TryGet("GREETING/hello", "pt-BR"), "Olá");
    // The languages come back sorted, with those from files and those from code in one list.
    EXPECT_EQ(Translations::AvailableLanguages(), (std::vector<std::string>{"en", "pt-BR", "zh-CN"}));
    EXPECT_EQ(Count(engine::LogType::Warning) + Count(engine::LogType::Error), 0);
}

TEST_F(TranslationsTest, LanguageCodesNeverLeaveTheTablesFolder) {
    // Lies one level above the tables, exactly where "../secret" would lead, so a code used as a
    // path unchecked would find "leaked" and fail the test.
    Write("secret.json", R"({"GREETING/hello": "leaked"})", ".");
    for (const std::string code : {"../secret", "..", "", "a/b", "a\\b", "en.json", "en\n", "zh CN"}) {
        engine::Log::Reset();
        Translations::SetLanguage(code);
        EXPECT_EQ(Translations::CurrentLanguage(), "en") << code;
        EXPECT_EQ(Translations::TryGet("GREETING/hello", code), std::nullopt) << code;
        Translations::AddTable(code, {{"GREETING/hello", "x"}});
        // The three calls with the same bad code log one error between them, not one each.
        EXPECT_EQ(Count(engine::LogType::Error), 1) << code;
    }
    // The tables added under bad codes went nowhere: "en" still has the file's value and no new
    // language appeared.
    EXPECT_EQ(Translations::Get("GREETING/hello"), "Hello");
    EXPECT_EQ(Translations::AvailableLanguages(), (std::vector<std::string>{"en", "zh-CN"}));
}

TEST_F(TranslationsTest, ListenersHearEachChangeOfLanguage) {
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference; the real id is stored
    // below, before any change of language calls that listener.
    int second = 0;
    const int first = Translations::AddLanguageChangedListener([&] {
        heard.push_back("first:" + Translations::CurrentLanguage());
        Translations::RemoveLanguageChangedListener(second);  // removed before its turn
    });
    second = Translations::AddLanguageChangedListener([&] { heard.push_back("second"); });
    // An exception must not stop the round: it is logged, and the listener after this one is still
    // called.
    Translations::AddLanguageChangedListener([] { throw std::runtime_error("listener failed"); });
    Translations::AddLanguageChangedListener([&] { heard.push_back("last"); });

    Translations::SetLanguage("en");  // no change
    EXPECT_TRUE(heard.empty());
    Translations::SetLanguage("zh-CN");
    // The first entry shows that the new language is already current when listeners run. "second"
    // is absent, since a removal during the round takes effect at once.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:zh-CN", "last"}));
    EXPECT_EQ(Count(engine::LogType::Exception), 1);

    Translations::RemoveLanguageChangedListener(first);
    Translations::SetLanguage("en");
    // Only "last" is added this time, because the first listener is now gone as well.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:zh-CN", "last", "last"}));
}

TEST_F(TranslationsTest, ResetForgetsEverything) {
    int calls = 0;
    const int id = Translations::AddLanguageChangedListener([&] { ++calls; });
    Translations::AddTable("en", {{"GREETING/hello", "Hi"}});
    Translations::SetLanguage("zh-CN");
    // Makes the missing term count as already reported for "zh-CN", which the end of the test
    // relies on.
    Translations::Get("GREETING/unknown");
    Translations::Reset();

    EXPECT_EQ(Translations::CurrentLanguage(), "en");
    EXPECT_EQ(Translations::Get("GREETING/hello"), "Hello");
    Translations::SetLanguage("zh-CN");
    // The one call came from the change before the reset; the change just made did not reach the
    // old listener.
    EXPECT_EQ(calls, 1);
    // Ids given before the reset never match a listener added after it.
    int later = 0;
    Translations::AddLanguageChangedListener([&] { ++later; });
    // If ids started over after a reset, this old id could match the new listener and remove it,
    // leaving later at 0.
    Translations::RemoveLanguageChangedListener(id);
    Translations::SetLanguage("en");
    EXPECT_EQ(later, 1);
    // Clears the log's counts only. The warning counted below therefore shows that the reset also
    // forgot which terms had been reported; otherwise the count would be 0.
    engine::Log::Reset();
    Translations::SetLanguage("zh-CN");
    Translations::Get("GREETING/unknown");
    EXPECT_EQ(Count(engine::LogType::Warning), 1);
}

}  // namespace
