#include "engine/text/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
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

// One entry a pixel size and bold (size × 2 + bold), so that meeting a new size builds no key.
constexpr int kMaxSize = 512;
constexpr size_t kSizeSlots = (kMaxSize + 1) * 2;
int SizeSlot(int size, bool bold) {
    return size * 2 + (bold ? 1 : 0);
}

}  // namespace

// One font file opened, plain or with synthetic bold: every size of it is this face at that size.
struct FontFace {
    TTF_Font* font = nullptr;
    int size = 0;                  // the size the face is set to now
    std::vector<SizedFont> sizes;  // by pixel size, made with the face so that their places stay
};

namespace {

// Which font serves each size and synthetic bold of one file (the file's own face, or another file's
// when it is missing), and the file's own faces, each tried once, so that a file that cannot be read is
// not tried again every frame.
struct FileSizes {
    std::vector<const SizedFont*> font = std::vector<const SizedFont*>(kSizeSlots, nullptr);
    std::unique_ptr<FontFace> face[2];  // plain, synthetic bold
    bool tried[2] = {false, false};
};

struct State {
    std::unordered_map<std::string, FontFiles, NameHash, std::equal_to<>> table;
    std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> aliases;
    // File → its faces and the font that serves each size and synthetic bold.
    std::unordered_map<std::string, FileSizes, NameHash, std::equal_to<>> open;
    // What Open answered for a name, by size and bold: every text asks each frame, and the answer only
    // changes with the generation. Fonts that could not be opened are not kept.
    std::unordered_map<std::string, std::vector<const SizedFont*>, NameHash, std::equal_to<>> answered;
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

// Follows aliases to a registered name's files; null when the chain ends nowhere.
const FontFiles* Resolve(std::string_view name) {
    auto& s = S();
    for (int hops = 0; hops < 16; ++hops) {
        if (auto it = s.table.find(name); it != s.table.end()) return &it->second;
        auto it = s.aliases.find(name);
        if (it == s.aliases.end()) break;
        name = it->second;
    }
    return nullptr;
}

// The file a name stands for, as FileFor answers, without copying it.
const std::string& FileOf(const std::string& name, bool bold) {
    auto& s = S();
    const FontFiles* f = Resolve(name);
    if (!f) {
        if (s.reportedNames.insert(name).second)
            Log::Warning("Text: unknown font \"" + name + "\"; the default font stands in");
        f = &s.table[Fonts::kDefault];
    }
    return bold && !f->bold.empty() ? f->bold : f->regular;
}

FileSizes& SizesOf(const std::string& file) {
    auto& s = S();
    auto it = s.open.find(std::string_view(file));
    if (it == s.open.end()) it = s.open.emplace(file, FileSizes()).first;
    return it->second;
}

// The file's own face, opened at `size` the first time it is asked for; null when it cannot be read.
FontFace* FaceOf(FileSizes& sizes, const std::string& file, int size, bool syntheticBold) {
    const int k = syntheticBold ? 1 : 0;
    if (!sizes.tried[k]) {
        sizes.tried[k] = true;
        if (TTF_Font* f = TTF_OpenFont(file.c_str(), size)) {
            TTF_SetFontKerning(f, 0);  // layout adds glyph advances; drawing must match it
            // Light hinting snaps heights only. The fonts' own hinting programs redraw some pixel sizes
            // (DejaVu's digits at 15 and 19 px came out with serifs), so a label would change its face
            // with the window size.
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
            if (syntheticBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
            auto face = std::make_unique<FontFace>();
            face->font = f;
            face->size = size;
            face->sizes.resize(kMaxSize + 1);
            sizes.face[k] = std::move(face);
        }
    }
    return sizes.face[k].get();
}

const SizedFont* OpenFile(const std::string& file, int size, bool syntheticBold) {
    FontFace* face = FaceOf(SizesOf(file), file, size, syntheticBold);
    if (!face) return nullptr;
    SizedFont& sized = face->sizes[static_cast<size_t>(size)];
    if (!sized.face) {
        sized.face = face;
        sized.size = size;
        TTF_Font* f = Fonts::Use(&sized);
        sized.ascent = TTF_FontAscent(f);
        sized.lineSkip = TTF_FontLineSkip(f);
    }
    return &sized;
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
    return FileOf(name, bold);
}

const SizedFont* Fonts::Open(const std::string& name, int size, bool bold) {
    if (!EnsureTtf()) return nullptr;
    auto& s = S();
    size = std::clamp(size, 1, kMaxSize);
    if (s.answeredGeneration != s.generation) {
        s.answered.clear();
        s.answeredGeneration = s.generation;
    }
    const int slot = SizeSlot(size, bold);
    auto named = s.answered.find(std::string_view(name));
    if (named != s.answered.end() && named->second[slot]) return named->second[slot];
    const SizedFont* f = OpenUncached(name, size, bold);
    if (f) {
        if (named == s.answered.end())
            named = s.answered.emplace(name, std::vector<const SizedFont*>(kSizeSlots, nullptr)).first;
        named->second[slot] = f;
    }
    return f;
}

const SizedFont* Fonts::OpenUncached(const std::string& name, int size, bool bold) {
    auto& s = S();
    const std::string& file = FileOf(name, bold);
    const bool synthetic = bold && file == FileOf(name, false);
    FileSizes& sizes = SizesOf(file);
    const int slot = SizeSlot(size, synthetic);
    if (sizes.font[slot]) return sizes.font[slot];
    if (const SizedFont* f = OpenFile(file, size, synthetic)) return sizes.font[slot] = f;
    if (s.reportedFiles.insert(file).second)
        Log::Error("Text: font file " + file + " cannot be read (" + TTF_GetError() +
                   "); a fallback font stands in");
    // Stand-ins: the default font, then the CJK font.
    for (const char* standIn : {kDefault, kFallback}) {
        const std::string& standInFile = s.table[standIn].regular;
        if (standInFile == file) continue;
        const SizedFont* f = OpenFile(standInFile, size, bold);
        if (!f && s.reportedFiles.insert(standInFile).second)
            Log::Error("Text: font file " + standInFile + " cannot be read either");
        if (f) return sizes.font[slot] = f;
    }
    return nullptr;
}

const SizedFont* Fonts::OpenFallback(int size, bool bold) {
    return Open(kFallback, size, bold);
}

_TTF_Font* Fonts::Use(const SizedFont* font) {
    if (!font || !font->face) return nullptr;
    FontFace& face = *font->face;
    // Setting a size empties the face's glyph cache: done only when the size changes.
    if (face.size != font->size && TTF_SetFontSize(face.font, font->size) == 0) face.size = font->size;
    return face.font;
}

bool Fonts::Provides(const SizedFont* font, char32_t codepoint) {
    return font && font->face && TTF_GlyphIsProvided32(font->face->font, codepoint);
}

void Fonts::Shutdown() {
    auto& s = S();
    for (auto& [file, sizes] : s.open)
        for (auto& face : sizes.face)
            if (face) TTF_CloseFont(face->font);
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
