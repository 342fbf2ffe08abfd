#pragma once
// How the interface measures text: lines, their widths and the total height for a style and a box
// width, and the advance of one glyph. The window build plugs in the real font layout; the fallback
// (see FallbackTextMeasurer) is deterministic and is what tests measure with.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

struct TextMetrics {
    struct Line {
        std::string text;
        float width = 0;
    };
    std::vector<Line> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines
};

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Lays the text out in a box of the given width (wrapping when the style wraps; a width of 0 or
    // less never wraps). Sizes are in the style's pixels.
    virtual TextMetrics Measure(std::string_view utf8, const TextStyle& style, float boxWidth) const = 0;
    virtual float GlyphAdvance(char32_t codepoint, const TextStyle& style) const = 0;

    // The measurer in use (the fallback until another is set); null restores the fallback.
    static const TextMeasurer& Current();
    static void SetCurrent(std::shared_ptr<const TextMeasurer> measurer);
    // Changes whenever the measurer in use is replaced; what was measured with the old one is stale.
    static unsigned generation();
};

}  // namespace engine
