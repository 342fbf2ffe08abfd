/*
 * Turns UTF-8 text into lines of same-font runs, then into positions inside a box. LayOut decodes
 * the text, measures each glyph and breaks the lines; ForEachPlaced adds alignment, and PlaceRuns
 * adds the fonts to draw with. Layout and Plan keep their results in a static cache, while
 * PlanInto reads that cache but lays a miss out in the caller's room and stores nothing.
 * Everything cached belongs to one fonts' generation and is dropped when that changes. The cache
 * has no lock, so calls must not overlap between threads.
 */
#include "engine/text/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/Fonts.h"

namespace engine {
namespace {

using Glyph = TextLayoutRoom::Glyph;

// Decodes UTF-8 into `out`; a malformed byte reads as U+FFFD and the text goes on.
void Decode(std::string_view s, std::vector<Glyph>& out) {
    out.clear();
    // Each glyph consumes at least one byte, so the byte count is an upper bound and the loop
    // never reallocates.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 0xE, so 3 bytes. A
        // stray continuation byte matches no pattern and gets 0, which leaves it as U+FFFD.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = 0xFFFD;
        size_t used = 1;
        if (len == 1) {
            cp = c;
        } else if (len > 1 && i + len <= s.size()) {
            // Keeps the payload bits of the lead byte. For E4 B8 AD the mask is 0x0F, giving 4;
            // the next bytes add 0x38 and 0x2D, six bits each, which makes U+4E2D.
            char32_t v = c & (0x7F >> len);
            bool ok = true;
            for (int k = 1; k < len; ++k) {
                unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc >> 6) != 0x2) {
                    ok = false;
                    break;
                }
                v = (v << 6) | (cc & 0x3F);
            }
            // Smallest code point each length may encode, indexed by length. It rejects overlong
            // forms: C0 80 decodes to 0, which is below 0x80.
            static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                cp = v;
                used = len;
            }
        }
        // The offsets are bytes into the source text, so LayOut can cut the original piece out
        // again. A rejected sequence advances by one byte only, so a cut-off E4 B8 at the end
        // yields two U+FFFD glyphs.
        out.push_back({cp, i, i + used});
        i += used;
    }
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool BreaksAnywhere(char32_t c) {
    // Advance also uses these ranges to choose the built-in width, so changing them alters
    // measurement without fonts as well as line breaking.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Punctuation that must not start a line, and that must not end one.
bool NoBreakBefore(char32_t c) {
    // LayOut asks this only where a neighbour is in BreaksAnywhere; after a space a line may still
    // start with one of these.
    switch (c) {
        case U'，':
        case U'。':
        case U'、':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'》':
        case U'〉':
        case U'…':
        case U'·':
        case U'％':
        case U'!':
        case U'?':
        case U',':
        case U'.':
        case U';':
        case U':':
        case U')':
        case U'%':
            return true;
        default:
            return false;
    }
}
// Asked about the glyph before a possible break, so an opening bracket moves to the next line
// together with the character it encloses.
bool NoBreakAfter(char32_t c) {
    switch (c) {
        case U'（':
        case U'「':
        case U'『':
        case U'【':
        case U'《':
        case U'〈':
        case U'(':
            return true;
        default:
            return false;
    }
}
// U+3000 also lies in the BreaksAnywhere ranges, but LayOut treats it as a space: it may hang past
// the edge and is dropped at a line's end. A no-break space is not listed and so offers no break.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// The fonts for one size and weight. Either pointer may be null; with both null, the size alone
// drives the built-in metrics.
struct Fonts2 {
    const SizedFont* primary = nullptr;
    const SizedFont* fallback = nullptr;
    int size = 0;
};

// What a layout depends on. The cache is searched with a view of the text and the font name, so a
// look-up builds no string.
struct LayoutKeyView {
    // Both views borrow the caller's strings, so a key must not outlive the text and style it was
    // made from.
    std::string_view font;
    int size;
    bool bold;
    float lineSpacing;
    long width;  // hundredths of a pixel; -1 for no wrapping
    std::string_view text;
    bool operator==(const LayoutKeyView&) const = default;
};
// The owning form stored in the map. A field added to one key struct must also go into the other
// and into view(), which fills the fields by position.
struct LayoutKey {
    std::string font;
    int size;
    bool bold;
    float lineSpacing;
    long width;
    std::string text;
    LayoutKeyView view() const { return {font, size, bold, lineSpacing, width, text}; }
};
struct LayoutKeyHash {
    using is_transparent = void;
    // Both overloads must give equal hashes for equal contents, or a search by view would miss
    // stored keys; the owning overload therefore forwards here.
    size_t operator()(const LayoutKeyView& k) const {
        size_t h = std::hash<std::string_view>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string_view>()(k.font));
        // Packs size and weight into one number without collisions: size 24 gives 48 plain and 49
        // bold.
        mix(static_cast<size_t>(k.size) * 2 + (k.bold ? 1 : 0));
        mix(std::hash<float>()(k.lineSpacing));
        mix(std::hash<long>()(k.width));
        return h;
    }
    size_t operator()(const LayoutKey& k) const { return (*this)(k.view()); }
};
struct LayoutKeyEqual {
    using is_transparent = void;
    static LayoutKeyView V(const LayoutKeyView& k) { return k; }
    static LayoutKeyView V(const LayoutKey& k) { return k.view(); }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return V(a) == V(b);
    }
};

