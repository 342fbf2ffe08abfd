#pragma once
// Measures interface text with the real fonts, so that laid-out heights match what is drawn.
#include "engine/ui/TextMeasurer.h"

namespace engine {

class FontTextMeasurer : public TextMeasurer {
public:
    TextMetrics Measure(std::string_view utf8, const TextStyle& style, float boxWidth) const override;
    float GlyphAdvance(char32_t codepoint, const TextStyle& style) const override;
};

}  // namespace engine
