#pragma once
// A font-free measurer: every code point advances a fixed share of the size (half for ASCII and other
// narrow scripts, the full size for CJK and other wide characters), lines are 1.2 x size x line
// spacing high. Words wrap at spaces; wide characters may wrap anywhere; "\n" breaks a line.
#include "engine/ui/TextMeasurer.h"

namespace engine {

class FallbackTextMeasurer : public TextMeasurer {
  public:
    TextMetrics Measure(std::string_view utf8, const TextStyle& style, float boxWidth) const override;
    float GlyphAdvance(char32_t codepoint, const TextStyle& style) const override;

    static bool IsWide(char32_t codepoint);
    // Decodes UTF-8; a malformed byte becomes U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