struct Cache {
    unsigned generation = 0;
    std::unordered_map<LayoutKey, TextLayoutResult, LayoutKeyHash, LayoutKeyEqual> layouts;
    // Glyph advances by font and character, in one open-addressed table: a banner that pops through
    // new pixel sizes meets a few glyphs of a new font each frame, and a node per glyph was heap
    // churn in those frames. The table only grows (doubling past half full) and is cleared in place.
    class Advances {
      public:
        // Linear probing from the home slot to the first empty one. The loop ends because the
        // table is never more than half full. The returned pointer holds only until the next Add
        // or clear.
        const float* Find(const void* font, char32_t cp) const {
            if (slots_.empty()) return nullptr;
            for (size_t i = Home(font, cp);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[i];
                if (!s.font) return nullptr;
                if (s.font == font && s.cp == cp) return &s.advance;
            }
        }
        // Does not look for an existing entry, so call it only after Find has missed; a duplicate
        // would take up a second slot.
        void Add(const void* font, char32_t cp, float advance) {
            // 4096 slots take 2048 entries; the 2049th gives 4098 > 4096 and doubles the table
            // first. An empty table grows here too.
            if ((used_ + 1) * 2 > slots_.size()) Grow();
            Place({font, cp, advance});
            ++used_;
        }
        void clear() {
            std::fill(slots_.begin(), slots_.end(), Slot{});
            used_ = 0;
        }

      private:
        struct Slot {
            const void* font = nullptr;  // null marks an empty slot (a missing font measures no glyph)
            char32_t cp = 0;
            float advance = 0;
        };
        // The multiplication pushes the key's differences towards the high bits, so the lowest 20
        // are skipped. Masking works as a modulo because the size is a power of two, which Grow
        // must preserve.
        size_t Home(const void* font, char32_t cp) const {
            const size_t h = (std::hash<const void*>()(font) * 31u + std::hash<char32_t>()(cp)) * 0x9E3779B97F4A7C15ull;
            return (h >> 20) & (slots_.size() - 1);
        }
        // Needs a free slot and leaves used_ alone, so Grow can move entries without counting them
        // twice.
        void Place(const Slot& slot) {
            size_t i = Home(slot.font, slot.cp);
            while (slots_[i].font) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = slot;
        }
        // An entry's home depends on the table size, so each one is placed afresh instead of
        // copied to its old index.
        void Grow() {
            std::vector<Slot> old(slots_.empty() ? 4096 : slots_.size() * 2);
            old.swap(slots_);
            for (const Slot& s : old)
                if (s.font) Place(s);
        }
        std::vector<Slot> slots_;
        size_t used_ = 0;
    };
    Advances advances;
};

