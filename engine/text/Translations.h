#pragma once
// Translated texts by term and language code.
//
// Each language has a table in <assets>/translations/<code>.json: one flat JSON object of
// term -> text. A table is read the first time a text of its language is asked for. A file that is
// not valid JSON, or entries that are not texts, are reported with one error line; every other
// table and entry still loads. Terms added from code take precedence over the file's.
//
// Language codes are letters, digits, "-" and "_" only (such as "en" or "zh-CN"); any other code is
// refused with an error line and never reaches the file system.
//
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Translations {
  public:
    // Makes `code` current and, when it differs from the current one, calls the listeners.
    static void SetLanguage(const std::string& code);
    // "en" until the game sets another.
    static std::string CurrentLanguage();

    // The text of `term` in the current language; a missing term yields the term itself and logs a
    // warning once per term and language.
    static std::string Get(const std::string& term);
    static std::optional<std::string> TryGet(const std::string& term, const std::string& language);
    static bool HasTerm(const std::string& term);

    // Codes that have a table file or terms added from code, sorted.
    static std::vector<std::string> AvailableLanguages();
    static void AddTable(const std::string& code, const std::map<std::string, std::string>& terms);

    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int id);

    // Forgets every table, listener and reported term and returns to the first language.
    static void Reset();
};

}  // namespace engine
