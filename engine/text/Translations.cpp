/*
 * Looks up texts by term in per-language tables that all live in one shared state. A lookup goes
 * through Find, which refuses malformed codes and has the language's JSON file read on first use.
 * Terms added from code go into the same map as the file's and win over them, whichever comes
 * first. Changing the language stores the new code and then calls the listeners in the order they
 * were added.
 */
#include "engine/text/Translations.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kFirstLanguage = "en";
constexpr size_t kMaxCodeLength = 35;
// Skipped entries named in the error line of a table; the rest are counted.
constexpr size_t kNamedSkippedEntries = 5;

struct Language {
    // Kept apart from terms, which AddTable may fill before the file has been read.
    bool fileRead = false;
    std::unordered_map<std::string, std::string> terms;
};

struct State {
    std::string current = kFirstLanguage;
    std::unordered_map<std::string, Language> languages;
    std::set<std::pair<std::string, std::string>> reportedMissing;  // (language, term)
    std::set<std::string> refusedCodes;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextListenerId = 1;
};

State& S() {
    static State state;
    return state;
}

fs::path TablesDirectory() {
    return fs::path(Paths::AssetsDirectory()) / "translations";
}

// Neither dots nor slashes pass, so a code followed by ".json" names a file directly in the
// tables' folder.
bool IsCodeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool IsValidCode(const std::string& code) {
    return !code.empty() && code.size() <= kMaxCodeLength &&
           std::all_of(code.begin(), code.end(), IsCodeChar);
}

// Reports a refused code once.
bool CheckCode(const std::string& code) {
    if (IsValidCode(code)) return true;
    // insert tells whether the code is new to the set, so a code asked for every frame logs one
    // line until Reset.
    if (S().refusedCodes.insert(code).second) {
        Log::Error("Refusing the language code \"" + code +
                   "\": only letters, digits, '-' and '_' are allowed");
    }
    return false;
}

void ReadTable(const std::string& code, Language& language) {
    // Set before anything can fail: a missing or broken file is tried once, not at every lookup,
    // until Reset clears the state.
    language.fileRead = true;
    const fs::path path = TablesDirectory() / (code + ".json");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        // A language supplied wholly through AddTable needs no file, so only one without terms is
        // worth a warning.
        if (language.terms.empty())
            Log::Warning("No translation table for \"" + code + "\" at " + path.string());
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Cannot open the translation table " + path.string());
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Cannot read the translation table " + path.string() + ": " + e.what());
        return;
    }
    if (!table.is_object()) {
        Log::Error("The translation table " + path.string() + " is not a JSON object");
        return;
    }
    std::vector<std::string> skipped;
    for (const auto& [term, value] : table.items()) {
        if (!value.is_string()) {
            skipped.push_back(term);
            continue;
        }
        // Terms added from code stay.
        language.terms.emplace(term, value.get<std::string>());
    }
    if (skipped.empty()) return;
    std::ostringstream line;
    line << "The translation table " << path.string() << " has " << skipped.size()
         << " entries that are not texts, skipped:";
    // With 7 skipped entries the line gives the count 7, names the first five and ends in dots;
    // with 5 it names them all and has no dots.
    for (size_t i = 0; i < skipped.size() && i < kNamedSkippedEntries; ++i)
        line << " \"" << skipped[i] << "\"";
    if (skipped.size() > kNamedSkippedEntries) line << " ...";
    Log::Error(line.str());
}

// The terms of a valid code, reading its file the first time.
const std::unordered_map<std::string, std::string>& TermsOf(const std::string& code) {
    // Creates an empty entry for a code seen for the first time. References to map elements
    // survive later insertions, so the returned terms stay valid until Reset.
    Language& language = S().languages[code];
    if (!language.fileRead) ReadTable(code, language);
    return language.terms;
}

// Gives null for a refused code as well as for a missing term. The pointer leads into the table
// itself, so callers copy the text rather than keep the pointer.
const std::string* Find(const std::string& term, const std::string& code) {
    if (!CheckCode(code)) return nullptr;
    const auto& terms = TermsOf(code);
    const auto it = terms.find(term);
    return it == terms.end() ? nullptr : &it->second;
}

bool IsListening(int id) {
    const auto& listeners = S().listeners;
    return std::any_of(listeners.begin(), listeners.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

}  // namespace

void Translations::SetLanguage(const std::string& code) {
    if (!CheckCode(code) || code == S().current) return;
    // Stored before the listeners run, so that a listener calling Get already receives the new
    // language's texts.
    S().current = code;
    // A listener may add or remove listeners; each one listening before the change and still
    // listening when its turn comes is called once.
    const auto listeners = S().listeners;
    for (const auto& [id, listener] : listeners) {
        // The loop walks a copy, so a listener removed by an earlier one is still in it and has to
        // be checked against the live list. The copy also keeps a listener's function alive while
        // it removes itself.
        if (!IsListening(id)) continue;
        try {
            listener();
        } catch (const std::exception& e) {
            Log::LogException(e);
        }
    }
}

std::string Translations::CurrentLanguage() {
    return S().current;
}

std::string Translations::Get(const std::string& term) {
    const std::string code = S().current;
    if (const std::string* text = Find(term, code)) return *text;
    if (S().reportedMissing.emplace(code, term).second) {
        Log::Warning("No translation of \"" + term + "\" in \"" + code + "\"");
    }
    return term;
}

std::optional<std::string> Translations::TryGet(const std::string& term, const std::string& language) {
    if (const std::string* text = Find(term, language)) return *text;
    return std::nullopt;
}

// May read the current language's file like Get does, but a missing term is not reported.
bool Translations::HasTerm(const std::string& term) {
    return Find(term, S().current) != nullptr;
}

std::vector<std::string> Translations::AvailableLanguages() {
    std::set<std::string> codes;
    for (const auto& [code, language] : S().languages) {
        // A mere lookup leaves an entry without terms behind, which does not make the language
        // available.
        if (!language.terms.empty()) codes.insert(code);
    }
    std::error_code ec;
    // A missing or unreadable folder sets ec and ends the loop, leaving the codes found so far.
    // Files are listed by name without being parsed, and the set merges a code that has both a
    // file and added terms.
    for (fs::directory_iterator it(TablesDirectory(), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (path.extension() != ".json" || !it->is_regular_file(ec)) continue;
        const std::string code = path.stem().string();
        if (IsValidCode(code)) codes.insert(code);
    }
    return {codes.begin(), codes.end()};
}

void Translations::AddTable(const std::string& code, const std::map<std::string, std::string>& terms) {
    if (!CheckCode(code)) return;
    auto& table = S().languages[code].terms;
    // Assignment replaces a text the file or an earlier call gave, so the latest call wins.
    // Listeners are not told.
    for (const auto& [term, text] : terms) table[term] = text;
}

int Translations::AddLanguageChangedListener(std::function<void()> listener) {
    const int id = S().nextListenerId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Translations::RemoveLanguageChangedListener(int id) {
    auto& listeners = S().listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [id](const auto& entry) { return entry.first == id; }),
                    listeners.end());
}

void Translations::Reset() {
    // Ids keep growing so that a stale id never removes a listener added after the reset.
    const int nextId = S().nextListenerId;
    S() = State{};
    S().nextListenerId = nextId;
}

}  // namespace engine