// Reach the cache only through here. The advances are keyed by font pointers, which mean nothing
// once the generation changes, so both parts are emptied before use. This can end the life of
// layouts referenced earlier.
Cache& C() {
    static Cache c;
    if (c.generation != Fonts::generation()) {
        c.layouts.clear();
        c.advances.clear();
        c.generation = Fonts::generation();
    }
    return c;
}

Fonts2 FontsFor(const std::string& font, int size, bool bold) {
    Fonts2 f;
    f.size = size;
    f.primary = Fonts::Open(font, size, bold);
    f.fallback = Fonts::OpenFallback(size, bold);
    return f;
}

// The advance of a glyph and whether it comes from the fallback font.
float Advance(const Fonts2& f, char32_t cp, bool& fallback) {
    fallback = false;
    // A tab is measured as one space and shares its cache entry; there are no tab stops.
    if (cp == U'\t') cp = U' ';
    const SizedFont* font = f.primary;
    // The fallback is taken without asking whether it has the glyph. If it is the same font as the
    // primary, the flag stays false, so no needless run is split off.
    if (font && !Fonts::Provides(font, cp) && f.fallback) {
        font = f.fallback;
        fallback = font != f.primary;
    } else if (!font) {
        font = f.fallback;
        fallback = font != nullptr;
    }
    // At size 20 a Latin letter is 10 wide and a CJK character 20.
    if (!font) return (BreaksAnywhere(cp) ? 1.0f : 0.5f) * f.size;  // built-in metrics
    auto& cache = C().advances;
    if (const float* known = cache.Find(font, cp)) return *known;
    int adv = 0;
    // A glyph that cannot be measured counts as zero width, and that zero is cached like any other
    // advance.
    if (TTF_GlyphMetrics32(Fonts::Use(font), cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0) adv = 0;
    cache.Add(font, cp, static_cast<float>(adv));
    return static_cast<float>(adv);
}

// The primary font sets the skip even for lines with fallback glyphs, so all lines of a text are
// evenly spaced.
float LineSkip(const Fonts2& f) {
    if (f.primary) return static_cast<float>(f.primary->lineSkip);
    if (f.fallback) return static_cast<float>(f.fallback->lineSkip);
    return 1.2f * f.size;
}

// Lays the text out into `out`, reusing the lines and runs it holds and the room's glyphs.
void LayOut(std::string_view text, const TextStyle& style, float boxWidth, TextLayoutRoom& room,
            TextLayoutResult& out) {
    Fonts2 f = FontsFor(style.font, style.size, style.bold);
    out.lineHeight = LineSkip(f) * style.lineSpacing;
    out.width = 0;
    // KeyOf makes the same test; the two must agree, or wrapped and unwrapped layouts would share
    // a cache key.
    bool wrap = style.wrap && boxWidth > 0;
    std::vector<Glyph>& glyphs = room.glyphs;
    Decode(text, glyphs);
    std::vector<float>& adv = room.advances;
    std::vector<char>& fb = room.fallback;
    adv.resize(glyphs.size());
    fb.resize(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        bool isFallback = false;
        // Line ends get no width. A carriage return inside a paragraph stays in the run's text but
        // takes no room.
        adv[i] = glyphs[i].cp == U'\n' || glyphs[i].cp == U'\r' ? 0.0f : Advance(f, glyphs[i].cp, isFallback);
        fb[i] = isFallback;
    }

    // Counts the lines written by this call; entries of out.lines beyond it are left from an
    // earlier layout until the trim at the end.
    size_t lines = 0;
    // An empty range still makes a line, which is how blank lines keep their height.
    auto emit = [&](size_t from, size_t to) {  // glyphs [from, to), trailing spaces dropped
        while (to > from && IsSpace(glyphs[to - 1].cp)) --to;
        if (lines == out.lines.size()) out.lines.emplace_back();
        TextLine& line = out.lines[lines++];
        line.text.clear();
        size_t runs = 0;
        float x = 0;
        for (size_t i = from; i < to; ++i) {
            // A run ends wherever the font changes: "ab中c" with only 中 from the fallback gives
            // three runs, each starting at the sum of the advances before it.
            if (runs == 0 || line.runs[runs - 1].fallback != static_cast<bool>(fb[i])) {
                if (runs == line.runs.size()) line.runs.emplace_back();
                TextRun& r = line.runs[runs++];
                r.text.clear();
                r.fallback = fb[i];
                r.x = x;
                r.width = 0;
            }
            auto piece = text.substr(glyphs[i].begin, glyphs[i].end - glyphs[i].begin);
            // Swaps a malformed byte for the encoded U+FFFD, so runs hold valid UTF-8 and show
            // what was measured.
            if (glyphs[i].cp == 0xFFFD && piece != "\xEF\xBF\xBD") piece = "\xEF\xBF\xBD";
            line.runs[runs - 1].text.append(piece);
            line.runs[runs - 1].width += adv[i];
            x += adv[i];
        }
        // Old runs must go before the join below, or their text would end up in this line.
        line.runs.erase(line.runs.begin() + static_cast<ptrdiff_t>(runs), line.runs.end());
        for (auto& r : line.runs) line.text += r.text;
        line.width = x;
        out.width = std::max(out.width, x);
    };

    size_t n = glyphs.size();
    size_t start = 0;
    // The bound includes n so that a final line feed yields a last empty line: "a\n" gives two
    // lines.
    while (start <= n) {
        // One paragraph: up to the next line feed.
        size_t end = start;
        while (end < n && glyphs[end].cp != U'\n') ++end;
        size_t paraEnd = end;
        if (paraEnd > start && glyphs[paraEnd - 1].cp == U'\r') --paraEnd;
        size_t lineStart = start;
        if (!wrap) {
            emit(lineStart, paraEnd);
        } else {
            float width = 0;
            size_t breakAt = SIZE_MAX;  // a line may end before this glyph
            for (size_t i = lineStart; i < paraEnd; ++i) {
                char32_t c = glyphs[i].cp;
                if (i > lineStart) {
                    char32_t p = glyphs[i - 1].cp;
                    // Either a word starts after a space, or one side is a script without spaces
                    // and the punctuation rules allow it. Latin words are never split here.
                    bool opportunity =
                        (IsSpace(p) && !IsSpace(c)) || ((BreaksAnywhere(c) || BreaksAnywhere(p)) &&
                                                        !IsSpace(c) && !NoBreakBefore(c) && !NoBreakAfter(p));
                    if (opportunity) breakAt = i;
                }
                // The space still adds width, so the next visible glyph is the one that overflows.
                if (IsSpace(c)) {  // spaces may hang past the edge
                    width += adv[i];
                    continue;
                }
                // The small tolerance absorbs float rounding. Requiring i > lineStart puts at
                // least one glyph on each line, so a box narrower than a glyph still makes
                // progress.
                if (width + adv[i] > boxWidth + 0.01f && i > lineStart) {
                    // With advances of 10 and a box of 45, "ab cdef" overflows at d (40 + 10) and
                    // is cut before c. A word with no break opportunity is cut at the overflowing
                    // glyph itself.
                    size_t cut = breakAt != SIZE_MAX && breakAt > lineStart ? breakAt : i;
                    emit(lineStart, cut);
                    lineStart = cut;
                    while (lineStart < paraEnd && IsSpace(glyphs[lineStart].cp)) ++lineStart;
                    breakAt = SIZE_MAX;
                    width = 0;
                    // Glyphs between the cut and i move to the new line and are measured again, i
                    // included; in the example above c and d give 20. The continue keeps i from
                    // being added twice.
                    for (size_t k = lineStart; k <= i; ++k) width += adv[k];
                    continue;
                }
                width += adv[i];
            }
            emit(lineStart, paraEnd);
        }
        if (end >= n) break;
        start = end + 1;
    }
    out.lines.erase(out.lines.begin() + static_cast<ptrdiff_t>(lines), out.lines.end());
    out.height = out.lines.size() * out.lineHeight;
}

}  // namespace

