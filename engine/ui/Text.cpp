/*
 * Measures a string and draws it at a size that suits its rectangle. ResolvedFontSize supplies the
 * size in canvas units, either the set one or a best fit kept in fit_, and Populate scales it to
 * the screen before handing the text to the draw list.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/text/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    bestFit_ = on;
    // Keeps 1 <= minimum <= maximum, which the bisection relies on: 20 and 5 become 20 and 20.
    minSize_ = std::max(1, minSize);
    maxSize_ = std::max(minSize_, maxSize);
}

TextStyle Text::style() const {
    TextStyle s = style_;
    s.color = color();
    s.size = ResolvedFontSize();
    return s;
}

float Text::preferredHeight() const {
    return TextMeasurer::Current().Measure(text_, style_, rectTransform().size().x).height;
}

float Text::preferredWidth() const {
    return TextMeasurer::Current().Measure(text_, style_, 0.0f).width;
}

float Text::GlyphAdvance(char32_t codepoint) const {
    return TextMeasurer::Current().GlyphAdvance(codepoint, style_);
}

int Text::ResolvedFontSize() const {
    if (!bestFit_) return style_.size;
    const Vector2 box = rectTransform().size();
    KeptFit& k = fit_;
    // The text is compared last, after the cheaper tests have had a chance to fail.
    if (k.valid && k.fonts == Fonts::generation() && k.measurer == TextMeasurer::generation() &&
        k.box == box && k.minSize == minSize_ && k.maxSize == maxSize_ &&
        KeptTextLayout::LaysOutAlike(k.style, style_) && k.text == text_)
        return k.size;
    k.size = FindBestFit(box);
    k.valid = true;
    k.fonts = Fonts::generation();
    k.measurer = TextMeasurer::generation();
    k.text = text_;
    k.style = style_;
    k.box = box;
    k.minSize = minSize_;
    k.maxSize = maxSize_;
    return k.size;
}

int Text::FindBestFit(Vector2 box) const {
    const TextMeasurer& m = TextMeasurer::Current();
    TextStyle s = style_;
    // The largest size that fits, found by bisection (fit shrinks as the size grows).
    int lo = minSize_, hi = maxSize_;
    auto fits = [&](int size) {
        s.size = size;
        TextMetrics t = m.Measure(text_, s, box.x);
        return t.height <= box.y + 1e-3f && t.width <= box.x + 1e-3f;
    };
    // If even the smallest size is too big it is used anyway, and the text overflows.
    if (!fits(lo)) return lo;
    while (lo < hi) {
        // Rounds up so the loop ends: with 10 and 11 left, rounding down would try 10 again and
        // again. If 17 is the answer in 10 to 40, it tries 25, 17, 21, 19 and 18.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void Text::Populate(const CanvasWalker::Node& node, UiDrawList& out) {
    if (text_.empty()) return;
    const Color color = DrawColor(node.alpha);
    if (color.a <= 0.0f) return;
    ScreenQuad q;
    if (!node.RectQuad(q)) return;
    Rect box = q.Bounds();
    Rect local = node.localRect;
    // The local height is divided by below, so it must be above zero.
    if (box.width < 0.5f || box.height < 0.5f || local.height <= 0) return;
    if (out.clipped()) {
        const Rect& c = out.clip();
        if (box.x > c.x + c.width || box.x + box.width < c.x || box.y > c.y + c.height ||
            box.y + box.height < c.y)
            return;
    }
    // Assigned in place: the font's name keeps the room it has.
    TextStyle& s = drawn_;
    s = style_;
    s.color = color;
    // The size on screen follows the rectangle's height there (canvas scale, local scale).
    float scale = Vector2::Distance(q.p[0], q.p[1]) / local.height;
    // A rectangle 50 high that spans 100 on screen has scale 2, so size 14 is drawn at 28. The
    // edge's length is used, not the height of the bounds, so rotation does not change the size.
    s.size = std::max(1, static_cast<int>(std::lround(ResolvedFontSize() * scale)));
    out.AddText(layout_, text_, s, box);
}

}  // namespace engine
