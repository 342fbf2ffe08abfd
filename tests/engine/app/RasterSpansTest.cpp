// The textured span's four-pixel path paints exactly the pixels of the one-pixel path, over every kind
// of texture the game draws (opaque, translucent, cut out, mixed), tinted or not, at any scale,
// turned, clamped at the texture's edges, and for spans of every length (the tail pixels too).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/app/RasterSpans.h"

namespace {

using engine::raster::TexturedSpan;

// One texture to test with. The alpha rule is a plain function pointer, so the lambdas that fill
// it in cannot capture anything.
struct TextureKind {
    const char* name;
    int w, h;
    // The alpha of texel i, from a random byte.
    uint8_t (*alpha)(int i, uint8_t random);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextureKind. Without it a failure would show the struct's raw bytes.
void PrintTo(const TextureKind& k, std::ostream* os) {
    *os << k.name;
}

class RasterSpansTest : public ::testing::TestWithParam<TextureKind> {};

TEST_P(RasterSpansTest, FourAtATimePaintsWhatOneAtATimePaints) {
    const TextureKind& kind = GetParam();
    // The fixed seed gives the same texels and backgrounds on every run, so a failing case can be
    // repeated.
    std::mt19937 random(7);
    std::vector<uint8_t> rgba(static_cast<size_t>(kind.w) * kind.h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>(random());
        // The random byte is drawn even for kinds that ignore it, so textures of equal size get
        // the same colours and differ in alpha alone.
        rgba[i + 3] = kind.alpha(static_cast<int>(i / 4), static_cast<uint8_t>(random()));
    }
    struct Tint {
        const char* name;
        int a, r, g, b;
    };
    const Tint tints[] = {{"none", 256, 256, 256, 256},
                          {"faded", 128, 256, 256, 256},
                          {"coloured", 256, 230, 140, 40},
                          {"both", 200, 90, 256, 17},
                          {"invisible", 0, 256, 256, 256}};
    struct Steps {
        const char* name;
        float u, v, du, dv;
    };
    // The last entry crosses the texture from outside: on a 16-texel width u starts at 20.5 and is
    // down to -0.3 at pixel 16, while v climbs from -2 to 0.25 at pixel 5.
    const Steps steps[] = {{"one to one", 0.5f, 3.5f, 1, 0},
                           {"magnified", 1.2f, 2.7f, 0.37f, 0},
                           {"minified", 0.1f, 0.9f, 2.6f, 0},
                           {"turned", 2.3f, 0.4f, 0.71f, 0.69f},
                           {"mirrored past the edges", 20.5f, -2.0f, -1.3f, 0.45f}};
    std::vector<uint32_t> fast, each;
    for (const Tint& tint : tints)
        for (const Steps& step : steps)
            for (int n = 1; n <= 37; ++n) {
                SCOPED_TRACE(std::string(tint.name) + ", " + step.name + ", " + std::to_string(n) + " pixels");
                // Lengths 1 to 3 never fill a group of four, 36 is nine whole groups, and 37
                // leaves one pixel over.
                fast.resize(static_cast<size_t>(n));
                for (uint32_t& p : fast) p = 0xFF000000u | (random() & 0xFFFFFFu);
                // Copied before either path paints, since translucent texels mix with what is
                // already there and both must start from the same background.
                each = fast;
                const TexturedSpan span{rgba.data(), kind.w, kind.h, step.u, step.v, step.du, step.dv,
                                        tint.a,      tint.r, tint.g, tint.b};
                engine::raster::SampleSpan(fast.data(), n, span);
                engine::raster::SampleSpanEach(each.data(), n, span);
                ASSERT_EQ(fast, each);
            }
}

// A fill paints exactly its pixels, whatever its length and wherever it starts.
TEST(RasterFillSpanTest, PaintsItsPixelsAndNoneAround) {
    // Four starts shift the first pixel through each position within a group of four. The furthest
    // fill ends before pixel 16 of 24, so untouched pixels always follow it. Length 0 must change
    // nothing.
    for (size_t start = 0; start < 4; ++start)
        for (size_t n = 0; n <= 13; ++n) {
            std::vector<uint32_t> row(24, 0xFF102030u);
            engine::raster::FillSpan(row.data() + start, n, 0xFFA0B0C0u);
            for (size_t i = 0; i < row.size(); ++i)
                ASSERT_EQ(row[i], i >= start && i < start + n ? 0xFFA0B0C0u : 0xFF102030u)
                    << "pixel " << i << " of a fill of " << n << " from " << start;
        }
}

// Translucent alphas run from 1 to 254, never fully clear or solid: 253 gives 254, and 254 wraps
// to 1. CutOut alternates runs of three clear and three solid texels, so a group of four always
// mixes both at one-to-one scale inside a row. The names become test name suffixes, so they must
// be unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Textures, RasterSpansTest,
    ::testing::Values(TextureKind{"Opaque", 16, 12, [](int, uint8_t) -> uint8_t { return 255; }},
                      TextureKind{"Translucent", 16, 12, [](int, uint8_t r) -> uint8_t { return 1 + r % 254; }},
                      TextureKind{"CutOut", 16, 12,
                                  [](int i, uint8_t) -> uint8_t { return (i / 3) % 2 ? 255 : 0; }},
                      TextureKind{"Mixed", 16, 12,
                                  [](int, uint8_t r) -> uint8_t { return r < 80 ? 0 : r > 170 ? 255 : r; }},
                      TextureKind{"OneTexel", 1, 1, [](int, uint8_t) -> uint8_t { return 200; }}),
    [](const ::testing::TestParamInfo<TextureKind>& info) { return std::string(info.param.name); });

}  // namespace
