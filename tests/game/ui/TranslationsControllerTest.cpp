/*
 * Checks how the game picks, stores and applies its language. On waking, TranslationsController
 * builds its lookup tables from languagesAndroid, takes the choice stored in PlayerPrefs or else
 * Chinese, writes the result back, sets it in Translations and offers itself and the language
 * through ZandoltInjector. Further tests compare the translation tables with each other and check
 * what labels show. Everything the controller reads must therefore be in place before it wakes,
 * which is why objects are built inside a batch.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Translations.h"
#include "engine/ui/Text.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/GameLanguage.h"
#include "game/ui/TranslationTextUI.h"
#include "game/ui/TranslationsController.h"
#include "support/GameTest.h"

namespace {

using game::GameLanguage;
using game::TranslationsController;

// The phone's language for one test.
class SystemLocale {
  public:
    // LC_ALL outranks LANG and the other LC_ variables, so it alone decides the locale. The old
    // value is copied into a string first, because setenv may invalidate the pointer getenv
    // returned.
    explicit SystemLocale(const char* locale) {
        if (const char* old = std::getenv("LC_ALL")) saved_ = old;
        setenv("LC_ALL", locale, 1);
    }
    ~SystemLocale() {
        // An unset and an empty LC_ALL both leave saved_ empty and both end up unset; POSIX treats
        // the two alike.
        if (saved_.empty()) {
            unsetenv("LC_ALL");
        } else {
            setenv("LC_ALL", saved_.c_str(), 1);
        }
    }

  private:
    std::string saved_;
};

class Languages : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The tables and the current language are static, so they are reset on both sides of a
        // test to keep added terms and language changes from reaching the next one.
        engine::Translations::Reset();
    }
    void TearDown() override {
        engine::Translations::Reset();
        GameTest::TearDown();
    }
    // A controller woken with the game's languages and a French entry.
    TranslationsController* Create() {
        // The component wakes when the batch ends. Without the batch it would build its tables
        // before the French entry was in the list.
        engine::Engine::Get().BeginBatch();
        auto* c = engine::GameObject::Create("Translations")->AddComponent<TranslationsController>();
        c->languagesAndroid.push_back(std::make_shared<GameLanguage>("Français", "fr", "fr", "default"));
        engine::Engine::Get().EndBatch();
        return c;
    }
    static std::string Stored() {
        return engine::PlayerPrefs::GetString(TranslationsController::SELECTED_LANGUAGE);
    }
};

TEST_F(Languages, WithoutAStoredChoiceTheGameStartsInChineseWhateverThePhoneSpeaks) {
    struct Case {
        const char* locale;
        bool notFound;
    };
    // French is known through the entry Create adds and English through the game's own list;
    // German is in neither, so it alone sets systemLanguageNotFound. The language chosen is the
    // same in all three.
    for (Case c : {Case{"fr_FR.UTF-8", false}, Case{"en_GB.UTF-8", false}, Case{"de_DE.UTF-8", true}}) {
        SCOPED_TRACE(c.locale);
        // The round before stored zh-CN, and the next controller would take that as the player's
        // choice instead of starting without one.
        engine::PlayerPrefs::DeleteAll();
        // Must stand before Create, as the controller looks at the phone's language while it
        // wakes.
        SystemLocale locale(c.locale);
        TranslationsController* controller = Create();
        EXPECT_EQ(controller->currentLanguageKey(), "zh-CN");
        EXPECT_EQ(controller->systemLanguageNotFound, c.notFound);
        EXPECT_EQ(Stored(), "zh-CN");
        EXPECT_EQ(engine::Translations::CurrentLanguage(), "zh-CN");
        EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<TranslationsController>().get(), controller);
        EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<GameLanguage>(), controller->currentLanguage);
        // Gone at once, so that the next round's controller does not meet this one.
        engine::DestroyImmediate(&controller->gameObject());
    }
}

TEST_F(Languages, AStoredChoiceIsKeptAndAnUnknownOneFallsBackToChinese) {
    struct Case {
        const char* stored;
        const char* language;
    };
    for (Case c : {Case{"en", "en"}, Case{"fr", "fr"}, Case{"zh-CN", "zh-CN"}, Case{"tlh", "zh-CN"},
                   Case{"", "zh-CN"}}) {
        SCOPED_TRACE(c.stored);
        engine::PlayerPrefs::SetString(TranslationsController::SELECTED_LANGUAGE, c.stored);
        TranslationsController* controller = Create();
        EXPECT_EQ(controller->currentLanguageKey(), c.language);
        EXPECT_FALSE(controller->systemLanguageNotFound);
        // The fallback is written back too: after waking with tlh, the store holds zh-CN.
        EXPECT_EQ(Stored(), c.language);
        engine::DestroyImmediate(&controller->gameObject());
    }
}

TEST_F(Languages, AChangeIsStoredDurablyAtOnce) {
    TranslationsController* controller = Create();
    controller->ChangeLanguageByKey("en");
    EXPECT_EQ(engine::Translations::CurrentLanguage(), "en");
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<GameLanguage>()->languageKey, "en");
    // Closing and reopening makes the next read come from what was saved; a value kept only in
    // memory would be lost here.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    EXPECT_EQ(Stored(), "en");
}

TEST_F(Languages, LaterEntriesReplaceEarlierOnesWithTheSameCodeOrPhoneLanguage) {
    engine::Engine::Get().BeginBatch();
    auto* controller = engine::GameObject::Create("Translations")->AddComponent<TranslationsController>();
    auto traditional = std::make_shared<GameLanguage>("繁體中文", "zh-TW", "zh-CN", "cjk");
    // Added after the game's own entries, so it wins where a key is shared.
    controller->languagesAndroid.push_back(traditional);
    engine::Engine::Get().EndBatch();
    EXPECT_EQ(controller->currentLanguage, traditional);
    // The game's zh-CN and en give two keys. The new entry adds zh-TW as a third language key, but
    // its phone language zh-CN is already taken, so it replaces that entry and the other table
    // stays at two.
    EXPECT_EQ(controller->languageKeyTable.size(), 3u);
    EXPECT_EQ(controller->systemLanguageTable.size(), 2u);
}

TEST_F(Languages, WithoutAnyLanguageTheChoiceStaysAsItIsAndNothingIsStored) {
    // Keeps the expected complaint out of the test output. The switch is global and has to be
    // turned on again.
    engine::Log::SetEchoToStderr(false);
    engine::Engine::Get().BeginBatch();
    auto* controller = engine::GameObject::Create("Translations")->AddComponent<TranslationsController>();
    controller->languagesAndroid.clear();
    engine::Engine::Get().EndBatch();
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(controller->currentLanguage, nullptr);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(TranslationsController::SELECTED_LANGUAGE));
    // What Reset left behind: without a language to apply, the controller does not touch
    // Translations.
    EXPECT_EQ(engine::Translations::CurrentLanguage(), "en");
}

// The terms of one of the game's table files.
std::set<std::string> TermsOf(const std::string& code) {
    std::ifstream file(engine::Paths::AssetsDirectory() + "/translations/" + code + ".json");
    std::set<std::string> terms;
    // The false turns exceptions off: a missing or malformed file gives a discarded value, which
    // is not an object. The EXPECT reports it without leaving the function, hence the separate
    // return of an empty set.
    nlohmann::json table = nlohmann::json::parse(file, nullptr, false);
    EXPECT_TRUE(table.is_object()) << code;
    if (!table.is_object()) return terms;
    for (auto it = table.begin(); it != table.end(); ++it) terms.insert(it.key());
    return terms;
}

TEST_F(Languages, EveryGameLanguageHasATextForEveryTerm) {
    std::vector<std::string> codes;
    for (const auto& language : TranslationsController::GameLanguages())
        codes.push_back(language->languageKey);
    ASSERT_EQ(codes, (std::vector<std::string>{"zh-CN", "en"}));
    const std::set<std::string> terms = TermsOf("en");
    // Without a lower bound an empty table would let the loops below pass without checking
    // anything.
    EXPECT_GE(terms.size(), 10u);
    // Taken before the lookups, so that the comparison at the end shows that none of them logged a
    // problem.
    int reports = engine::Log::Count(engine::LogType::Warning) + engine::Log::Count(engine::LogType::Error);
    for (const std::string& code : codes) {
        // Equal sets catch a term that is missing as well as one that exists in this language
        // alone.
        EXPECT_EQ(TermsOf(code), terms) << code;
        for (const std::string& term : terms) {
            auto text = engine::Translations::TryGet(term, code);
            // Stops here because the next line dereferences the result.
            ASSERT_TRUE(text) << term << " in " << code;
            EXPECT_FALSE(text->empty()) << term << " in " << code;
        }
    }
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning) + engine::Log::Count(engine::LogType::Error),
              reports);
}

TEST_F(Languages, ATermMissingInOneLanguageShowsTheTermThereAndIsReportedOnce) {
    engine::Translations::AddTable("en", {{"MAP/only_english", "Only in English"}});
    engine::Translations::SetLanguage("en");
    EXPECT_EQ(engine::Translations::Get("MAP/only_english"), "Only in English");
    engine::Translations::SetLanguage("zh-CN");
    int warnings = engine::Log::Count(engine::LogType::Warning);
    engine::Log::SetEchoToStderr(false);
    EXPECT_EQ(engine::Translations::Get("MAP/only_english"), "MAP/only_english");
    // The second lookup of the same term still falls back to the term itself but adds no second
    // warning.
    EXPECT_EQ(engine::Translations::Get("MAP/only_english"), "MAP/only_english");
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), warnings + 1);
    EXPECT_EQ(engine::Translations::Get("NORMAL/ok"), "确定");
}

TEST_F(Languages, TranslatedLabelsJoinTheirPartsAndTakeTheInterfaceFont) {
    engine::Translations::SetLanguage("en");
    struct Case {
        bool translateText, translateFont;
        const char* text;
        const char* font;
    };
    // The first case gives "[" + "Close" + "]"; with both switches off, neither the parts nor the
    // font reach the label.
    for (Case c : {Case{true, true, "[Close]", TranslationsController::INTERFACE_FONT},
                   Case{false, false, "as built", "default"}}) {
        engine::Engine::Get().BeginBatch();
        engine::GameObject* g = engine::GameObject::Create("Label");
        g->AddComponent<engine::Text>()->SetText("as built");
        auto* translation = g->AddComponent<game::TranslationTextUI>();
        translation->translateText = c.translateText;
        translation->translateFont = c.translateFont;
        translation->textPrevious = "[";
        translation->textLabel = "NORMAL/close";
        translation->textPost = "]";
        engine::Engine::Get().EndBatch();
        EXPECT_EQ(g->GetComponent<engine::Text>()->text(), c.text);
        EXPECT_EQ(g->GetComponent<engine::Text>()->font(), c.font);
    }
}

}  // namespace
