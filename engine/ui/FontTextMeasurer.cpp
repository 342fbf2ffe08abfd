/*
 * Hands measuring to TextLayout and repacks its lines, width and height as TextMetrics, so
 * wrapping and sizes come from the layout code and nothing is computed or cached here.
 */
#include "engine/ui/FontTextMeasurer.h"

#include "engine/text/TextLayout.h"

namespace engine {

TextMetrics FontTextMeasurer::Measure(std::string_view utf8, const TextStyle& style, float boxWidth) const {
    TextLayoutResult layout = TextLayout::Layout(utf8, style, boxWidth);
    TextMetrics m;
    m.lines.reserve(layout.lines.size());
    for (auto& line : layout.lines) m.lines.push_back({line.text, line.width});
    m.width = layout.width;
    m.height = layout.height;
    return m;
}

float FontTextMeasurer::GlyphAdvance(char32_t codepoint, const TextStyle& style) const {
    return TextLayout::GlyphAdvance(codepoint, style.font, style.size, style.bold);
}

}  // namespace engine