namespace {

// Alignment and colour are left out because they do not affect line breaking. Widths are rounded,
// so 120.004 and 120 share an entry (12000), and all unwrapped layouts use -1 whatever their box.
LayoutKeyView KeyOf(std::string_view utf8, const TextStyle& style, float boxWidth) {
    const bool wrap = style.wrap && boxWidth > 0;
    return {style.font, style.size, style.bold, style.lineSpacing, wrap ? std::lround(boxWidth * 100.0f) : -1L,
            utf8};
}

// The layout the cache holds for a text, or null.
const TextLayoutResult* FindCached(std::string_view utf8, const TextStyle& style, float boxWidth) {
    // The pointer lasts until the cache is cleared, which the next call of C() may do if the
    // fonts' generation has moved on.
    auto& cache = C().layouts;
    auto it = cache.find(KeyOf(utf8, style, boxWidth));
    return it != cache.end() ? &it->second : nullptr;
}

// The cached layout of a text (valid until the next layout is asked for).
const TextLayoutResult& CachedLayout(std::string_view utf8, const TextStyle& style, float boxWidth) {
    // Shared by all empty texts and overwritten by the next one. It has no lines but a real line
    // height, so callers can still size an empty field.
    static TextLayoutResult empty;
    if (utf8.empty()) {
        Fonts2 f = FontsFor(style.font, style.size, style.bold);
        empty = {};
        empty.lineHeight = LineSkip(f) * style.lineSpacing;
        return empty;
    }
    if (const TextLayoutResult* cached = FindCached(utf8, style, boxWidth)) return *cached;
    const LayoutKeyView key = KeyOf(utf8, style, boxWidth);
    TextLayoutRoom room;
    // A fresh room each time, because its layout is moved into the cache and could not be reused.
    LayOut(utf8, style, boxWidth, room, room.layout);
    auto& cache = C().layouts;
    // Bounds the cache by emptying it whole. This must come before the insertion, since the
    // reference returned below points into the map.
    if (cache.size() > 4096) cache.clear();
    return cache
        .emplace(LayoutKey{std::string(key.font), key.size, key.bold, key.lineSpacing, key.width,
                           std::string(utf8)},
                 std::move(room.layout))
        .first->second;
}

// Calls place(run, x, lineTop) for each run of the layout, placed in the box by the style's alignment.
template <class Place>
void ForEachPlaced(const TextLayoutResult& layout, const TextStyle& style, const Rect& box, Place place) {
    int column = 0, row = 0;  // left/centre/right, upper/middle/lower
    switch (style.alignment) {
        case TextAnchor::UpperLeft:
            break;
        case TextAnchor::UpperCenter:
            column = 1;
            break;
        case TextAnchor::UpperRight:
            column = 2;
            break;
        case TextAnchor::MiddleLeft:
            row = 1;
            break;
        case TextAnchor::MiddleCenter:
            column = 1;
            row = 1;
            break;
        case TextAnchor::MiddleRight:
            column = 2;
            row = 1;
            break;
        case TextAnchor::LowerLeft:
            row = 2;
            break;
        case TextAnchor::LowerCenter:
            column = 1;
            row = 2;
            break;
        case TextAnchor::LowerRight:
            column = 2;
            row = 2;
            break;
    }
    // y grows upwards, so the text starts at the box's top edge and moves down. Box height 100 and
    // layout height 40 at y 0 give tops of 100, 70 and 40 for rows 0, 1 and 2.
    float top = box.y + box.height - (box.height - layout.height) * 0.5f * row;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        // A line wider than its box gets a negative offset, so it overhangs on both sides when
        // centred and on the left when right-aligned.
        float x = box.x + (box.width - line.width) * 0.5f * column;
        float lineTop = top - i * layout.lineHeight;
        for (const TextRun& run : line.runs) place(run, x + run.x, lineTop);
    }
}

