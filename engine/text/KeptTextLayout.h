#pragma once
// A text's runs laid out and placed in its box, kept from frame to frame by whoever draws the text
// (a label keeps its own): laid out again only when the text, the part of its style that shapes the
// layout (font, size, bold, wrapping, line spacing, alignment), the box or the fonts' meaning change.
// The colour is the drawing's, never the layout's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/text/TextLayout.h"

namespace engine {

class KeptTextLayout {
  public:
    // Makes the runs those of this text, style and box; true when they had to be laid out anew.
    bool Update(std::string_view utf8, const TextStyle& style, const Rect& box);
    // The runs of the last Update (their fonts are valid while the fonts' generation holds).
    const std::vector<DrawnRun>& runs() const { return runs_; }
    // How many times the runs were laid out.
    int layouts() const { return layouts_; }

    // Whether two styles lay a text out alike (they may differ in colour).
    static bool LaysOutAlike(const TextStyle& a, const TextStyle& b);

  private:
    bool valid_ = false;
    unsigned generation_ = 0;
    std::string text_;
    TextStyle style_;
    Rect box_{};
    std::vector<DrawnRun> runs_;
    TextLayoutRoom room_;
    int layouts_ = 0;
};

}  // namespace engine
