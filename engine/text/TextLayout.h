#pragma once
// Lays text out in lines: UTF-8 aware word wrap at a box width (Chinese and Japanese may break between
// any two characters), each line's width, the laid-out height and single glyph advances. Measures
// with the real fonts, headless too; with no font at all it falls back to fixed built-in metrics.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"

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

class TextLayout {
  public:
    // Lines of the text in a box boxWidth wide; with style.wrap false (or boxWidth <= 0) lines break
    // only at line feeds. A word wider than the box breaks between characters.
    static TextLayoutResult Layout(std::string_view utf8, const TextStyle& style, float boxWidth);
    // How far the pen moves for one code point in a font at a pixel size (fallback glyphs included).
    static float GlyphAdvance(char32_t codepoint, const std::string& font, int size, bool bold = false);
    // The distance between two lines of a font at a size (before the style's line spacing).
    static float LineHeight(const std::string& font, int size);
    // Forgets cached layouts and advances.
    static void ClearCache();
};

}  // namespace engine
