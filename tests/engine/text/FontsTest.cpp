#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/text/Fonts.h"

namespace {

// What SDL_ttf draws for a text, and the metrics layout reads, as plain numbers to compare.
struct FaceDrawing {
    int w = 0, h = 0, ascent = 0, lineSkip = 0, advance = 0;
    std::vector<uint8_t> pixels;
    bool operator==(const FaceDrawing&) const = default;
};

FaceDrawing DrawWithFace(TTF_Font* font, const char* text, Uint32 cp) {
    FaceDrawing d;
    d.ascent = TTF_FontAscent(font);
    d.lineSkip = TTF_FontLineSkip(font);
    TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &d.advance);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return d;
    d.w = s->w;
    d.h = s->h;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        d.pixels.insert(d.pixels.end(), row, row + s->w * 4);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return d;
}

struct FaceCase {
    const char* name;
    const char* font;
    bool bold;
    const char* text;
    Uint32 glyph;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FontsFaceTest : public ::testing::TestWithParam<FaceCase> {
  protected:
    void SetUp() override {
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        engine::Fonts::Shutdown();
    }
    void TearDown() override { engine::Fonts::Shutdown(); }
};

// Every size of a font shares one open face, resized as it is used. Each size, met in any order and
// after other sizes of the same face, draws and measures exactly as the file opened at that size alone
// with the same settings: the pictures of every screen stay as they were.
TEST_P(FontsFaceTest, EverySizeOfASharedFaceDrawsAsTheFileOpenedAtIt) {
    const FaceCase c = GetParam();
    // Up and down and back again, as a banner grows and a label of another size is drawn between.
    std::vector<int> sizes;
    for (int size = 8; size <= 64; size += 3) sizes.push_back(size);
    for (int size = 63; size >= 9; size -= 6) sizes.push_back(size);
    for (int size : {24, 12, 24, 52, 12}) sizes.push_back(size);
    const std::string file = engine::Fonts::FileFor(c.font, c.bold);
    const bool synthetic = c.bold && file == engine::Fonts::FileFor(c.font, false);
    for (int size : sizes) {
        const engine::SizedFont* sized = engine::Fonts::Open(c.font, size, c.bold);
        if (!sized) GTEST_SKIP() << "no font file " << file;
        const FaceDrawing shared = DrawWithFace(engine::Fonts::Use(sized), c.text, c.glyph);
        EXPECT_EQ(sized->ascent, shared.ascent) << size;
        EXPECT_EQ(sized->lineSkip, shared.lineSkip) << size;

        TTF_Font* alone = TTF_OpenFont(file.c_str(), size);
        ASSERT_NE(alone, nullptr) << file;
        TTF_SetFontKerning(alone, 0);
        TTF_SetFontHinting(alone, TTF_HINTING_LIGHT);
        if (synthetic) TTF_SetFontStyle(alone, TTF_STYLE_BOLD);
        const FaceDrawing own = DrawWithFace(alone, c.text, c.glyph);
        TTF_CloseFont(alone);
        ASSERT_GT(own.w, 0);
        EXPECT_TRUE(shared == own) << size << " px: " << shared.w << "×" << shared.h << " against " << own.w
                                   << "×" << own.h;
    }
    // One face for the file (and its synthetic bold): every size answers the same SDL_ttf font.
    EXPECT_EQ(engine::Fonts::Use(engine::Fonts::Open(c.font, 10, c.bold)),
              engine::Fonts::Use(engine::Fonts::Open(c.font, 40, c.bold)));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FontsFaceTest,
    ::testing::Values(FaceCase{"Latin", engine::Fonts::kDefault, false, "Wave 12: 1,234,567 coins", U'W'},
                      FaceCase{"LatinBold", engine::Fonts::kDefault, true, "LEVEL UP 98%", U'%'},
                      FaceCase{"Cjk", engine::Fonts::kFallback, false, "第12波 升级 Gold 98%", U'级'},
                      FaceCase{"CjkSyntheticBold", engine::Fonts::kFallback, true, "升级！ 金币 1,234", U'升'}),
    [](const ::testing::TestParamInfo<FaceCase>& i) { return std::string(i.param.name); });

}  // namespace
