#include "engine/text/KeptTextLayout.h"

#include "engine/text/Fonts.h"

namespace engine {

bool KeptTextLayout::LaysOutAlike(const TextStyle& a, const TextStyle& b) {
    return a.size == b.size && a.bold == b.bold && a.wrap == b.wrap && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.font == b.font;
}

bool KeptTextLayout::Update(std::string_view utf8, const TextStyle& style, const Rect& box) {
    if (valid_ && generation_ == Fonts::generation() && box_ == box && LaysOutAlike(style_, style) &&
        text_ == utf8)
        return false;
    // Assigned and laid out in place, so that a text that changes each frame (a counter) reuses the
    // room it has and allocates nothing.
    text_.assign(utf8);
    style_ = style;
    style_.color = Color::white();  // a transparent colour would plan nothing
    box_ = box;
    TextLayout::PlanInto(text_, style_, box_, room_, runs_);
    generation_ = Fonts::generation();
    valid_ = true;
    ++layouts_;
    return true;
}

}  // namespace engine