// The runs of a layout to draw, written over those `out` holds (its strings keep their storage).
void PlaceRuns(const TextLayoutResult& layout, const TextStyle& style, const Rect& box, std::vector<DrawnRun>& out) {
    size_t used = 0;
    Fonts2 f = FontsFor(style.font, style.size, style.bold);
    // Without any font there is nothing to draw with, so the result is empty even though the
    // layout has built-in metrics.
    if (f.primary || f.fallback) {
        const int primaryAscent = (f.primary ? f.primary : f.fallback)->ascent;
        ForEachPlaced(layout, style, box, [&](const TextRun& run, float x, float lineTop) {
            const SizedFont* font = run.fallback && f.fallback ? f.fallback : (f.primary ? f.primary : f.fallback);
            if (used == out.size()) out.emplace_back();
            DrawnRun& d = out[used++];
            d.font = font;
            d.text.assign(run.text);
            d.x = x;
            // Puts both fonts on one baseline. With a primary ascent of 20 and a fallback ascent
            // of 24, the fallback run starts 4 higher, and both baselines lie 20 below lineTop.
            d.top = lineTop - static_cast<float>(primaryAscent - font->ascent);
        });
    }
    out.erase(out.begin() + static_cast<ptrdiff_t>(used), out.end());
}

}  // namespace

