// Digits keep one design at every size: the loading percentage and the tickers are drawn at the size
// the canvas scale gives them (15 px at 800x600, 19 px at 1024x768, 24 px at 1280x720), and each of
// those sizes must draw the shapes of the font's outlines, not whatever a size's hinting makes of them.
#include <gtest/gtest.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/text/Fonts.h"
#include "engine/text/TextLayout.h"

namespace {

struct Ink {
    int w = 0, h = 0;
    std::vector<int> alpha;
};

// The text as the game's renderers draw it: the runs the layout plans, rendered blended.
Ink Drawn(TTF_Font* font, const std::string& text) {
    Ink ink;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return ink;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return ink;
    ink.w = c->w;
    ink.h = c->h;
    for (int y = 0; y < c->h; ++y)
        for (int x = 0; x < c->w; ++x)
            ink.alpha.push_back(static_cast<int>(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch)[x] >> 24));
    SDL_FreeSurface(c);
    return ink;
}

struct Case {
    const char* font;
    int size;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.font << "@" << c.size; }

class DigitShapes : public ::testing::TestWithParam<Case> {};

TEST_P(DigitShapes, FollowTheOutlinesAtTheSizeTheWindowGives) {
    const Case c = GetParam();
    engine::TextStyle style;
    style.font = c.font;
    style.size = c.size;
    style.bold = true;
    const std::string digits = "98%";
    const auto runs = engine::TextLayout::Plan(digits, style, engine::Rect{0, 0, 400, 100});
    ASSERT_EQ(runs.size(), 1u) << "no font could be read";
    const Ink drawn = Drawn(engine::Fonts::Use(runs[0].font), digits);

    // The same file and size, drawn from its outlines with no size-specific instructions.
    const std::string file = engine::Fonts::FileFor(c.font, true);
    TTF_Font* plain = TTF_OpenFont(file.c_str(), c.size);
    ASSERT_NE(plain, nullptr) << file;
    TTF_SetFontKerning(plain, 0);
    TTF_SetFontStyle(plain, TTF_GetFontStyle(engine::Fonts::Use(runs[0].font)));
    TTF_SetFontHinting(plain, TTF_HINTING_NONE);
    const Ink outline = Drawn(plain, digits);
    TTF_CloseFont(plain);

    ASSERT_EQ(drawn.h, outline.h);
    ASSERT_GT(outline.w, 0);
    // Light snapping moves edges by a fraction of a pixel; a size redrawn by its hinting program
    // (serifs, other stems) moves whole strokes.
    const int w = std::min(drawn.w, outline.w);
    long differ = 0, ink = 0;
    for (int y = 0; y < drawn.h; ++y)
        for (int x = 0; x < w; ++x) {
            differ += std::abs(drawn.alpha[static_cast<std::size_t>(y * drawn.w + x)] -
                               outline.alpha[static_cast<std::size_t>(y * outline.w + x)]);
            ink += outline.alpha[static_cast<std::size_t>(y * outline.w + x)];
        }
    ASSERT_GT(ink, 0);
    EXPECT_LT(static_cast<double>(differ) / static_cast<double>(ink), 0.35)
        << "drawn " << drawn.w << "x" << drawn.h << ", outline " << outline.w << "x" << outline.h;
}

INSTANTIATE_TEST_SUITE_P(LoadingPercentage, DigitShapes,
                         ::testing::Values(Case{"default", 15}, Case{"default", 19}, Case{"default", 24},
                                           Case{"cjk", 15}, Case{"cjk", 19}, Case{"cjk", 24}),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.font) + "_" + std::to_string(i.param.size) + "px";
                         });

}  // namespace
