#pragma once
// A text label laid out in its rectangle: string, font name, size, colour, alignment, wrapping, line
// spacing and optional best fit (the largest size from min to max that fits the rectangle). Sizes are
// canvas units; the drawn size follows the canvas scale. Measuring goes through TextMeasurer.
#include <string>

#include "engine/render/Graphics.h"
#include "engine/text/KeptTextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class Text : public Graphic {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    const std::string& font() const { return style_.font; }
    void SetFont(std::string name) { style_.font = std::move(name); }
    int fontSize() const { return style_.size; }
    void SetFontSize(int size) { style_.size = size; }
    TextAnchor alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor a) { style_.alignment = a; }
    // Wraps at the rectangle's width (true) or runs on in one line per "\n" (false).
    bool wrapping() const { return style_.wrap; }
    void SetWrapping(bool wrap) { style_.wrap = wrap; }
    float lineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float s) { style_.lineSpacing = s; }
    bool bold() const { return style_.bold; }
    void SetBold(bool b) { style_.bold = b; }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on, int minSize = 10, int maxSize = 40);
    int bestFitMinSize() const { return minSize_; }
    int bestFitMaxSize() const { return maxSize_; }

    // The laid-out height at the rectangle's width, and the width of the longest line.
    float preferredHeight() const;
    float preferredWidth() const;
    // The advance of one character in this text's font and size.
    float GlyphAdvance(char32_t codepoint) const;
    // The size drawn before canvas scaling: the font size, or the best fit.
    int ResolvedFontSize() const;
    // The style drawn before canvas scaling (colour without tint or group alpha).
    TextStyle style() const;

    void Populate(const CanvasWalker::Node& node, UiDrawList& out) override;
    // The layout its drawing keeps from frame to frame (laid out again only when it changed).
    const KeptTextLayout& keptLayout() const { return layout_; }

  private:
    // The best fit found last and what it was found for: a bisection of measurements is too much for
    // every frame, and the answer holds until the text, its style, the box or the measurer changes.
    struct KeptFit {
        bool valid = false;
        unsigned fonts = 0, measurer = 0;
        std::string text;
        TextStyle style;
        Vector2 box;
        int minSize = 0, maxSize = 0;
        int size = 0;
    };
    int FindBestFit(Vector2 box) const;

    std::string text_;
    TextStyle style_;
    bool bestFit_ = false;
    int minSize_ = 10, maxSize_ = 40;
    mutable KeptFit fit_;
    TextStyle drawn_;  // the style of the last drawing, kept so that drawing copies no font name anew
    KeptTextLayout layout_;
};

}  // namespace engine
