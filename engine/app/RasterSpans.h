#pragma once
// The rasteriser's pixel arithmetic and the loops that paint a span of a row: frame pixels are
// 0xAARRGGBB, always opaque; textures are RGBA bytes, read where they are.
#include <bit>
#include <cstdint>
#include <cstring>

namespace engine::raster {

inline uint32_t Pack(int a, int r, int g, int b) {
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// Straight-alpha src over an opaque destination.
inline uint32_t Over(uint32_t d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    // Each channel (s·a + d·(255 − a)) ÷ 255, rounded, two channels at a time.
    uint32_t na = 255 - a;
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * na + 0x800080;
    uint32_t g = (s & 0x00FF00) * a + (d & 0x00FF00) * na + 0x008000;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return 0xFF000000u | rb | g;
}

// A texture's RGBA bytes as 0xAARRGGBB.
inline uint32_t Texel(const uint8_t* rgba, int i) {
    uint32_t t;
    std::memcpy(&t, rgba + static_cast<size_t>(i) * 4, 4);
    if constexpr (std::endian::native == std::endian::little)
        return (t & 0xFF00FF00u) | (t & 0xFFu) << 16 | (t >> 16 & 0xFFu);
    else
        return Pack(t & 0xFF, t >> 24, t >> 16 & 0xFF, t >> 8 & 0xFF);
}

// A texel tinted by a colour given as 0..256 per channel.
inline uint32_t Tint(uint32_t t, int a, int r, int g, int b) {
    return Pack(((t >> 24) * a) >> 8, (((t >> 16) & 255) * r) >> 8, (((t >> 8) & 255) * g) >> 8,
                ((t & 255) * b) >> 8);
}

// One colour over a run of pixels, sixteen bytes at a time: clears and opaque fills cover most of a
// frame, and pixel-sized stores cost several times the writing itself.
void FillSpan(uint32_t* p, size_t n, uint32_t colour);
// One colour blended over a run of pixels: panels, shapes, the fills of the interface.
void BlendSpan(uint32_t* p, int n, uint32_t src);

// A texture sampled nearest along a span of one tint.
struct TexturedSpan {
    const uint8_t* rgba;
    int w, h;          // the texture's size; samples outside it take its edge
    float u, v;        // texel coordinates at the span's first pixel
    float du, dv;      // their steps from one pixel to the next, added pixel by pixel
    int a, r, g, b;    // the tint, 0..256 per channel (256 for all four: none)
};

// Paints n pixels from p: each the span's texel at (u, v), tinted, over what is there. Four pixels
// at a time where the processor allows, with exactly the pixels of SampleSpanEach.
void SampleSpan(uint32_t* p, int n, TexturedSpan span);
// The same one pixel at a time.
void SampleSpanEach(uint32_t* p, int n, TexturedSpan span);

}  // namespace engine::raster
