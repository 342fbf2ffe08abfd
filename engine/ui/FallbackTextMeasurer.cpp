/*
 * Estimates the size of a text from character classes alone, without a font. Measure decodes the
 * UTF-8 into code points, since wrapping and widths work per character, breaks them into lines
 * with GlyphAdvance, and encodes each line again for the result. It keeps no state between calls.
 */
#include "engine/ui/FallbackTextMeasurer.h"

namespace engine {

// The bounds are inclusive: 0x4E00 lies between 0x2E80 and 0xA4CF and is wide, while 0xFF61 is
// just past a range and counts as narrow.
bool FallbackTextMeasurer::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

std::u32string FallbackTextMeasurer::Decode(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte. For C3 A9 the length is 2 and the result (3 <<
        // 6) | 0x29 = 0xE9.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            // Skips one byte, not the whole sequence, so valid characters after a broken lead
            // survive: E4 41 42 gives U+FFFD, then A and B.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

std::string FallbackTextMeasurer::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

float FallbackTextMeasurer::GlyphAdvance(char32_t c, const TextStyle& style) const {
    if (c == U'\n') return 0.0f;
    return (IsWide(c) ? 1.0f : 0.5f) * style.size;
}

TextMetrics FallbackTextMeasurer::Measure(std::string_view utf8, const TextStyle& style,
                                          float boxWidth) const {
    std::u32string text = Decode(utf8);
    bool wrap = style.wrap && boxWidth > 0;
    auto widthOf = [&](std::u32string_view s) {
        float w = 0;
        for (char32_t c : s) w += GlyphAdvance(c, style);
        return w;
    };
    std::vector<std::u32string> lines;
    std::u32string line;
    float width = 0;
    size_t breakAt = 0;  // where the next line would start if this one broke now; 0: nowhere
    auto newLine = [&](size_t at) {
        // What follows the break stays in line as the start of the next one, so its width is
        // summed afresh; the old breakAt no longer fits the shortened text.
        lines.push_back(line.substr(0, at));
        line.erase(0, at);
        width = widthOf(line);
        breakAt = 0;
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            newLine(line.size());
            continue;
        }
        float a = GlyphAdvance(c, style);
        // Spaces never force a break and may overhang the box. With size 10 and a box of 40, "abc
        // defgh" reaches 40 at g; h would make 45, so the break falls at 4 and "defg" moves down
        // before h joins it. The small margin absorbs rounding in the summed widths.
        if (wrap && !line.empty() && c != U' ' && width + a > boxWidth + 1e-3f) {
            // A wide character may start a line; a word moves down whole unless it fills a line alone.
            newLine(IsWide(c) || breakAt == 0 ? line.size() : breakAt);
        }
        line.push_back(c);
        width += a;
        if (c == U' ' || IsWide(c)) breakAt = line.size();
    }
    // Empty text gives no lines and height 0, while "a" followed by a newline gives two, the
    // second empty.
    if (!line.empty() || !lines.empty()) lines.push_back(line);

    TextMetrics m;
    for (auto& l : lines) {
        // Spaces at the end of a line take no room.
        std::u32string_view shown = l;
        while (!shown.empty() && shown.back() == U' ') shown.remove_suffix(1);
        float w = widthOf(shown);
        m.lines.push_back({Encode(shown), w});
        m.width = std::max(m.width, w);
    }
    m.height = 1.2f * style.size * style.lineSpacing * static_cast<float>(m.lines.size());
    return m;
}

}  // namespace engine