// Returns a copy, which stays valid when the cache is cleared.
TextLayoutResult TextLayout::Layout(std::string_view utf8, const TextStyle& style, float boxWidth) {
    return CachedLayout(utf8, style, boxWidth);
}

float TextLayout::GlyphAdvance(char32_t codepoint, const std::string& font, int size, bool bold) {
    Fonts2 f = FontsFor(font, size, bold);
    bool fallback = false;
    return Advance(f, codepoint, fallback);
}

// The skip of the regular weight, before a style's lineSpacing is applied.
float TextLayout::LineHeight(const std::string& font, int size) {
    return LineSkip(FontsFor(font, size, false));
}

// The results point at runs inside the given layout, so it must outlive them unchanged. Tops are
// line tops, without the baseline shift PlaceRuns makes for fallback runs.
std::vector<PlacedRun> TextLayout::Arrange(const TextLayoutResult& layout, const TextStyle& style,
                                           const Rect& box) {
    std::vector<PlacedRun> out;
    ForEachPlaced(layout, style, box,
                  [&out](const TextRun& run, float x, float lineTop) { out.push_back({&run, x, lineTop}); });
    return out;
}

std::vector<DrawnRun> TextLayout::Plan(std::string_view utf8, const TextStyle& style, const Rect& box) {
    std::vector<DrawnRun> out;
    if (utf8.empty() || style.color.a <= 0) return out;
    PlaceRuns(CachedLayout(utf8, style, style.wrap ? box.width : 0), style, box, out);
    return out;
}

// Meant for callers that keep their own room and output: a text that changes each frame reuses
// their storage and does not fill the cache with entries used once.
void TextLayout::PlanInto(std::string_view utf8, const TextStyle& style, const Rect& box, TextLayoutRoom& room,
                          std::vector<DrawnRun>& out) {
    if (utf8.empty() || style.color.a <= 0) {
        out.clear();
        return;
    }
    const float boxWidth = style.wrap ? box.width : 0;
    const TextLayoutResult* layout = FindCached(utf8, style, boxWidth);
    if (!layout) {
        LayOut(utf8, style, boxWidth, room, room.layout);
        layout = &room.layout;
    }
    // The layout may lie in the cache or in the room, so it is used at once and not kept; out
    // receives its own copy of the text.
    PlaceRuns(*layout, style, box, out);
}

// Ends the life of references into the cached layouts; copies and planned runs keep their text.
// The advance table keeps its size.
void TextLayout::ClearCache() {
    C().layouts.clear();
    C().advances.clear();
}

}  // namespace engine
