#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr const char* kLatinFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjkFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FontFiles {
    std::string regular, bold;
};

// A string key looked up by a view, so that a look-up builds no string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

struct State {
    std::unordered_map<std::string, FontFiles> table;
    std::unordered_map<std::string, std::string> aliases;
    // (file, size, synthetic bold) → the font that serves it (possibly another file's when it was missing).
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
    std::vector<TTF_Font*> owned;
    // What Open answered for a name, by size and bold (size × 2 + bold): every text asks each frame,
    // and the answer only changes with the generation. Fonts that could not be opened are not kept.
    std::unordered_map<std::string, std::unordered_map<int, TTF_Font*>, NameHash, std::equal_to<>> answered;
    unsigned answeredGeneration = 0;
    std::set<std::string> reportedFiles, reportedNames;
    bool ttfFailed = false;
    unsigned generation = 1;

    State() { Builtins(); }
    void Builtins() {
        table[Fonts::kDefault] = {kLatinFile, kLatinBoldFile};
        table[Fonts::kFallback] = {kCjkFile, ""};
    }
};

State& S() {
    static State s;
    return s;
}

bool EnsureTtf() {
    auto& s = S();
    if (TTF_WasInit()) return true;
    if (s.ttfFailed) return false;
    if (TTF_Init() != 0) {
        s.ttfFailed = true;
        Log::Error(std::string("Text: the font library could not start (") + TTF_GetError() +
                   "); text measures with built-in metrics and is not drawn");
        return false;
    }
    return true;
}

// Follows aliases to a registered name; empty when the chain ends nowhere.
std::string Resolve(const std::string& name) {
    auto& s = S();
    std::string n = name;
    for (int hops = 0; hops < 16; ++hops) {
        if (s.table.count(n)) return n;
        auto it = s.aliases.find(n);
        if (it == s.aliases.end()) break;
        n = it->second;
    }
    return {};
}

TTF_Font* OpenFile(const std::string& file, int size, bool syntheticBold) {
    auto& s = S();
    auto key = std::make_tuple(file, size, syntheticBold);
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (f) {
        TTF_SetFontKerning(f, 0);  // layout adds glyph advances; drawing must match it
        // Light hinting snaps heights only. The fonts' own hinting programs redraw some pixel sizes
        // (DejaVu's digits at 15 and 19 px came out with serifs), so a label would change its face
        // with the window size.
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (syntheticBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        s.owned.push_back(f);
    }
    s.open[key] = f;
    return f;
}

}  // namespace

void Fonts::Register(const std::string& name, const std::string& file, const std::string& boldFile) {
    S().table[name] = {file, boldFile};
    S().aliases.erase(name);
    ++S().generation;
}

void Fonts::Alias(const std::string& name, const std::string& target) {
    if (name == target) return;
    S().aliases[name] = target;
    ++S().generation;
}

std::string Fonts::FileFor(const std::string& name, bool bold) {
    auto& s = S();
    std::string n = Resolve(name);
    if (n.empty()) {
        if (s.reportedNames.insert(name).second)
            Log::Warning("Text: unknown font \"" + name + "\"; the default font stands in");
        n = kDefault;
    }
    const FontFiles& f = s.table[n];
    return bold && !f.bold.empty() ? f.bold : f.regular;
}

_TTF_Font* Fonts::Open(const std::string& name, int size, bool bold) {
    if (!EnsureTtf()) return nullptr;
    auto& s = S();
    size = std::clamp(size, 1, 512);
    if (s.answeredGeneration != s.generation) {
        s.answered.clear();
        s.answeredGeneration = s.generation;
    }
    const int sizeKey = size * 2 + (bold ? 1 : 0);
    auto named = s.answered.find(std::string_view(name));
    if (named != s.answered.end())
        if (auto it = named->second.find(sizeKey); it != named->second.end()) return it->second;
    TTF_Font* f = OpenUncached(name, size, bold);
    if (f) {
        if (named == s.answered.end()) named = s.answered.emplace(name, std::unordered_map<int, TTF_Font*>()).first;
        named->second[sizeKey] = f;
    }
    return f;
}

_TTF_Font* Fonts::OpenUncached(const std::string& name, int size, bool bold) {
    auto& s = S();
    std::string file = FileFor(name, bold);
    bool synthetic = bold && file == FileFor(name, false);
    auto key = std::make_tuple(file, size, synthetic);
    if (auto it = s.open.find(key); it != s.open.end() && it->second) return it->second;
    if (TTF_Font* f = OpenFile(file, size, synthetic)) return f;
    if (s.reportedFiles.insert(file).second)
        Log::Error("Text: font file " + file + " cannot be read (" + TTF_GetError() +
                   "); a fallback font stands in");
    // Stand-ins, once per size: the default font, then the CJK font.
    for (const char* standIn : {kDefault, kFallback}) {
        const FontFiles& sf = s.table[standIn];
        if (sf.regular == file) continue;
        TTF_Font* f = OpenFile(sf.regular, size, bold);
        if (!f && s.reportedFiles.insert(sf.regular).second)
            Log::Error("Text: font file " + sf.regular + " cannot be read either");
        if (f) {
            s.open[key] = f;
            return f;
        }
    }
    return nullptr;
}

_TTF_Font* Fonts::OpenFallback(int size, bool bold) {
    return Open(kFallback, size, bold);
}

void Fonts::Shutdown() {
    auto& s = S();
    for (TTF_Font* f : s.owned) TTF_CloseFont(f);
    s.owned.clear();
    s.open.clear();
    s.answered.clear();
    s.table.clear();
    s.aliases.clear();
    s.reportedFiles.clear();
    s.reportedNames.clear();
    s.Builtins();
    ++s.generation;
    if (TTF_WasInit()) TTF_Quit();
}

unsigned Fonts::generation() {
    return S().generation;
}

}  // namespace engine
