#pragma once
// Lays text out in lines: UTF-8 aware word wrap at a box width (Chinese and Japanese may break between
// any two characters), each line's width, the laid-out height and single glyph advances. Measures
// with the real fonts, headless too; with no font at all it falls back to fixed built-in metrics.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/text/Fonts.h"

namespace engine {

// A stretch of a line drawn with one font: the style's font, or the CJK fallback for glyphs it lacks.
struct TextRun {
    std::string text;
    bool fallback = false;
    float x = 0;  // from the line's start
    float width = 0;
};

struct TextLine {
    std::string text;  // without the spaces it broke at
    float width = 0;
    std::vector<TextRun> runs;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // the distance between two lines' tops
    float height = 0;      // lines × lineHeight; 0 for an empty text
    float width = 0;       // the widest line
};

// Where a run goes in a box: x of its left edge and the top of its line, in pixels from the
// bottom-left like the box.
struct PlacedRun {
    const TextRun* run;
    float x;
    float lineTop;
};

// A run ready to be drawn: its font, its text, and where the top-left corner of its rendered image
// goes (pixels from the bottom-left; top is the image's upper edge). Runs of the two fonts share the
// first font's baseline.
struct DrawnRun {
    const SizedFont* font;
    std::string text;
    float x;
    float top;
};

// The room a text's layouts reuse from one to the next: a label whose number changes every frame (a
// counter) lays itself out again each time, and allocates nothing once the room has grown to it.
struct TextLayoutRoom {
    struct Glyph {
        char32_t cp;
        size_t begin, end;  // bytes in the source text
    };
    std::vector<Glyph> glyphs;
    std::vector<float> advances;
    std::vector<char> fallback;
    TextLayoutResult layout;
};

class TextLayout {
  public:
    // Lines of the text in a box boxWidth wide; with style.wrap false (or boxWidth <= 0) lines break
    // only at line feeds. A word wider than the box breaks between characters.
    static TextLayoutResult Layout(std::string_view utf8, const TextStyle& style, float boxWidth);
    // How far the pen moves for one code point in a font at a pixel size (fallback glyphs included).
    static float GlyphAdvance(char32_t codepoint, const std::string& font, int size, bool bold = false);
    // The distance between two lines of a font at a size (before the style's line spacing).
    static float LineHeight(const std::string& font, int size);
    // The runs of laid-out text placed in a box by the style's alignment (valid while layout lives).
    static std::vector<PlacedRun> Arrange(const TextLayoutResult& layout, const TextStyle& style,
                                          const Rect& box);
    // Lays the text out in the box and places its runs; empty when no font can be read.
    static std::vector<DrawnRun> Plan(std::string_view utf8, const TextStyle& style, const Rect& box);
    // The same runs into `out`, reusing its runs' storage and the room's: for a text laid out again and
    // again by whoever keeps it. A layout the cache holds is taken from there; one it lacks is made in
    // the room and not cached (a counter's values would only crowd the cache).
    static void PlanInto(std::string_view utf8, const TextStyle& style, const Rect& box, TextLayoutRoom& room,
                         std::vector<DrawnRun>& out);
    // Forgets cached layouts and advances.
    static void ClearCache();
};

}  // namespace engine
